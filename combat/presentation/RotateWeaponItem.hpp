#pragma once

#include "engine/core/Component.hpp"

// Spins a weapon item about the world z axis.
class RotateWeaponItem : public engine::Component {
public:
    // Degrees per second of game time.
    float rotationSpeed = 50.0f;

    void OnUpdate() override;
};
