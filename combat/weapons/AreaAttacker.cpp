/*
 * When an attack is due and something is in range, launches a shell; the rest runs in completion
 * callbacks. The shell's arrival plays the sound and grows the indicator, and the end of that
 * growth deals the damage. The target point is fixed at launch and handed along the callbacks,
 * while damage and radius are read from their stats only when needed. CanAttack fills the list
 * that Attack picks from, so it has to run first.
 */
#include "combat/weapons/AreaAttacker.hpp"

#include <utility>

#include "combat/AttackTargetBase.hpp"
#include "combat/Damageable.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/stats/Stat.hpp"

namespace {

// A stat that is not set counts as zero.
float ValueOf(const Stat* stat) {
    return stat ? stat->CurrentValue() : 0.0f;
}

}  // namespace

void AreaAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.Resolve<PlayerCombat>();
    _soundManager = resolver.Resolve<SoundManager>();
}

void AreaAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    // The order matters: the range is searched only in updates where an attack is due.
    if (IsAttackTime() && CanAttack()) Attack();
}

bool AreaAttacker::CanAttack() {
    weapon_shot::GatherInRange(sensor.Get(), ValueOf(rangeStat), _damageables);
    return !_damageables.empty();
}

void AreaAttacker::Attack() {
    AttackerBase::Attack();
    if (!attackTarget || !weaponPrefab) {
        // Attack comes round again and again, so the flag keeps the warning to one per attacker.
        if (!_reportedNoPicker)
            engine::Log::Warning("AreaAttacker on '" + sceneObject().name() +
                                 "' has no target picker or shell and does not fire");
        _reportedNoPicker = true;
        return;
    }
    PlayerCombat* player = _playerCombat.Get();
    attackTarget->GetDamageableTarget(player ? player->Damageable() : nullptr, &_damageables,
                                      _picked);
    // The picks become the current list, and _picked takes over the gathered one.
    std::swap(_damageables, _picked);
    // Only the first pick is fired at; an empty list or a first entry that no longer resolves ends
    // the attack without a shell.
    Damageable* target = _damageables.empty() ? nullptr : _damageables.front().Get();
    if (!target) return;

    // Copied here, so shell and blast still go to this point if the target moves or is destroyed
    // during the flight.
    const engine::Vector3 targetPoint = target->transform().position();
    const engine::Vector3 start = weapon_shot::MuzzlePosition(*this);
    engine::SceneObject* shell =
        engine::Spawn(*weaponPrefab, start, engine::Quaternion::Identity());
    if (!shell) return;
    // The shell's tween ends with the shell, and so does its completion; the attacker may be
    // gone by then.
    lobbed_shell::Lob(*shell, targetPoint, duration)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self = engine::Ref<AreaAttacker>(this), shell, targetPoint] {
            // The shell is destroyed on both paths: ShellArrived does it at its end, and the other
            // branch does it when the attacker is gone.
            if (AreaAttacker* attacker = self.Get())
                attacker->ShellArrived(*shell, targetPoint);
            else
                engine::Destroy(shell);
        });
}

void AreaAttacker::ShellArrived(engine::SceneObject& shell, engine::Vector3 targetPoint) {
    SoundManager* sound = _soundManager.Get();
    if (sound && blastClip) sound->Play(blastClip, transform().position(), 1.0f, 1.0f);
    // The indicator grows where the shell is now, so the position is read before the shell is
    // destroyed below.
    const engine::Vector3 at = shell.transform().position();
    if (engine::Transform* indicator = sphereIndicator.Get()) {
        lobbed_shell::GrowIndicator(*indicator, at, ValueOf(damageRadiusStat))
            .OnComplete([self = engine::Ref<AreaAttacker>(this), targetPoint] {
                // The attacker is looked up again, as it may be destroyed while the indicator
                // grows; the blast is then dropped.
                if (AreaAttacker* attacker = self.Get()) attacker->Explode(targetPoint);
            });
    } else {
        // Without an indicator the blast keeps its timing.
        engine::Tween::InvokeLater(
            *this, lobbed_shell::kIndicatorGrowth,
            [targetPoint](AreaAttacker& self) { self.Explode(targetPoint); });
    }
    engine::Destroy(&shell);
}

void AreaAttacker::Explode(engine::Vector3 targetPoint) {
    // Read once per blast, so its victims all take the same damage, and a stat that changed during
    // the flight counts with its new value.
    const float damage = ValueOf(damageStat);
    lobbed_shell::Blast(targetPoint, ValueOf(damageRadiusStat), _blastColliders,
                        [&](Damageable& victim) {
                            victim.DoDamage(damage, nullptr, teamData, nullptr, {}, false);
                        });
    // Hidden rather than destroyed, because later blasts use the same indicator.
    if (engine::Transform* indicator = sphereIndicator.Get())
        indicator->sceneObject().SetActive(false);
}
