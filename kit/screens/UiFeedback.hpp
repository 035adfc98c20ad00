/*
 * Declares a component that keeps the injected haptic manager for later calls to play a selection.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/di/Resolver.hpp"

class HapticManager;

// A button's haptic touch.
class UiFeedback : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;
    void PlayHapticSelection();

private:
    HapticManager* _hapticManager = nullptr;
};
