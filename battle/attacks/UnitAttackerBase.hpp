#pragma once

#include <functional>
#include <utility>

#include "battle/units/UnitSensor2D.hpp"
#include "combat/ItemDamageSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"

class CombatUnit;
class Damageable;
class ProjectileBase;
class IAttackVisual;
class PvELane;
class Stat;
class StatNoModifier;
class TowerController;
class UnitMover2D;

namespace engine {
class ObjectTemplate;
class Transform;
}  // namespace engine

// The attacker of a lane unit or tower: a cooldown clock that makes it ready, a damage value
// with a random spread and an attack multiplier that the unit controller sets for the level's
// enemies. The controller (or a tower) hands it the targets; the kinds strike when ready.
class UnitAttackerBase : public engine::Component {
public:
    // Attackers update after the unit's sensor, mover and controller.
    static constexpr int kExecutionOrder = -10;

    // Seconds between two ready states: the modifier's value, 0 without one.
    engine::Ref<StatNoModifier> cooldownStat;
    // Its current value is the starting damage.
    const Stat* baseDamageStat = nullptr;
    // The clock stands still; only ForceSetReadyToAttack makes the attacker ready.
    bool autoAttackDisabled = false;
    // The clock runs faster by the mover's speed boost.
    bool speedBoostMultiply = false;

    // The board item this attacker fights for; its hits are booked to the item's type.
    ItemDamageSource damageSource;

    void Inject(engine::Resolver& resolver) override;
    void SetSourceItemType(const BagItemTypeData* itemType) { damageSource.itemType = itemType; }

    float Damage() const { return _damage; }
    void SetDamage(float dmg) { _damage = dmg; }
    float AttackMultiplier() const { return _attackMultiplier; }
    // Also marks the multiplier as set from outside: a kind's own multiplier then no longer
    // overwrites it when the unit starts.
    void SetAttackMultiplier(float multiplier) {
        _attackMultiplier = multiplier;
        _multiplierSetFromOutside = true;
    }
    bool IsReadyToAttack() const { return _isReadyToAttack; }
    float TimeTillLastAttack() const { return _timeTillLastAttack; }
    Damageable* ActiveTarget() const { return _activeTarget.Get(); }
    const SharedDamageableList& CurrentTargets() const { return _currentTargets; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    virtual void ForceSetReadyToAttack(bool state);
    // Keeps the list and uses up the readiness; the kinds strike here.
    virtual void DoAttack(const SharedDamageableList& currentTargets);
    // Uses up the readiness; the ranged kinds shoot at the point.
    virtual void DoForcedAttack(engine::Vector3 target);
    virtual float GetCooldown() const;
    // Forgets the active target and the kept list: released targets are not attacked again
    // until the sensor locks them anew.
    virtual void StopAttack();
    // Uniform in [0.9, 1.1] x the damage.
    virtual float GetDamage() const;

protected:
    UnitAttackerBase() = default;

    // GetDamage() x the multiplier, drawn anew for every hit.
    float NextHitDamage() const { return GetDamage() * _attackMultiplier; }
    // The kinds strike only while the targets they were handed are still locked: after the
    // sensor released them (StopAttack) and before it locks again, nothing is attacked.
    bool TargetsReleased() const { return _targetsReleased; }
    // The first attack visual on the object or its children (a tower counts as its own).
    void FindAttackVisual();
    IAttackVisual* AttackVisual() const;
    // Plays the visual's attack with `blow` as its hit callback; without a visual the blow
    // comes at once. The blow is dropped when the attacker is gone by then.
    template <class Self, class Blow>
    void PlayAttackVisual(Self& self, Blow blow) {
        IAttackVisual* visual = AttackVisual();
        if (!visual) {
            blow(self);
            return;
        }
        engine::Ref<Self> alive(&self);
        PlayVisual(*visual, [alive, blow = std::move(blow)]() mutable {
            if (Self* attacker = alive.Get()) blow(*attacker);
        });
    }

    // Where a shot of this attacker may land and which side it counts for.
    struct ShotLane {
        PvELane* laneFilter = nullptr;
        bool forceLaneKnockback = false;
        bool isPlayer = false;
    };
    // A combat unit's ranged lane rule, else a tower's lane, else none on the enemy side.
    static ShotLane LaneOf(const CombatUnit* unit, const TowerController* tower);
    // A shot from the template at the fire point, without rotation, made a child of the target
    // (moveWithTarget) or else of the attacker (moveWithAttacker). Null, with the warning
    // "Missing projectilePrefab or firePoint.", when either is missing.
    ProjectileBase* SpawnShot(const engine::ObjectTemplate* shotTemplate,
                              const engine::Transform* firePoint, Damageable* target);

    float _timeTillLastAttack = 0.0f;
    engine::Ref<Damageable> _activeTarget;
    bool _isReadyToAttack = false;
    float _attackMultiplier = 1.0f;
    float _damage = 0.0f;
    SharedDamageableList _currentTargets;
    engine::Ref<UnitMover2D> _unitMover;

private:
    static void PlayVisual(IAttackVisual& visual, std::function<void()> onAttacked);
    void OnSensorLocked(const SharedDamageableList& targets);

    engine::Ref<engine::Component> _attackVisual;
    // The same object's sensor locking targets again; ends with the attacker.
    engine::ScopedConnection _sensorLocked;
    bool _targetsReleased = false;
    bool _multiplierSetFromOutside = false;

protected:
    // The kind's own multiplier, copied in when the unit starts unless the multiplier was set
    // from outside first (the unit controller's level scaling wins whatever the start order).
    void CopyOwnMultiplier(float own) {
        if (!_multiplierSetFromOutside) _attackMultiplier = own;
    }
};
