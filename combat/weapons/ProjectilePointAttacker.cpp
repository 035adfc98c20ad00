/*
 * Lobs a shell at the spot where a target stood and blasts that spot after a delay. Attack spawns
 * the shell and starts its tween, the tween's completion leads to ShellArrived, and that schedules
 * Explode. The target point is captured at launch and handed along by value, so the target may
 * move or vanish meanwhile. The damage and radius stats are read late, so changes to them during
 * the flight still count.
 */
#include "combat/weapons/ProjectilePointAttacker.hpp"

#include "combat/Damageable.hpp"
#include "combat/DamageableSensorBase.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/stats/Stat.hpp"

void ProjectilePointAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime()) Attack();
}

void ProjectilePointAttacker::Attack() {
    // The base attack runs ahead of the checks below, so it also happens when no shell is
    // launched.
    AttackerBase::Attack();
    DamageableSensorBase* own = sensor.Get();
    if (!own || !bulletPrefab) return;
    const DamageableList& listed = own->GetDamageables();
    // Only the front entry is considered: an empty list or a front that is gone ends the attack
    // here.
    Damageable* target = listed.empty() ? nullptr : listed.front().Get();
    if (!target) return;

    const engine::Vector3 targetPoint = target->transform().position();
    const engine::Transform* muzzle = muzzlePoint.Get();
    const engine::Vector3 start = muzzle ? muzzle->position() : transform().position();
    engine::SceneObject* shell =
        engine::Spawn(*bulletPrefab, start, engine::Quaternion::Identity());
    if (!shell) return;
    // The shell's tween ends with the shell, and so does its completion; the attacker may be
    // gone by then.
    lobbed_shell::Lob(*shell, targetPoint, duration)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self = engine::Ref<ProjectilePointAttacker>(this), shell, targetPoint] {
            if (ProjectilePointAttacker* attacker = self.Get())
                attacker->ShellArrived(*shell, targetPoint);
            else
                engine::Destroy(shell);
        });
}

void ProjectilePointAttacker::ShellArrived(engine::SceneObject& shell,
                                           engine::Vector3 targetPoint) {
    // The indicator grows where the shell came down, while the blast is centred on targetPoint.
    const engine::Vector3 at = shell.transform().position();
    if (engine::Transform* indicator = sphereIndicator.Get()) {
        lobbed_shell::GrowIndicator(*indicator, at,
                                    damageRadiusStat ? damageRadiusStat->CurrentValue() : 0.0f)
            .OnComplete([self = engine::Ref<ProjectilePointAttacker>(this), targetPoint] {
                if (ProjectilePointAttacker* attacker = self.Get()) attacker->Explode(targetPoint);
            });
    } else {
        // With no indicator to wait for, a timer bound to this attacker delays the blast instead.
        engine::Tween::InvokeLater(
            *this, lobbed_shell::kIndicatorGrowth,
            [targetPoint](ProjectilePointAttacker& self) { self.Explode(targetPoint); });
    }
    // The shell goes as soon as the delay begins; the pending callbacks hold only the target
    // point, not the shell.
    engine::Destroy(&shell);
}

void ProjectilePointAttacker::Explode(engine::Vector3 targetPoint) {
    const float damage = damageStat ? damageStat->CurrentValue() : 0.0f;
    lobbed_shell::Blast(targetPoint, damageRadiusStat ? damageRadiusStat->CurrentValue() : 0.0f,
                        _blastColliders, [&](Damageable& victim) {
                            victim.DoDamage(damage, nullptr, teamData, nullptr, {}, false);
                        });
    // Looked up again because the indicator may have been destroyed during the delay.
    if (engine::Transform* indicator = sphereIndicator.Get())
        indicator->sceneObject().SetActive(false);
}
