#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Alpha and input state shared by a user-interface subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
