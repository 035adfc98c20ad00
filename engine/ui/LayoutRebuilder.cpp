/*
 * Applies the layouts of a subtree at once, top down, instead of waiting for the next user
 * interface pass.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/LayoutController.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

namespace {

void Rebuild(SceneObject& object) {
    // An inactive object ends the descent, so its whole subtree is skipped.
    if (!object.activeInHierarchy()) return;
    for (int stage = 0; stage < 2; ++stage) {
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            auto* controller = ComponentCast<LayoutController>(object.components()[i].get());
            if (controller && controller->enabledInHierarchy() &&
                controller->layoutStage() == stage)
                controller->ApplyNow();
        }
    }
    // Children come after this object's own layouts, because those set the sizes the children's
    // layouts read.
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Rebuild(transform.GetChild(i)->sceneObject());
}

}  // namespace

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
    Rebuild(rect.sceneObject());
    // Applying only changed rectangles; the transforms follow once the whole subtree is laid out.
    rect.SyncTransforms();
    UISystem::SyncSubtree(rect.sceneObject());
}

}  // namespace engine
