/*
 * Drives bullet-pattern emitters and a one-time self-destruct on contact with another team. An
 * attack turn restarts the emitters that are due, and each bullet they release comes back through
 * OnShotFired, which gives it damage, team and parent. RebuildEmitters keeps the turn counters and
 * the handler registrations in step with the entry lists, so it has to run after the lists change.
 * A qualifying contact makes TrySelfDestruct damage the victim, apply the area effects, hand the
 * last emitters over to handlers that no longer need the unit, and finally kill the unit.
 */
#include "battle/attacks/UnitAttackerRangedMultimode.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/attacks/AoeDamageEffect.hpp"
#include "battle/projectiles/ProjectileBase.hpp"
#include "battle/projectiles/ProjectileSensor.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitController.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotBullet.hpp"
#include "engine/tween/Tween.hpp"

namespace {

// A captureless hand-back, so giving it to a pooled bullet allocates nothing.
void ReleaseToEmitterPool(ProjectileSensor& bullet) {
    engine::ShotBullet::Release(bullet.sceneObject());
}

// The projectile of an emitter's bullet, ready to go back to its pool when it ends.
ProjectileBase* BulletProjectile(engine::SceneObject& bullet) {
    ProjectileBase* projectile = bullet.GetComponentInChildren<ProjectileBase>(true);
    if (!projectile) return nullptr;
    // Only a sensor projectile on a real emitter bullet gets the hand-back, and one that is
    // already set is left alone, so a reused bullet keeps it.
    if (auto* sensor = dynamic_cast<ProjectileSensor*>(projectile))
        if (!sensor->releaseToPool && bullet.GetComponent<engine::ShotBullet>())
            sensor->releaseToPool = &ReleaseToEmitterPool;
    return projectile;
}

// Bullets start with no target, no forced point and no lane, since their emitter decides where
// they fly.
void InitializeBullet(ProjectileBase& projectile, float damage, const TeamData* team) {
    projectile.Initialize(nullptr, damage, team, false, engine::Vector3::zero(), 0.0f, nullptr,
                          false, false);
}

// Aims the emitter at a target of the list (a random one or the first) when its entry asks.
void AimFromList(engine::ShotController& controller, const RangedAttacker& entry,
                 const DamageableList& targets) {
    // Returning here leaves the emitter's present aim untouched, and the empty check protects both
    // ways of picking below.
    if (!entry.targetFromSensor || targets.empty()) return;
    const engine::Ref<Damageable>& picked =
        entry.randomTarget ? *engine::Random::Element(targets) : targets.front();
    Damageable* target = picked.Get();
    // A picked target that has gone clears the aim instead of leaving the emitter on an earlier
    // one.
    controller.SetAimTarget(target ? &target->transform() : nullptr);
}

}  // namespace

void UnitAttackerRangedMultimode::AddRangedAttacker(const RangedAttacker& attacker) {
    rangedAttackers.push_back(attacker);
}

void UnitAttackerRangedMultimode::AddSelfDestructEffect(const AoeDamageEffect* effect) {
    // The flag is cleared by the blast, so additions after it are ignored.
    if (!selfDestructOnTargetCollision || !effect) return;
    if (std::find(selfDestrucAoeDamageEffects.begin(), selfDestrucAoeDamageEffects.end(), effect) !=
        selfDestrucAoeDamageEffects.end())
        return;
    selfDestrucAoeDamageEffects.push_back(effect);
}

void UnitAttackerRangedMultimode::AddSelfDestructAttacker(const RangedAttacker& attacker) {
    if (!selfDestructOnTargetCollision) return;
    selfDestrucRangedAttackers.push_back(attacker);
}

void UnitAttackerRangedMultimode::InitAttackers() {
    RebuildEmitters();
}

void UnitAttackerRangedMultimode::Inject(engine::Resolver& resolver) {
    UnitAttackerBase::Inject(resolver);
    _damageable = resolver.TryResolve<Damageable>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
}

void UnitAttackerRangedMultimode::OnCreate() {
    UnitAttackerBase::OnCreate();
    if (!_damageable) _damageable = GetComponent<Damageable>();
}

void UnitAttackerRangedMultimode::OnStart() {
    UnitAttackerBase::OnStart();
    FindAttackVisual();
}

// Counters start again as well: an emitter that fires every third turn needs three new turns after
// the unit is enabled.
void UnitAttackerRangedMultimode::OnEnable() {
    UnitAttackerBase::OnEnable();
    RebuildEmitters();
}

void UnitAttackerRangedMultimode::OnDisable() {
    UnitAttackerBase::OnDisable();
    // Dropping the registrations drops their scoped connections, so bullets released while the
    // attacker is off do not reach OnShotFired.
    _registrations.clear();
}

void UnitAttackerRangedMultimode::RebuildEmitters() {
    _registrations.clear();
    // Sized before the enabled check, so the counters match the entries even on a disabled unit.
    _rangedAttackersCounter.assign(rangedAttackers.size(), 1);
    // The handler follows the attacker's enable: none while it is off.
    if (!enabledInHierarchy()) return;
    for (const RangedAttacker& entry : rangedAttackers) Register(entry);
    if (selfDestructOnTargetCollision)
        for (const RangedAttacker& entry : selfDestrucRangedAttackers) Register(entry);
}

// Entries without a controller, or whose controller has no shot, are passed over.
void UnitAttackerRangedMultimode::Register(const RangedAttacker& entry) {
    engine::ShotController* controller = entry.attackerShotController.Get();
    engine::PatternShot* shot = controller ? controller->Shot() : nullptr;
    if (!shot) return;
    // One registration per shot, however many entries share its emitter.
    for (const Registration& made : _registrations)
        if (made.shot.Get() == shot) return;
    // A normal entry may share a shot that the blast has released; a second handler on it would
    // initialise each bullet twice.
    for (const engine::Ref<engine::PatternShot>& released : _released)
        if (released.Get() == shot) return;
    _registrations.push_back(
        {shot, shot->onShotFired.Connect(this, &UnitAttackerRangedMultimode::OnShotFired)});
}

void UnitAttackerRangedMultimode::Unregister(const engine::PatternShot* shot) {
    std::erase_if(_registrations,
                  [shot](const Registration& made) { return made.shot.Get() == shot; });
}

void UnitAttackerRangedMultimode::DoAttack(const SharedDamageableList& currentTargets) {
    // Unlike an empty target list, an empty emitter list refuses the attack.
    if (!_isReadyToAttack || rangedAttackers.empty()) return;
    UnitAttackerBase::DoAttack(currentTargets);
    // An empty list is an attack too: the emitters fire without aiming.
    if (currentTargets && !currentTargets->empty())
        _activeTarget = currentTargets->front();
    else
        _activeTarget.Reset();
    PlayAttackVisual(*this, [](UnitAttackerRangedMultimode& self) {
        if (self.enabledInHierarchy()) self.ServiceEmitters();
    });
}

void UnitAttackerRangedMultimode::ServiceEmitters() {
    if (rotateTowardsTargetOnAttack)
        if (Damageable* target = _activeTarget.Get()) TurnTowards(target->transform().position());
    static const DamageableList kNoTargets;
    // Binds to the attack's list or to a static empty one, so the code below needs no null check.
    const DamageableList& targets = _currentTargets ? *_currentTargets : kNoTargets;
    // Emitters added since the last rebuild have no counter yet and wait for InitAttackers.
    const std::size_t count = std::min(rangedAttackers.size(), _rangedAttackersCounter.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RangedAttacker& entry = rangedAttackers[i];
        int& counter = _rangedAttackersCounter[i];
        // Keeps the modulo from dividing by zero and makes 0 and 1 mean the same.
        const int every = std::max(entry.shootPerAttackTurn, 1);
        // Counters begin at 1, so with every = 3 the values 1 and 2 pass and 3 fires on the third
        // turn; the reset to 0 and the increment bring it back to 1. With every = 1 it fires each
        // turn.
        if (counter % every == 0) {
            counter = 0;
            if (engine::ShotController* controller = entry.attackerShotController.Get()) {
                // Stopping first ends a pattern still running from an earlier turn, and the aim is
                // set before the new one starts.
                controller->StopShotRoutine();
                AimFromList(*controller, entry, targets);
                controller->StartShotRoutine(0.0f);
            }
        }
        ++counter;
    }
}

void UnitAttackerRangedMultimode::DoForcedAttack(engine::Vector3 target) {
    if (rotateTowardsTargetOnAttack) TurnTowards(target);
    UnitAttackerBase::DoForcedAttack(target);
    // The empty callback is deliberate: the visual plays, but no emitter is started.
    PlayAttackVisual(*this, [](UnitAttackerRangedMultimode&) {});
}

void UnitAttackerRangedMultimode::TurnTowards(engine::Vector3 point) {
    engine::Vector3 direction = point - transform().position();
    direction =
        direction.Magnitude() <= 0.00001f ? engine::Vector3::zero() : direction.Normalized();
    // The 90 degrees are taken off because the unit faces along its own up axis: a point straight
    // above gives 90 - 90 = 0, one to the right gives 0 - 90 = -90.
    const float z =
        std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    // Ends the previous turn first, so two tweens never pull the same rotation in different
    // directions.
    _turn.Kill();
    _turn = engine::Tween::Rotate(transform(), {0.0f, 0.0f, z}, 0.1f);
}

// Takes the first positive factor in each list, and falls back to 1 for an unknown or null
// controller.
float UnitAttackerRangedMultimode::DamageFactorOf(const engine::ShotController* by) const {
    float factor = 1.0f;
    if (!by) return factor;
    auto firstOf = [by](const std::vector<RangedAttacker>& entries, float& out) {
        for (const RangedAttacker& entry : entries)
            if (entry.attackerShotController.Get() == by &&
                entry.projectileDamageMultiplier > 0.0f) {
                out = entry.projectileDamageMultiplier;
                return;
            }
    };
    firstOf(rangedAttackers, factor);
    // Runs second so that it can overwrite the normal factor: 1.5 and then 2 gives 2, while a
    // self-destruct entry of 0 leaves 1.5.
    firstOf(selfDestrucRangedAttackers, factor);
    return factor;
}

void UnitAttackerRangedMultimode::OnShotFired(engine::SceneObject& bullet,
                                              engine::ShotController* by) {
    ProjectileBase* projectile = BulletProjectile(bullet);
    if (!projectile) return;
    // Worked out per bullet, so a change of damage during a pattern affects the bullets still to
    // come. A factor of 2, damage of 10 and multiplier of 1.5 give 30.
    const float damage = DamageFactorOf(by) * GetDamage() * _attackMultiplier;
    if (projectile->moveWithAttacker) projectile->transform().SetParent(&transform(), true);
    // Set before the bullet is initialised, so it already carries the attacker's source when
    // Initialize runs.
    projectile->damageSource = damageSource;
    InitializeBullet(*projectile, damage, OwnTeam());
}

const TeamData* UnitAttackerRangedMultimode::OwnTeam() const {
    const Damageable* own = _damageable.Get();
    return own ? own->TeamData() : nullptr;
}

void UnitAttackerRangedMultimode::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) TrySelfDestruct(*collision.collider);
}

// Contacts are tried again while they last, because one that began during a lane change or while
// the unit could not be damaged may qualify later.
void UnitAttackerRangedMultimode::OnCollisionStay(const engine::Collision& collision) {
    if (collision.collider) TrySelfDestruct(*collision.collider);
}

// Runs the blast at most once per arming. The steps are ordered so that whatever needs the living
// unit comes before the damage that kills it.
void UnitAttackerRangedMultimode::TrySelfDestruct(engine::Collider& other) {
    if (!selfDestructOnTargetCollision) return;
    Damageable* own = _damageable.Get();
    if (!own || own->CurrentHealth() <= 0.0f || !own->CanBeDamaged()) return;
    if (const CombatUnit* unit = _combatUnit.Get(); unit && unit->IsChangingLane()) return;
    Damageable* victim = other.sceneObject().GetComponent<Damageable>();
    // Teams are compared by pointer, so two objects with no team count as the same side and do not
    // set it off.
    if (!victim || victim->TeamData() == own->TeamData()) return;

    // Disarmed before any damage is dealt, so a contact reported from within the calls below
    // cannot start a second blast.
    selfDestructOnTargetCollision = false;
    const TeamData* ownTeam = own->TeamData();
    const TeamData* otherTeam = victim->TeamData();
    // The damage and effects below may end this unit, so it is looked up again through this
    // reference before the last step.
    engine::Ref<Damageable> self(own);

    // The same amount goes to the victim and to each area effect: damage 20, multiplier 1.5 and
    // self-destruct factor 2 give 60.
    const float hit = GetDamage() * _attackMultiplier * selfDestructDamageMultiplier;
    victim->DoDamage(hit, nullptr, ownTeam, nullptr, engine::Vector3::zero(), false);

    const engine::Vector3 position = transform().position();
    const CombatUnit* unit = _combatUnit.Get();
    PvELane* lane = forceLaneFilter && unit ? unit->AssignedLane() : nullptr;
    const bool isPlayer = unit && unit->IsPlayerUnit();
    for (const AoeDamageEffect* effect : selfDestrucAoeDamageEffects)
        if (effect)
            effect->Apply(position, position, ownTeam, hit, lane, forceLaneFilter, isPlayer,
                          nullptr, nullptr, own);

    // Must come before the unit's death, since the emitters are its children and would go with it.
    ReleaseSelfDestructEmitters();

    // Credited to the other side, so the death counts as theirs.
    if (Damageable* dying = self.Get())
        dying->DoDamage(2.0f * dying->CurrentHealth(), nullptr, otherTeam, nullptr,
                        engine::Vector3::zero(), false);
}

// Detaches each self-destruct emitter, gives its shot a handler that holds only copied values,
// starts it one last time and sets its removal.
void UnitAttackerRangedMultimode::ReleaseSelfDestructEmitters() {
    const UnitController* controller = GetComponent<UnitController>();
    static const DamageableList kNoTargets;
    const DamageableList& targets =
        controller && controller->CurrentTargets() ? *controller->CurrentTargets() : kNoTargets;
    const TeamData* team = OwnTeam();
    for (const RangedAttacker& entry : selfDestrucRangedAttackers) {
        engine::ShotController* emitter = entry.attackerShotController.Get();
        if (!emitter) continue;
        engine::PatternShot* shot = emitter->Shot();
        // Entries may share a shot; only the first one swaps the handler, though every entry still
        // restarts its emitter.
        const bool firstRelease =
            shot && std::none_of(_released.begin(), _released.end(),
                                 [shot](const auto& released) { return released.Get() == shot; });
        if (firstRelease) {
            // The unit is gone by the time most of these bullets fly: they keep what the blast
            // knew and belong to no one.
            Unregister(shot);
            _released.emplace_back(shot);
            // Fixed now, unlike the damage in OnShotFired, because the handler below must not
            // reach back to the unit.
            const float damage = DamageFactorOf(emitter) * GetDamage() * _attackMultiplier;
            shot->onShotFired.Add(
                [damage, team](engine::SceneObject& bullet, engine::ShotController*) {
                    ProjectileBase* projectile = BulletProjectile(bullet);
                    if (!projectile) return;
                    if (projectile->moveWithAttacker)
                        projectile->transform().SetParent(nullptr, true);
                    InitializeBullet(*projectile, damage, team);
                });
        }
        // Taken off the unit so that it outlives it.
        emitter->transform().SetParent(nullptr, true);
        emitter->StopShotRoutine();
        // Without a UnitController the emitter is detached and stopped but not started again.
        if (controller) {
            AimFromList(*emitter, entry, targets);
            emitter->StartShotRoutine(0.0f);
        }
        // The delay leaves the last pattern time to play before the emitter is removed.
        engine::Destroy(&emitter->sceneObject(), kReleasedEmitterLife);
    }
}
