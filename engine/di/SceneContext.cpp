/*
 * Gives a loaded scene its context object and finds the context it nests in. Create spawns the
 * object and makes its component the scene's injector, and FindParentContext later looks up the
 * persistent scene's context.
 */
#include "engine/di/SceneContext.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/ProjectContext.hpp"

namespace engine {

SceneContext& SceneContext::Create(Scene& scene, const std::function<void(SceneContext&)>& build,
                                   std::string objectName) {
    SceneContext* made = nullptr;
    // Built through a template so that in a loaded scene the object wakes only once `build` has
    // added every installer.
    const ObjectTemplate recipe{std::move(objectName), [&](SceneObject& root) {
                                    made = &root.AddComponent<SceneContext>();
                                    // Set while the object is still being built, so OnCreate finds
                                    // this component in place and logs no error.
                                    scene.SetInjector(made);
                                    if (build) build(*made);
                                }};
    scene.Spawn(recipe, Vector3::zero(), Quaternion::Identity(), nullptr);
    return *made;
}

Context* SceneContext::FindParentContext() {
    if (!Application::HasCurrent()) return nullptr;
    Scene& persistent = Application::Current().scenes().persistentScene();
    // A context living in the persistent scene itself gets no parent here.
    if (&persistent == &sceneObject().scene()) return nullptr;
    ProjectContext* project = persistent.FindComponent<ProjectContext>(true);
    if (!project) return nullptr;
    // The parent must have started before this context nests in it.
    project->EnsureStarted();
    return &project->context();
}

std::string SceneContext::MakeLabel() const {
    return "SceneContext '" + sceneObject().scene().name() + "'";
}

}  // namespace engine
