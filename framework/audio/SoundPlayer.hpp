#pragma once

#include <functional>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/MemoryPool.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"

// One pooled sound object: plays a clip once and reports when it is over.
//
// Each start gives exactly one completion: starting again ends the wait of the earlier start
// (whose completion is dropped) and clears a stop left over from it, so a stale stop never ends
// the next use, and the owner's pool gets the player back once.
class SoundPlayer : public engine::Component {
public:
    using Pool = engine::MemoryPool<SoundPlayer>;

    engine::Ref<engine::AudioSource> source;

    // Moves the source to startPos, plays the clip and calls onComplete (if given) once it has
    // ended or was stopped.
    virtual void Initialization(const engine::AudioClip* clip, const engine::Vector3& startPos,
                                float volume, float pitch, std::function<void()> onComplete);
    void ForceStop();

    void OnDisable() override;

private:
    engine::Routine WaitForEnd(std::function<void()> onComplete);

    engine::RoutineHandle _waitRoutine;
    bool _isForceStopped = false;
};
