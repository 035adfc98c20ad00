#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class EnemyMoverBase;

// Gives its enemy's mover one speed burst: once the mover's z has come down to a trigger drawn
// at start, a roll in [0, 100] not above speedBoostPossibility sets the mover's boost, which
// ends after a drawn duration (or stays, for a duration of 0).
class EnemySpeedBooster : public engine::Component {
public:
    // After the mover, so the trigger sees this frame's position.
    static constexpr int kExecutionOrder = -20;

    // Editor-set.
    float speedBoostMultiplier = 1.0f;
    float speedBoostTriggerDistanceZMin = 0.0f;
    float speedBoostTriggerDistanceZMax = 0.0f;
    // A percentage.
    float speedBoostPossibility = 0.0f;
    float speedBoostDurationMin = 0.0f;
    float speedBoostDurationMax = 0.0f;

    bool Triggered() const { return _triggered; }
    float TriggerDistance() const { return _triggerDIstance; }
    float SpeedBoostDuration() const { return _speedBoostDuration; }

    void OnStart() override;
    void OnUpdate() override;
    void SpeedBoost();

protected:
    // The chance roll, in [0, 100] with both ends included.
    virtual float Roll() const;

private:
    engine::Ref<EnemyMoverBase> _mover;
    bool _triggered = false;
    float _triggerDIstance = 0.0f;
    float _speedBoostDuration = 0.0f;
};
