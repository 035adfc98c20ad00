/*
 * Draws a trigger depth and a boost length at start, then polls the mover until its z reaches the
 * trigger, where one chance roll decides. The boost goes straight into the mover's
 * speedBoostMultiplier, and a delayed call puts it back to 1.
 */
#include "battle/arena/EnemySpeedBooster.hpp"

#include "battle/units/EnemyMoverBase.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"

void EnemySpeedBooster::OnStart() {
    _mover = GetComponent<EnemyMoverBase>();
    if (EnemyMoverBase* mover = _mover.Get()) mover->speedBoostMultiplier = 1.0f;
    _triggerDIstance =
        engine::Random::Range(speedBoostTriggerDistanceZMin, speedBoostTriggerDistanceZMax);
    _speedBoostDuration = engine::Random::Range(speedBoostDurationMin, speedBoostDurationMax);
}

void EnemySpeedBooster::OnUpdate() {
    const EnemyMoverBase* mover = _mover.Get();
    // A mover held at 0 keeps its chance: the trigger is tested again once speedMultiplier is
    // positive.
    if (!mover || mover->speedMultiplier <= 0.0f || _triggered) return;
    if (mover->transform().position().z > _triggerDIstance) return;
    // Set before the roll, so a failed roll spends the chance too: with a possibility of 30, a
    // roll of 45 means no second try.
    _triggered = true;
    if (Roll() <= speedBoostPossibility) SpeedBoost();
}

float EnemySpeedBooster::Roll() const {
    return engine::Random::Range(0.0f, 100.0f);
}

void EnemySpeedBooster::SpeedBoost() {
    EnemyMoverBase* mover = _mover.Get();
    if (!mover) return;
    mover->speedBoostMultiplier = speedBoostMultiplier;
    if (_speedBoostDuration <= 0.0f) return;
    // Bound to the booster: once its enemy is gone the reset is dropped.
    engine::Tween::InvokeLater(*this, _speedBoostDuration, [](EnemySpeedBooster& self) {
        if (EnemyMoverBase* boosted = self._mover.Get()) boosted->speedBoostMultiplier = 1.0f;
    });
}
