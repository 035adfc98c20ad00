#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class SceneObject;

// Alpha and input state shared by a user-interface subtree. Groups multiply down the hierarchy
// (alpha multiplies, interactable and blocksRaycasts must hold in every group) up to a group that
// ignores its parents' groups.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the enabled groups on `object` and above it.
    static State Effective(const SceneObject& object);
};

}  // namespace engine
