#pragma once

#include <functional>
#include <string>

#include "engine/di/SceneWideContext.hpp"

namespace engine {

// A loaded scene's context: on an object of that scene and the scene's injector. It nests in the
// ProjectContext found in the persistent scene when it starts (if any) and ends when the scene
// unloads.
class SceneContext final : public SceneWideContext {
public:
    // Makes the context object in `scene` and sets it as the scene's injector; `build` adds its
    // installers. Call it from the scene's builder (or on a loaded scene: the object then wakes
    // at once). A scene whose injector is not set gets no injection at all.
    static SceneContext& Create(Scene& scene, const std::function<void(SceneContext&)>& build = {},
                                std::string objectName = "SceneContext");

protected:
    Context* FindParentContext() override;
    std::string MakeLabel() const override;
};

}  // namespace engine
