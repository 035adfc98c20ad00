#pragma once

#include "engine/core/Component.hpp"

// Scenery that reacts when a shot strikes it without damaging anything.
class Interactable : public engine::Component {
public:
    virtual void DoDefault() = 0;
};
