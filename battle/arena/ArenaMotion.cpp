/*
 * Small helpers that read a stat and play, pace or stop a move clip, each accepting a null pointer
 * so that movers can call them without checks of their own.
 */
#include "battle/arena/ArenaMotion.hpp"

#include <algorithm>

#include "engine/anim/AnimationStatePlayer.hpp"
#include "framework/stats/Stat.hpp"

namespace arena_motion {

float StatValue(const Stat* stat) {
    return stat ? stat->CurrentValue() : 0.0f;
}

float PlayMoveClip(engine::AnimationStatePlayer* player, const engine::ClipCue& moveClip,
                   float fadeDuration, float current) {
    if (!player || !moveClip.clip) return current;
    // The fade is changed on a copy, so the caller's cue keeps its own.
    engine::ClipCue cue = moveClip;
    cue.fadeDuration = fadeDuration;
    const engine::ClipState* state = player->Play(cue);
    return state ? state->speed : current;
}

void SetCurrentClipSpeed(engine::AnimationStatePlayer* player, float speed) {
    if (!player) return;
    engine::ClipState* state = player->currentState();
    // A speed of -0.5 is stored as 0, so a clip is held rather than played backwards.
    if (state && state->speed != speed) state->speed = std::max(speed, 0.0f);
}

void StopMoveClip(engine::AnimationStatePlayer* player, const engine::ClipCue& moveClip) {
    if (player && moveClip.clip) player->Stop(moveClip);
}

}  // namespace arena_motion
