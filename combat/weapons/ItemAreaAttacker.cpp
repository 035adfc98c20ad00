/*
 * Lobs a shell at one target's position and damages what is around that point when it lands.
 * CanAttack fills the list of damageables in range, and Attack narrows it to one target, launches
 * the shell and schedules Blast. Blast plays the effects, removes the shell and grows the
 * indicator, after which Explode deals the damage. The landing point is fixed at launch and handed
 * from step to step, while damage and radius are read late.
 */
#include "combat/weapons/ItemAreaAttacker.hpp"

#include <algorithm>
#include <utility>

#include "combat/AttackTargetBase.hpp"
#include "combat/Damageable.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemDamageSource.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/weapons/WeaponShot.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

void ItemAreaAttacker::Inject(engine::Resolver& resolver) {
    AttackerBase::Inject(resolver);
    _playerCombat = resolver.Resolve<PlayerCombat>();
    _itemAttackerDataHolder = resolver.Resolve<ItemAttackerDataHolder>();
    _soundManager = resolver.Resolve<SoundManager>();
}

void ItemAreaAttacker::OnUpdate() {
    AttackerBase::OnUpdate();
    if (IsAttackTime() && CanAttack()) Attack();
}

bool ItemAreaAttacker::CanAttack() {
    // Attack reads the list filled here, so this must run first, as OnUpdate does. Without a range
    // stat the range is 0.
    weapon_shot::GatherInRange(sensor.Get(), rangeStat ? rangeStat->CurrentValue() : 0.0f,
                               _damageables);
    return !_damageables.empty();
}

// Without a holder with an item whose type names a picker there is nobody to aim at.
void ItemAreaAttacker::Attack() {
    AttackerBase::Attack();
    const ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    const AttackTargetBase* picker = item && item->itemType ? item->itemType->targetType : nullptr;
    if (!picker || !weaponPrefab) return;
    PlayerCombat* player = _playerCombat.Get();
    picker->GetDamageableTarget(player ? player->Damageable() : nullptr, &_damageables, _picked);
    // The picker reads one list and writes the other, so they must be two. Swapping them makes the
    // picked list current without copying it.
    std::swap(_damageables, _picked);
    // Only the first picked damageable is aimed at; the others are hurt only if they stand within
    // the blast.
    Damageable* target = _damageables.empty() ? nullptr : _damageables.front().Get();
    if (!target) return;

    // Taken once as a plain point, so the shell does not follow a target that moves, and the
    // target can leave the area before the blast.
    const engine::Vector3 targetPoint = target->transform().position();
    const engine::Vector3 start = weapon_shot::MuzzlePosition(*this);
    engine::SceneObject* shell =
        engine::Spawn(*weaponPrefab, start, engine::Quaternion::Identity());
    if (!shell) return;
    // The blast takes the shell away before it lands; a shell whose attacker went before its
    // blast goes at the end of its path instead of staying there.
    lobbed_shell::Lob(*shell, targetPoint, duration)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([self = engine::Ref<ItemAreaAttacker>(this), shell] {
            if (!self) engine::Destroy(shell);
        });
    // Bound to the attacker: a blast due after it is destroyed never comes.
    engine::Tween::InvokeLater(
        *this, std::max(duration - kBlastLead, 0.0f),
        [shellRef = engine::Ref<engine::SceneObject>(shell), targetPoint](ItemAreaAttacker& self) {
            // The shell is handed over as a Ref, since it may be gone when the blast is due; Blast
            // then works from the target point alone.
            self.Blast(shellRef, targetPoint);
        },
        true);
}

void ItemAreaAttacker::Blast(const engine::Ref<engine::SceneObject>& shell,
                             engine::Vector3 targetPoint) {
    if (engine::ParticleSystem* effect = particle.Get()) {
        effect->transform().SetPosition(targetPoint);
        effect->Play();
    }
    SoundManager* sound = _soundManager.Get();
    if (sound && blastClip) sound->Play(blastClip, transform().position(), 1.0f, 1.0f);
    engine::SceneObject* body = shell.Get();
    // Read before the shell is destroyed below. The blast comes ahead of the end of the path, so
    // the indicator grows where the shell is then, while the damage stays centred on the target
    // point.
    const engine::Vector3 at = body ? body->transform().position() : targetPoint;
    const float radius = damageRadiusStat ? damageRadiusStat->CurrentValue() : 0.0f;
    if (engine::Transform* indicator = sphereIndicator.Get()) {
        lobbed_shell::GrowIndicator(*indicator, at, radius)
            .OnComplete([self = engine::Ref<ItemAreaAttacker>(this), targetPoint] {
                // The attacker may go while the indicator grows, and the explosion then does not
                // happen.
                if (ItemAreaAttacker* attacker = self.Get()) attacker->Explode(targetPoint);
            });
    } else {
        // Without an indicator there is no growth to wait for, so a timer of its own keeps a delay
        // between the blast effects and the damage.
        engine::Tween::InvokeLater(
            *this, lobbed_shell::kIndicatorGrowth,
            [targetPoint](ItemAreaAttacker& self) { self.Explode(targetPoint); });
    }
    if (body) engine::Destroy(body);
}

// The damage is read at the item's level when the blast lands.
void ItemAreaAttacker::Explode(engine::Vector3 targetPoint) {
    const ItemAttackerDataHolder* holder = _itemAttackerDataHolder.Get();
    const BagItemData* item = holder ? holder->BagItemData() : nullptr;
    ItemsCombatManager* manager = holder ? holder->ItemsCombatManager() : nullptr;
    float damage = 0.0f;
    // Without an item the stat is read at level 1, and without a damage stat the damage stays 0.
    if (damageStat) damage = damageStat->GetCraftedCurrentValue(item ? item->itemLevel : 1);
    if (manager) damage = manager->GetDamageRevised(damage);
    // Built once and shared by every victim, so all of them take the same damage from the same
    // item type.
    const ItemDamageSource source{item ? item->itemType : nullptr,
                                  engine::Ref<ItemsCombatManager>(manager)};
    // Read again rather than passed on from Blast, so a radius that changes while the indicator
    // grows counts for the damage.
    const float radius = damageRadiusStat ? damageRadiusStat->CurrentValue() : 0.0f;
    lobbed_shell::Blast(targetPoint, radius, _blastColliders, [&](Damageable& victim) {
        source.Hit(victim, damage, nullptr, teamData, nullptr, {}, false);
    });
    // Hidden only after the damage is dealt, so the area stays marked until then.
    if (engine::Transform* indicator = sphereIndicator.Get())
        indicator->sceneObject().SetActive(false);
}
