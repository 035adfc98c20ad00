#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/LayerMask.hpp"

class Damageable;
class DamageEffectType;
class PvELane;

// A lingering ground zone left by a lobbed shot: every unit on its layers that walks in is set
// on fire once, for the time the zone has left. It makes no team test: its layers decide.
class EffectZone : public engine::Component, public engine::ContactListener {
public:
    float duration = 5.0f;
    engine::LayerMask targetMask;
    // Applied to entering units.
    const DamageEffectType* damageEffectType = nullptr;
    float timeLeft = 0.0f;
    // Each affected once, whatever its later exits and entries.
    std::vector<engine::Ref<Damageable>> enteredTargets;
    bool init = false;
    // Optional: only combat units of this lane are affected.
    engine::Ref<PvELane> laneFilter;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Starts the zone for `duration` seconds.
    void Initialize(PvELane* lanefilter);
};
