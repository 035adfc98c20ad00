#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class EffectsRunner;

// What Stop does with the particles still alive.
enum class ParticleStop { KeepParticles, ClearParticles };
// What happens to the object once the system has stopped.
enum class ParticleEndAction { None, Deactivate, Destroy };

// A particle effect's state: whether it plays and emits, where it is in its cycle, and how many
// particles are alive. Particles are counted, not simulated one by one: each lives exactly
// main.startLifetime seconds of the system's clock.
//
// Timing (stepped by EffectsRunner at FramePhase::Tweens, deterministic):
// - The clock is the frame's scaled time (unscaled with main.useUnscaledTime) times
//   main.simulationSpeed; a time scale of 0 holds everything.
// - A system started during frame N first moves at frame N+1: it waits main.startDelay seconds,
//   then runs its cycle of main.duration seconds, emitting emission.rateOverTime particles per
//   second plus emission.rateOverDistance per unit its object moved (fractions carry over; new
//   particles appear at the end of the step). A looping system starts the next cycle at once; a
//   non-looping one stops emitting when the cycle ends.
// - Particles age from the frame after they appear and go once their age reaches their
//   lifetime. A system that no longer emits is still playing while particles are alive; the step
//   at which the last one goes stops it. So a non-looping system emitting to the end of its cycle
//   stops main.duration + main.startLifetime seconds after it started (plus the delay).
// - On stopping (by itself or through Stop) it raises OnStopped, then applies main.endAction.
// - Operations "with children" act on this system and every system on active objects below it,
//   this one first. Enabling plays it when main.playOnEnable is set; disabling stops it and
//   clears it without notice.
class ParticleSystem : public Component {
public:
    struct MainSettings {
        float duration = 5.0f;
        bool looping = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float simulationSpeed = 1.0f;
        bool playOnEnable = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        ParticleEndAction endAction = ParticleEndAction::None;
    };
    struct EmissionSettings {
        bool enabled = true;
        float rateOverTime = 10.0f;
        float rateOverDistance = 0.0f;
    };

    MainSettings main;
    EmissionSettings emission;
    Event<> OnStopped;

    // Starts a new cycle (keeping live particles) unless it is already emitting; resumes a paused
    // system. Ignored (debug log) while the object is inactive or the component disabled.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop stop = ParticleStop::KeepParticles);
    void Pause(bool withChildren = true);
    // Removes every live particle; a system that no longer emits stops at its next step.
    void Clear(bool withChildren = true);
    // Adds count particles at once (up to main.maxParticles); a stopped system plays, without
    // emitting, until they are gone.
    void Emit(int count);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    // Seconds into the current cycle, after the start delay.
    float time() const { return static_cast<float>(_time); }
    int particleCount() const { return _alive; }
    // Particles made since the component was made: by emission and by Emit, and by Emit alone.
    std::int64_t totalEmitted() const { return _totalEmitted; }
    std::int64_t emittedByCalls() const { return _emittedByCalls; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsRunner;

    enum class State { Stopped, Playing, Paused };
    struct Batch {
        double age;
        int count;
        std::int64_t bornFrame;
    };

    using Operation = void (ParticleSystem::*)();
    void ForHierarchy(bool withChildren, Operation operation);
    void PlaySelf();
    void StopKeepSelf();
    void StopClearSelf();
    void PauseSelf();
    void ClearSelf();

    void Step();
    void Emitting(double dt);
    void Spawn(std::int64_t count);
    void DropParticles();
    void EnterStopped(bool notify);

    State _state = State::Stopped;
    bool _emitting = false;
    double _time = 0.0;
    double _delayLeft = 0.0;
    double _carry = 0.0;
    std::int64_t _playFrame = -1;
    Vector3 _lastPosition;
    std::vector<Batch> _batches;  // oldest first
    std::size_t _head = 0;        // batches before it are gone
    int _alive = 0;
    std::int64_t _totalEmitted = 0;
    std::int64_t _emittedByCalls = 0;
    EffectsRunner* _runner = nullptr;
};

}  // namespace engine
