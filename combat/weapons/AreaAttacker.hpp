#pragma once

#include "combat/AttackerBase.hpp"
#include "combat/weapons/LobbedShell.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class PlayerCombat;
class SoundManager;
class Stat;

// Lobs a shell along a high arc at the target its picker chooses among the damageables in range,
// and blasts a sphere where that target stood at the launch: the blast indicator grows there,
// and when it is grown everything in the sphere that can be damaged takes the damage.
class AreaAttacker : public AttackerBase {
public:
    // Editor-set.
    const Stat* damageStat = nullptr;
    // Seconds the shell takes along its path.
    float duration = 0.5f;
    // One indicator for every blast; a blast that starts while another grows moves it.
    engine::Ref<engine::Transform> sphereIndicator;
    const Stat* damageRadiusStat = nullptr;
    const Stat* rangeStat = nullptr;
    // The shell, visual only.
    const engine::ObjectTemplate* weaponPrefab = nullptr;
    const engine::AudioClip* blastClip = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnUpdate() override;
    // Gathers the damageables strictly within range; true when there is one.
    bool CanAttack();
    void Attack() override;

private:
    void ShellArrived(engine::SceneObject& shell, engine::Vector3 targetPoint);
    void Explode(engine::Vector3 targetPoint);

    engine::Ref<PlayerCombat> _playerCombat;
    engine::Ref<SoundManager> _soundManager;
    DamageableList _picked;
    lobbed_shell::BlastBuffer _blastColliders{};
    bool _reportedNoPicker = false;
};
