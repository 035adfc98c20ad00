/*
 * Builds the one ProjectContext on an object of the persistent scene, or returns the existing one,
 * in which case build is not called.
 */
#include "engine/di/ProjectContext.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

ProjectContext& ProjectContext::Create(SceneManager& scenes,
                                       const std::function<void(ProjectContext&)>& build,
                                       std::string objectName) {
    Scene& persistent = scenes.persistentScene();
    if (auto* existing = persistent.FindComponent<ProjectContext>(true)) {
        Log::Error("A ProjectContext already exists on '" + existing->name() +
                   "'; Create returns it.");
        return *existing;
    }
    ProjectContext* made = nullptr;
    // Built through a template so the object wakes (and the context starts) only once `build`
    // has added every installer.
    const ObjectTemplate recipe{std::move(objectName), [&](SceneObject& root) {
                                    made = &root.AddComponent<ProjectContext>();
                                    // Set before build runs and before the object wakes, so the
                                    // scene already has its injector when the components on this
                                    // object come to be injected.
                                    persistent.SetInjector(made);
                                    if (build) build(*made);
                                }};
    persistent.Spawn(recipe, Vector3::zero(), Quaternion::Identity(), nullptr);
    // Spawn runs the recipe before it returns, so made is set here.
    return *made;
}

}  // namespace engine
