/*
 * Folds the groups on an object and its ancestors into one State, walking upward; when no group
 * counts, the defaults come back.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/SceneObject.hpp"

namespace engine {

CanvasGroup::State CanvasGroup::Effective(const SceneObject& object) {
    State state;
    for (const SceneObject* o = &object; o; o = o->parentObject()) {
        bool stop = false;
        for (const auto& component : o->components()) {
            const auto* group = ComponentCast<CanvasGroup>(component.get());
            if (!group || !group->enabled() || group->IsPendingDestroy()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the whole component list, so groups beside the ignoring one still count:
        // alphas 0.5 and 0.4 on one object give 0.2.
        if (stop) break;
    }
    return state;
}

}  // namespace engine
