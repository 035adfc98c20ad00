#pragma once

#include "engine/core/Component.hpp"

// Something in the scene that reacts when a projectile flies into it without being a target.
class Interactable : public engine::Component {
public:
    virtual void DoDefault() = 0;
};
