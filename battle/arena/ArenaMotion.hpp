#pragma once

#include "engine/anim/AnimationClip.hpp"

class Stat;

namespace engine {
class AnimationStatePlayer;
}

// What the arena movers share: their move clip and its speed, and the speed stat's value.
namespace arena_motion {

// The stat's current value; 0 without a stat.
float StatValue(const Stat* stat);

// Plays the move clip with that fade and returns the speed it plays at, which becomes the
// mover's base animation speed; `current` when there is no player or no clip.
float PlayMoveClip(engine::AnimationStatePlayer* player, const engine::ClipCue& moveClip,
                   float fadeDuration, float current);

// Sets the current clip's speed to `speed` (not below 0) when it differs; nothing without a
// current clip.
void SetCurrentClipSpeed(engine::AnimationStatePlayer* player, float speed);

// Stops the move clip, when there is a player.
void StopMoveClip(engine::AnimationStatePlayer* player, const engine::ClipCue& moveClip);

}  // namespace arena_motion
