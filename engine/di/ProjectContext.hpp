#pragma once

#include <functional>
#include <string>

#include "engine/di/SceneWideContext.hpp"

namespace engine {

class SceneManager;

// The application-wide context: on an object of the persistent scene, whose objects are its
// objects, and the persistent scene's injector. Every SceneContext nests in it. It ends with
// the application.
class ProjectContext final : public SceneWideContext {
public:
    // Builds the project object in the persistent scene: `build` adds installers (to the
    // component's lists or as components on its object) and anything else the object carries;
    // then the object wakes, which starts the context before anything on it is injected.
    // A second call logs an error and returns the existing one.
    static ProjectContext& Create(SceneManager& scenes,
                                  const std::function<void(ProjectContext&)>& build = {},
                                  std::string objectName = "ProjectContext");

protected:
    Context* FindParentContext() override { return nullptr; }
    std::string MakeLabel() const override { return "ProjectContext"; }
};

}  // namespace engine
