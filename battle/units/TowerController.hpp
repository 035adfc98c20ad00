#pragma once

#include <functional>

#include "battle/animation/IAttackVisual.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/tween/TweenHandle.hpp"

class Damageable;
class PvELane;
class UnitAttackerBase;
class WaveSpawner;

namespace engine {
class Image;
class Transform;
}  // namespace engine

// The root of a tower that a board unit places: a sensor and an attacker under one controller.
// The tower takes the lane nearest to it, aims its turret as its own attack visual, and fires
// only when asked (AttackNow): no unit controller drives its attacker.
class TowerController : public engine::Component, public IAttackVisual {
public:
    // The turret that turns and recoils.
    engine::Ref<engine::Transform> aimBody;
    // Play the aiming sequence; without it the attack callbacks run at once.
    bool canAim = true;
    // AttackNow fires a forced shot at a point instead of a normal attack.
    bool forceShootOnAttack = false;
    // The sensor and the shots keep to the tower's lane.
    bool filterLaneForEnemies = true;
    // The lane nearest to the tower, taken when it starts.
    engine::Ref<PvELane> assignedLane;
    // The charge icon, taken over by the board unit that placed the tower.
    engine::Ref<engine::Image> attackUnitIconBG;
    engine::Ref<engine::Image> attackUnitIconFill;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool FilterLaneForEnemies() const { return filterLaneForEnemies; }
    PvELane* AssignedLane() const { return assignedLane.Get(); }
    Damageable* ActiveTarget() const { return _activeTarget.Get(); }
    const SharedDamageableList& ActiveTargets() const { return _activeTargets; }

    // One shot on demand. True when an attack was started; false, with nothing changed, when
    // there is nothing to shoot at or the attacker refused the attack.
    bool AttackNow();

    // The tower as attack visual: the turret's aiming sequence, then the callbacks.
    void PlayAttack(std::function<void()> onAttacked, std::function<void()> onComplete) override;

private:
    void OnTargetLocked(const SharedDamageableList& targets);
    void OnTargetUnlocked();

    engine::Ref<UnitSensor2D> _unitSensor;
    engine::Ref<UnitAttackerBase> _unitAttacker;
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<Damageable> _activeTarget;
    SharedDamageableList _activeTargets;
    engine::TweenSequence _aimSequence;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
