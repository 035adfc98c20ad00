/*
 * Burns what walks into a trigger area for a limited time. Initialize arms the zone and starts its
 * countdown; before that, OnUpdate and OnTriggerEnter both return at once. Each update shortens
 * timeLeft, and an entry passes the remainder on as the burn's length: in a 5 second zone, a unit
 * entering after 3 seconds burns for 2.
 */
#include "battle/lanes/EffectZone.hpp"

#include <algorithm>

#include "battle/lanes/PvELane.hpp"
#include "battle/units/CombatUnit.hpp"
#include "combat/DamageEffectDamageOverTime.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"

void EffectZone::OnCreate() {
    engine::Component::OnCreate();
    // Room for a crowd, so that entries during the fight do not allocate.
    enteredTargets.reserve(16);
}

void EffectZone::Initialize(PvELane* lanefilter) {
    laneFilter = engine::Ref<PvELane>(lanefilter);
    timeLeft = duration;
    init = true;
}

void EffectZone::OnUpdate() {
    if (!init) return;
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft <= 0.0f) {
        init = false;
        // init is cleared first, so an entry reported after this is ignored.
        engine::Destroy(&sceneObject());
    }
}

void EffectZone::OnTriggerEnter(engine::Collider& other) {
    if (!init) return;
    engine::SceneObject& object = other.sceneObject();
    if (!targetMask.Contains(object.layer())) return;
    Damageable* damageable = object.GetComponent<Damageable>();
    if (!damageable) return;
    if (PvELane* lane = laneFilter.Get())
        if (const CombatUnit* unit = object.GetComponent<CombatUnit>())
            if (unit->AssignedLane() != lane) return;
    if (std::find(enteredTargets.begin(), enteredTargets.end(), damageable) != enteredTargets.end())
        return;
    // Listed even when no burn component is found, so a later entry ends at the search above.
    enteredTargets.emplace_back(damageable);
    if (auto* burn = object.GetComponent<DamageEffectDamageOverTime>())
        burn->ApplyEffect(transform().position(), damageEffectType, 1.0f, timeLeft, 1, nullptr, {},
                          {});
}
