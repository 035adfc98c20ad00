#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/SceneObject.hpp"

// An ability a kit game can give its player; the kit itself has none.
class AbilityBase {
public:
    virtual ~AbilityBase() = default;

    bool isRewarded = false;
    engine::Event<> OnReadyToUse;
    engine::Event<> OnUseComplete;
    engine::Event<> OnUnusable;

    virtual void Use(engine::SceneObject& caller) = 0;
    virtual void Stop() = 0;
};
