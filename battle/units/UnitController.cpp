/*
 * Ties a unit's health, attacker, mover, sensor and animation together over its life on the field.
 * OnStart leaves the unit invincible with its sensor and mover off; one of the spawn routines then
 * brings it in by tween and ends in Release, which switches them on and soon after lifts the
 * protection. From there the sensor's events fill _currentTargets, the mover's event opens the
 * proximity gate, and OnUpdate passes the targets to the attacker. Damage events come back as
 * text, bar and animation effects.
 */
#include "battle/units/UnitController.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "battle/ILevelRunState.hpp"
#include "battle/animation/CharacterAnimationBase.hpp"
#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitMover2D.hpp"
#include "battle/views/HealthBarTrailing.hpp"
#include "combat/Damageable.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// Rounds down, so 99.7 shows as 99 and a unit with 0.6 health left shows 0.
std::string WholeNumber(float value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}

}  // namespace

// All but the Damageable are asked for with TryResolve, so a unit may lack them; the code below
// tests each reference before using it.
void UnitController::Inject(engine::Resolver& resolver) {
    _floating = resolver.TryResolve<FloatingImageTextSpawner>();
    _damageable = resolver.Resolve<Damageable>();
    _animController = resolver.TryResolve<CharacterAnimationBase>();
    _unitAttacker = resolver.TryResolve<UnitAttackerBase>();
    _unitMover = resolver.TryResolve<UnitMover2D>();
    _unitSensor = resolver.TryResolve<UnitSensor2D>();
    _combatUnit = resolver.TryResolve<CombatUnit>();
    _levelManager = resolver.TryResolve<ILevelRunState>();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
}

void UnitController::OnCreate() {
    // Squash returns the body to this scale, so it has to be taken before any tween has changed
    // it.
    _defaultScale = transform().localScale();
    _currentTargets = std::make_shared<DamageableList>();
    _aliveTargets = std::make_shared<DamageableList>();
    _aliveTargets->reserve(16);
}

void UnitController::OnStart() {
    Damageable* health = _damageable.Get();
    // Protection comes before everything else and lasts until the delayed call that follows a
    // spawn's landing.
    if (health) health->SetInvincible(true, -1.0f, 1.0f);

    // Enemy stats go in before the text is written and before OnDamaged is connected, so the label
    // starts from the adjusted health and the setup cannot be taken for a hit.
    if (health && IsEnemyUnit()) ApplyEnemyStats();
    if (health) ShowHealthText(health->CurrentHealth(), health->CurrentHealth());

    if (health) _subscriptions += health->OnDamaged.Connect(this, &UnitController::OnDamaged);
    if (HealthBarTrailing* bar = healthBarTrailing.Get()) {
        bar->UpdateHealth(1.0f);
        bar->sceneObject().SetActive(false);
    }

    // The sprites are gathered once and kept as references that PlayMove tests at each use. A
    // sprite added to the unit later is not in the list and does not get its sorting order from
    // there.
    _rendererScratch.clear();
    GetComponentsInChildren<engine::SpriteRenderer>(_rendererScratch, true);
    _spriteRenderers.clear();
    for (engine::SpriteRenderer* renderer : _rendererScratch)
        _spriteRenderers.emplace_back(renderer);
    _rendererScratch.clear();

    UnitMover2D* mover = _unitMover.Get();
    UnitSensor2D* sensor = _unitSensor.Get();
    using C = UnitController;
    if (mover)
        _subscriptions += mover->OnWithinPlayerProximity.Connect(this, &C::OnWithinPlayerProximity);
    if (sensor) {
        _subscriptions += sensor->OnTargetLocked.Connect(this, &C::OnTargetLocked);
        _subscriptions += sensor->OnTargetUnlocked.Connect(this, &C::OnTargetUnlocked);
    }

    if (doCustomSpawn) {
        if (mover) {
            // A multiplier of 0 or less is stored as 1; otherwise RestoreSpeed would hand back a
            // speed at which the unit never advances.
            _startSpeedMultiplier = mover->speedMultiplier > 0.0f ? mover->speedMultiplier : 1.0f;
            mover->speedMultiplier = 0.0f;
        }
        SetShadowShown(false);
    }
    SetSensorAndMoverEnabled(false);
    if (mover) mover->SetWithinPlayerProximity(false);
}

// The caller must have checked that the Damageable exists, as it is used here without a test. The
// two modes exclude each other: calculated stats replace health and damage outright, while the
// other mode scales the unit's own values, first by the level and then by the active wave.
void UnitController::ApplyEnemyStats() {
    Damageable* health = _damageable.Get();
    const ILevelRunState* levels = _levelManager.Get();
    const LevelSetting* level = levels ? levels->CurrentLevelSetting() : nullptr;
    if (!level) {
        engine::Log::Warning("UnitController: no level setting for the enemy '" + name() +
                             "'; it keeps its own health and damage.");
        return;
    }
    UnitAttackerBase* attacker = _unitAttacker.Get();
    if (level->useCalculatedEnemyStats) {
        // Each failed attempt takes a quarter off the stats, up to 90 percent: 1 attempt gives
        // 0.25, 3 give 0.75, and 4 give 0.9 instead of 1.
        const float factor =
            std::clamp(0.25f * static_cast<float>(level->failedAttempts), 0.0f, 0.9f);
        // One draw serves both stats, so a unit that comes out tougher also hits harder.
        const float deviation = GetRandomDeviation();
        health->SetStartHealth(GetDynamicEnemyHealth(factor, deviation));
        if (attacker) attacker->SetDamage(GetDynamicEnemyDamage(factor, deviation));
        return;
    }
    health->SetStartHealth(health->StartingHealth() * level->enemyHealthMultiplier);
    float attackMultiplier = level->enemyAttackMultiplier;
    const LevelEconomy* economy = level->GetActiveLevelEconomy();
    const WaveSpawner* spawner = _waveSpawner.Get();
    if (economy && spawner) {
        const int waveIndex = spawner->ActiveWaveIndex();
        // An economy without an entry for this wave overrides nothing.
        if (waveIndex >= 0 && waveIndex < static_cast<int>(economy->waveEconomies.size())) {
            const WaveEconomy& wave = economy->waveEconomies[static_cast<std::size_t>(waveIndex)];
            if (wave.overrideEnemySettings) {
                // Health multipliers build on each other, since this one works on the health left
                // by the level's multiplier. Attack multipliers are added instead: 1.5 for the
                // level and 0.5 for the wave make 2.0, not 0.75.
                health->SetStartHealth(wave.enemyHealthMultiplier * health->CurrentHealth());
                attackMultiplier += wave.enemyAttackMultiplier;
            }
        }
    }
    if (attacker) attacker->SetAttackMultiplier(attackMultiplier);
}

// The attacker is called on every frame that passes the gate, so the pace of the shots is left to
// it. Without stopShootingWhenNoEnemyInRange it is called even with an empty list.
void UnitController::OnUpdate() {
    if (!ignoreProximity && !_withinAttackProximity) return;
    UnitAttackerBase* attacker = _unitAttacker.Get();
    if (!attacker) return;
    if (!stopShootingWhenNoEnemyInRange) {
        attacker->DoAttack(_currentTargets);
        return;
    }
    // The living entries, in the controller's own list (as a fresh list would be, without
    // allocating one every frame).
    DamageableList& alive = *_aliveTargets;
    // Once the current list is the controller's own, clearing and refilling it from itself would
    // lose every target, so dead entries are erased in place.
    if (_currentTargets == _aliveTargets) {
        std::erase_if(alive, [](const engine::Ref<Damageable>& entry) { return !entry; });
    } else {
        alive.clear();
        if (_currentTargets)
            for (const engine::Ref<Damageable>& entry : *_currentTargets)
                if (entry) alive.push_back(entry);
        // From here on the sensor's list is no longer read. Targets that join it later are seen
        // only after the next OnTargetLocked, which points _currentTargets at the list it is
        // given.
        _currentTargets = _aliveTargets;
    }
    if (!alive.empty()) attacker->DoAttack(_currentTargets);
}

// A null list becomes an empty one, so that the first entry can be looked up without a further
// test.
void UnitController::OnTargetLocked(const SharedDamageableList& targets) {
    _currentTargets = targets ? targets : std::make_shared<DamageableList>();
    _currentTarget =
        _currentTargets->empty() ? engine::Ref<Damageable>() : _currentTargets->front();
}

void UnitController::OnTargetUnlocked() {
    _currentTarget.Reset();
    // The living copy is the controller's own list, which the mover's clearing does not reach:
    // a released target must not stay in it.
    if (_aliveTargets && _currentTargets == _aliveTargets) _aliveTargets->clear();
    StopAttack();
}

// Feeds the gate at the top of OnUpdate; it has no effect on a unit with ignoreProximity set.
void UnitController::OnWithinPlayerProximity(bool within) {
    _withinAttackProximity = within;
}

void UnitController::DoAttack(const SharedDamageableList& currentTargets) {
    if (UnitAttackerBase* attacker = _unitAttacker.Get()) attacker->DoAttack(currentTargets);
}

void UnitController::StopAttack() {
    if (UnitAttackerBase* attacker = _unitAttacker.Get()) attacker->StopAttack();
}

// The side is read from the team's name, with case respected, so renaming a team asset can change
// which units get enemy stats. A boss is never counted here and so keeps its own health and
// damage.
bool UnitController::IsEnemyUnit() const {
    const Damageable* health = _damageable.Get();
    if (!health || isBoss) return false;
    const TeamData* team = health->TeamData();
    return team && team->name.find("Enemy") != std::string::npos;
}

// This is the Box-Muller transform, which turns two uniform draws into one normal value with mean
// 0 and deviation 1. A u1 of 0 gives a logarithm of 0 and thus a result of 0; the nearer u1 is to
// 1, the farther out the result can lie.
float UnitController::StandardNormal(float u1, float u2) {
    // 1 - u1 is 0 for a draw of exactly 1; the smallest positive float keeps the logarithm
    // finite (the deviation clamps the far tail anyway).
    const float tail = std::max(1.0f - u1, std::numeric_limits<float>::min());
    return std::sqrt(-2.0f * std::log(tail)) *
           std::sin(2.0f * std::numbers::pi_v<float> * (1.0f - u2));
}

float UnitController::SampleGaussian(float mean, float stdDev) {
    const float u1 = engine::Random::Value();
    const float u2 = engine::Random::Value();
    return mean + stdDev * StandardNormal(u1, u2);
}

// The result is a share of the base stat with a standard deviation of 0.1, cut off at two
// deviations: a normal draw of 1.5 gives 0.15, and one of 3 gives 0.2 rather than 0.3.
float UnitController::GetRandomDeviation() {
    return std::clamp(SampleGaussian(0.0f, 1.0f) * 0.1f, -0.2f, 0.2f);
}

// With v = 100, a factor of 0.5 and a randomness of 0.1, the result is 10 + 50 = 60. With 0.9 and
// -0.2 the sum is -20 + 10 = -10, and the floor of 1 keeps the enemy from starting without health.
// A unit with no targetHpStat also ends at 1.
float UnitController::GetDynamicEnemyHealth(float factor, float randomness) const {
    const ILevelRunState* levels = _levelManager.Get();
    const LevelSetting* level = levels ? levels->CurrentLevelSetting() : nullptr;
    const float reference = targetHpStat ? targetHpStat->CurrentValue() : 0.0f;
    const float v = reference * (level ? level->targetHpMultiplier : 1.0f);
    return std::max(v * randomness + (v - v * factor), 1.0f);
}

// Uses the same formula as the health, but the floor is 0: an enemy may end up harmless, yet its
// hits never turn negative.
float UnitController::GetDynamicEnemyDamage(float factor, float randomness) const {
    const ILevelRunState* levels = _levelManager.Get();
    const LevelSetting* level = levels ? levels->CurrentLevelSetting() : nullptr;
    const float reference = targetDamageStat ? targetDamageStat->CurrentValue() : 0.0f;
    const float v = reference * (level ? level->targetDamageMultiplier : 1.0f);
    return std::max(v * randomness + (v - v * factor), 0.0f);
}

// Damage that comes without a team updates the numbers and the bar but plays no hit animation.
void UnitController::OnDamaged(Damageable* damageable, const DamageType*, const TeamData* team,
                               float damage) {
    GetDamage(damage, team != nullptr);
    if (damageable) ShowHealthText(damageable->CurrentHealth(), damageable->StartingHealth());
}

// Only shows a hit; the health itself has already changed in the Damageable, from which the bar
// takes its value. The pending reset is cancelled first and set again at the end, so during a run
// of quick hits the effects are reset once, half a second after the last.
void UnitController::GetDamage(float damage, bool playAnime) {
    _resetFxTween.Kill();
    HealthBarTrailing* bar = healthBarTrailing.Get();
    if (bar && !bar->sceneObject().active()) bar->sceneObject().SetActive(true);
    CharacterAnimationBase* animator = _animController.Get();
    if (playAnime && animator) animator->GetDamage();
    if (!disableDamageTextPopup) {
        // The threshold is compared with the clamped figure, and the popup shows that figure too.
        // The last argument places it within the range: with bounds of 10 and 110, a hit of 60
        // gives 0.5.
        const float shown = std::clamp(damage, _minDamage, _maxDamage);
        if (shown >= showDamageTextThreshold) {
            if (FloatingImageTextSpawner* floating = _floating.Get()) {
                floating->Spawn(transform().position() + engine::Vector3(0.0f, 2.0f, 0.0f),
                                WholeNumber(shown), nullptr, engine::Color::white(),
                                (shown - _minDamage) / (_maxDamage - _minDamage));
            }
        }
    }
    if (bar) {
        if (const Damageable* health = _damageable.Get())
            bar->UpdateHealth(health->NormalizedHealth());
    }
    _resetFxTween = engine::Tween::InvokeLater(
        *this, 0.5f,
        [](UnitController& unit) {
            if (CharacterAnimationBase* body = unit._animController.Get()) body->ResetFx();
        },
        true);
}

// Plays the effects of a made-up hit without taking any health.
void UnitController::GetRandomDamage() {
    GetDamage(std::floor(engine::Random::Range(_minDamage, _maxDamage)), true);
}

void UnitController::ShowHealthText(float current, float maximum) {
    if (engine::TextLabel* text = healthText.Get())
        text->text = WholeNumber(current) + "/" + WholeNumber(maximum);
}

// Units lower on the screen get a higher order and are drawn in front: y = 1.5 gives -150 and y =
// -2 gives 200. It is worked out again on each call, so the order keeps up with the unit as it
// moves.
void UnitController::PlayMove(bool isFacingOutwards, engine::Vector3 moveDir) {
    // The nearest integer, halves to the even one (the default rounding mode).
    const int order = static_cast<int>(std::nearbyint(-100.0f * transform().position().y));
    for (const engine::Ref<engine::SpriteRenderer>& renderer : _spriteRenderers)
        if (engine::SpriteRenderer* sprite = renderer.Get()) sprite->sortingOrder = order;
    if (CharacterAnimationBase* animator = _animController.Get())
        animator->PlayMove(isFacingOutwards, moveDir);
}

void UnitController::PlayMoveAnime() {
    if (CharacterAnimationBase* animator = _animController.Get())
        animator->PlayMove(true, engine::Vector3::zero());
}

void UnitController::PlayWin() {
    if (CharacterAnimationBase* animator = _animController.Get()) animator->PlayWin();
}

void UnitController::FreezeFor(float duration) {
    if (CharacterAnimationBase* animator = _animController.Get()) animator->FreezeFor(duration);
}

void UnitController::SetShadowShown(bool shown) {
    if (engine::SpriteRenderer* sprite = shadow.Get()) sprite->SetEnabled(shown);
}

// Assigns the stored value rather than scaling the present one, so calling it twice during a spawn
// does no harm.
void UnitController::RestoreSpeed() {
    if (UnitMover2D* mover = _unitMover.Get()) mover->speedMultiplier = _startSpeedMultiplier;
}

void UnitController::SetSensorAndMoverEnabled(bool enabled) {
    if (UnitSensor2D* sensor = _unitSensor.Get()) sensor->SetEnabled(enabled);
    if (UnitMover2D* mover = _unitMover.Get()) mover->SetEnabled(enabled);
}

// The unit starts to move and sense at once but stays invincible for another quarter of a second,
// which covers its first steps after landing.
void UnitController::Release() {
    SetShadowShown(true);
    RestoreSpeed();
    SetSensorAndMoverEnabled(true);
    engine::Tween::InvokeLater(*this, 0.25f, [](UnitController& unit) {
        if (Damageable* health = unit._damageable.Get()) health->SetInvincible(false, -1.0f, 1.0f);
    });
}

// Adds a dip to 90 percent height and the way back, 0.05 seconds in all. Both scales come from the
// stored default, so repeated landings do not make the unit shrink bit by bit.
void UnitController::Squash(engine::TweenSequence& sequence) {
    engine::Transform& body = transform();
    const engine::Vector3 squashed(_defaultScale.x, 0.9f * _defaultScale.y, _defaultScale.z);
    sequence.Append(engine::Tween::Scale(body, squashed, 0.025f));
    sequence.Append(engine::Tween::Scale(body, _defaultScale, 0.025f));
}

// The unit must already stand at its landing spot: that position is read first, then the body is
// lifted by 5 and falls back to it. The sideways sway is two legs of 0.1 seconds, so it is over
// before the fall of 0.25 seconds ends, and Release follows at about 0.3 seconds.
void UnitController::SpawnUnitFromTop() {
    SetShadowShown(false);
    // The speed can come back this early because the mover itself stays off until Release.
    RestoreSpeed();
    engine::Transform& body = transform();
    const engine::Vector3 p = body.position();
    body.SetPosition(p + engine::Vector3(0.0f, 5.0f, 0.0f));
    const float localX = body.localPosition().x;
    engine::TweenSequence sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::MoveY(body, p.y, 0.25f).SetEase(engine::Ease::OutQuad));
    sequence.Join(engine::Tween::LocalMoveX(body, localX + 0.5f, 0.1f)
                      .SetLoops(2, engine::LoopType::BackAndForth));
    Squash(sequence);
    sequence.OnComplete([this] { Release(); }).SetOwner(*this);
}

// Works like the drop from the top, but slides in from 5 units along x with a small hop on the
// way.
void UnitController::SpawnUnitFromSide() {
    SetShadowShown(false);
    RestoreSpeed();
    engine::Transform& body = transform();
    const engine::Vector3 p = body.position();
    body.SetPosition(p + engine::Vector3(5.0f, 0.0f, 0.0f));
    const float localY = body.localPosition().y;
    engine::TweenSequence sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::MoveX(body, p.x, 0.25f).SetEase(engine::Ease::OutQuad));
    sequence.Join(engine::Tween::LocalMoveY(body, localY + 0.5f, 0.1f)
                      .SetLoops(2, engine::LoopType::BackAndForth));
    // The hop works on the local y, so this step brings the unit to the exact world height it was
    // placed at.
    sequence.Append(engine::Tween::MoveY(body, p.y, 0.1f).SetEase(engine::Ease::InCubic));
    Squash(sequence);
    sequence.OnComplete([this] { Release(); }).SetOwner(*this);
}

void UnitController::SpawnFromPosition(engine::Vector3 spawnPosition,
                                       engine::Vector3 targetPosition,
                                       std::function<void()> onCompleted) {
    if (spawnVfx) engine::Spawn(*spawnVfx, spawnPosition, engine::Quaternion::Identity());
    // The flight takes its starting point from the body's position, so the unit has to be moved
    // before the call.
    transform().SetPosition(spawnPosition);
    // Not being a lane switch, this flight also runs Release on landing. The callback below goes
    // to the placing animation and repeats those steps around the caller's own onCompleted.
    FlyToTargetAndLand(
        targetPosition,
        [this, onCompleted = std::move(onCompleted)] {
            SetShadowShown(true);
            RestoreSpeed();
            if (onCompleted) onCompleted();
            SetSensorAndMoverEnabled(true);
            engine::Tween::InvokeLater(*this, 0.25f, [](UnitController& unit) {
                if (Damageable* health = unit._damageable.Get())
                    health->SetInvincible(false, -1.0f, 1.0f);
            });
        },
        false, 2.0f, 0.5f);
}

// Needs an animation controller; without one it returns before anything moves and neither callback
// runs. Otherwise onLanded runs at touchdown, while onCompleted is handed to the placing
// animation, which decides when to call it.
void UnitController::FlyToTargetAndLand(engine::Vector3 targetPosition,
                                        std::function<void()> onCompleted, bool laneSwitch,
                                        float laneSwitchHeight, float laneSwitchTime,
                                        std::function<void()> onLanded) {
    if (!_animController) return;
    if (engine::ParticleSystem* idle = defaultParticleSystem.Get()) idle->Stop();
    if (engine::ParticleSystem* trail = flyParticleSystem.Get()) trail->Play();
    engine::Transform& body = transform();
    const engine::Vector3 p = body.position();
    const engine::Vector3& t = targetPosition;
    const float spread = engine::Random::Range(-0.5f, 0.5f);

    engine::TweenSequence sequence = engine::Tween::Sequence();
    std::vector<engine::Vector3> waypoints;
    float pathTime = 0.0f;
    if (laneSwitch) {
        // For a start at (0, 0), a target at (4, 0) and a height of 2, the path runs through (2,
        // 1.5) and (4, 2) and then down to the target.
        const engine::Vector3 high = t + engine::Vector3(0.0f, laneSwitchHeight, 0.0f);
        const engine::Vector3 rise = p + engine::Vector3(0.0f, laneSwitchHeight * 0.5f, 0.0f);
        waypoints = {p, (rise + high) * 0.5f, high, t};
        pathTime = laneSwitchTime;
    } else {
        // A spawn flight first dips by 2, then climbs to 6 above the start. The path begins at the
        // low point because the move before it ends there; another first waypoint would make the
        // unit jump.
        const engine::Vector3 low = p - engine::Vector3(0.0f, 2.0f, 0.0f);
        const engine::Vector3 top = p + engine::Vector3(0.0f, 6.0f, 0.0f);
        const engine::Vector3 approach = t + engine::Vector3(0.0f, landingForceHeight, 0.0f);
        sequence.Append(engine::Tween::Move(body, low, 0.25f).SetEase(engine::Ease::OutSine));
        sequence.AppendCall([this] {
            if (CharacterAnimationBase* animator = _animController.Get()) {
                // The pop-out may finish later, so its callback holds a reference it can test
                // instead of a bare pointer.
                engine::Ref<CharacterAnimationBase> popped(animator);
                animator->PlayPopOut([popped] {
                    if (CharacterAnimationBase* again = popped.Get()) again->PlayFastMove();
                });
            }
        });
        // The random sideways shift of up to 0.5 keeps units with the same start and target from
        // flying exactly the same curve.
        waypoints = {low, top, (top + approach) * 0.5f + engine::Vector3(spread, 0.0f, 0.0f), t};
        pathTime = flyDuration;
    }
    engine::PathOptions path;
    path.type = engine::PathType::CatmullRom;
    sequence.Append(engine::Tween::Path(body, std::move(waypoints), pathTime, path)
                        .SetEase(engine::Ease::InOutSine));
    sequence.Append(
        engine::Tween::MoveY(body, t.y, landingDropDuration).SetEase(engine::Ease::InCubic));
    Squash(sequence);
    sequence
        .OnComplete([this, laneSwitch, onCompleted = std::move(onCompleted),
                     onLanded = std::move(onLanded)]() mutable {
            CharacterAnimationBase* animator = _animController.Get();
            if (animator) animator->StopFastMove();
            if (engine::ParticleSystem* trail = flyParticleSystem.Get()) trail->Stop();
            if (engine::ParticleSystem* idle = defaultParticleSystem.Get()) idle->Play();
            if (onLanded) onLanded();
            // The fast move has to be stopped before the placing animation starts. Moving
            // onCompleted out is fine because the landing handler runs once, and it is why the
            // lambda is mutable.
            if (animator) animator->PlayPlacing(std::move(onCompleted));
            // A lane switch is released by its combat unit once the whole switch has landed.
            if (!laneSwitch) Release();
        })
        .SetOwner(*this);
}

// Walks in a straight line at an even pace, leaving the mover, the sensor and the invincibility as
// they are.
void UnitController::MoveToTarget(engine::Vector3 targetPosition, std::function<void()> onCompleted,
                                  float travelTime) {
    PlayMoveAnime();
    engine::TweenHandle walk = engine::Tween::Move(transform(), targetPosition, travelTime)
                                   .SetEase(engine::Ease::Linear)
                                   .SetOwner(*this);
    // An empty function is not attached, since calling one would throw std::bad_function_call.
    if (onCompleted) walk.OnComplete(std::move(onCompleted));
}
