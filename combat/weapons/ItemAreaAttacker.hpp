#pragma once

#include "combat/AttackerBase.hpp"
#include "combat/weapons/LobbedShell.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

class ItemAttackerDataHolder;
class PlayerCombat;
class SoundManager;
class Stat;

// The item weapon that lobs a shell at the target its item type's picker chooses among the
// damageables in range. The blast comes on unscaled time, 0.2 s before the shell would land (so
// it goes on while the game is paused): the particle plays at the target point, the shell goes
// and the indicator grows; once it is grown, everything in the sphere that can be damaged takes
// the item's damage at its level, booked to the item type.
class ItemAreaAttacker : public AttackerBase {
public:
    // Editor-set.
    const Stat* damageStat = nullptr;
    float duration = 0.5f;
    engine::Ref<engine::Transform> sphereIndicator;
    const Stat* damageRadiusStat = nullptr;
    const Stat* rangeStat = nullptr;
    const engine::AudioClip* blastClip = nullptr;
    // The item weapon's template, used only as the visual shell.
    const engine::ObjectTemplate* weaponPrefab = nullptr;
    // Moved to the target point and played at each blast.
    engine::Ref<engine::ParticleSystem> particle;

    // How long before the end of its path the shell blasts.
    static constexpr float kBlastLead = 0.2f;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    bool CanAttack();
    void Attack() override;

private:
    void Blast(const engine::Ref<engine::SceneObject>& shell, engine::Vector3 targetPoint);
    void Explode(engine::Vector3 targetPoint);

    engine::Ref<PlayerCombat> _playerCombat;
    engine::Ref<ItemAttackerDataHolder> _itemAttackerDataHolder;
    engine::Ref<SoundManager> _soundManager;
    DamageableList _picked;
    lobbed_shell::BlastBuffer _blastColliders{};
};
