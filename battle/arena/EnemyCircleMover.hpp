#pragma once

#include "battle/units/EnemyMoverBase.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

class PlayerCombat;
class WaveSpawner;

namespace engine {
class AnimationStatePlayer;
}

// An arena mover that walks straight at the player, or circles it, until it stands within the
// stop radius (the spawn zone's stopping distance plus stopOffset, measured in 3D); it raises
// the attack-position flag while it stands there and turns to face the player.
class EnemyCircleMover : public EnemyMoverBase {
public:
    // Movers update before the enemy's attacker and booster.
    static constexpr int kExecutionOrder = -30;
    static constexpr float SpeedMultiplierConstant = 1.5f;

    // Editor-set.
    engine::ClipCue moveClip;
    float stopOffset = 0.0f;
    float moveSpeed = 1.0f;
    // Circle the player at the distance it has instead of closing in.
    bool orbitBeforeApproach = false;
    float orbitSpeed = 1.0f;
    float convergeSpeedMultiplier = 0.5f;

    const engine::ClipCue& MoveClip() const { return moveClip; }
    engine::Vector3 OrbitDirection() const { return _orbitDirection; }
    float DistanceToPlayer() const { return _distanceToPlayer; }
    // The spawn zone's stopping distance plus stopOffset.
    float StopRadius() const;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;

    void SetCurrentAnimationSpeed() override;
    void ResumeMovement(float fadeDuration) override;

protected:
    // Steps the position by one frame at `speed` along (or around) the unit direction n.
    virtual void Move(float speed, engine::Vector3 n);

private:
    // Turns to face along n.
    void Face(engine::Vector3 n);

    engine::Ref<PlayerCombat> _playerCombat;
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<engine::AnimationStatePlayer> _animator;
    engine::Vector3 _orbitDirection = engine::Vector3::right();
    float _distanceToPlayer = 0.0f;
    // The last direction faced and the rotation that gave.
    bool _faced = false;
    engine::Vector3 _facing;
    engine::Quaternion _facingRotation;
};
