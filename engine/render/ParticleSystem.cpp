/*
 * Simulates particles as counted batches, without individual positions, and runs each system
 * through stopped, playing and paused states. Enabling registers it with EffectsRunner, whose Step
 * call ages batches, emits new particles, drops expired ones and ends the system once emission is
 * over and nothing is alive. The public controls run a self operation on this system and
 * optionally on its children. Each full stop goes through EnterStopped, which resets state before
 * it raises OnStopped.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/EffectsRunner.hpp"

namespace engine {

namespace {

// Times this close to a limit count as reached, so float frame steps never leave a sliver frame.
constexpr double kTimeTolerance = 1e-5;
// Emission fractions this close to a whole particle make it.
constexpr double kCountTolerance = 1e-4;

// Negative, NaN and infinite settings all count as 0.
double NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? static_cast<double>(value) : 0.0;
}

}  // namespace

void ParticleSystem::OnEnable() {
    _runner = &Application::Current().GetSystem<EffectsRunner>();
    _runner->Add(*this);
    if (main.playOnEnable) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Disabling stops without raising OnStopped or running the end action.
    EnterStopped(false);
    if (_runner) _runner->Remove(*this);
    _runner = nullptr;
}

void ParticleSystem::Play(bool withChildren) {
    ForHierarchy(withChildren, &ParticleSystem::PlaySelf);
}

void ParticleSystem::Stop(bool withChildren, ParticleStop stop) {
    ForHierarchy(withChildren, stop == ParticleStop::ClearParticles
                                   ? &ParticleSystem::StopClearSelf
                                   : &ParticleSystem::StopKeepSelf);
}

void ParticleSystem::Pause(bool withChildren) {
    ForHierarchy(withChildren, &ParticleSystem::PauseSelf);
}

void ParticleSystem::Clear(bool withChildren) {
    ForHierarchy(withChildren, &ParticleSystem::ClearSelf);
}

void ParticleSystem::ForHierarchy(bool withChildren, Operation operation) {
    (this->*operation)();
    if (!withChildren) return;
    // One list per nesting level (a handler of OnStopped may start another pass); a deque keeps
    // the lists in place and their storage is reused, so a pass allocates nothing once warm.
    static std::deque<std::vector<ParticleSystem*>> lists;
    static std::size_t depth = 0;
    if (lists.size() <= depth) lists.emplace_back();
    // The reference survives deeper passes, since adding to the end of a deque moves no element.
    std::vector<ParticleSystem*>& systems = lists[depth];
    systems.clear();
    sceneObject().GetComponentsInChildren<ParticleSystem>(systems);
    // Raised before the calls, so a pass started by a handler fills the next list and not this
    // one.
    ++depth;
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (systems[i] != this) (systems[i]->*operation)();
    --depth;
    systems.clear();
}

void ParticleSystem::PlaySelf() {
    if (!enabledInHierarchy()) {
        Log::Debug("Particle system on '" + name() + "' is inactive; Play ignored.");
        return;
    }
    if (_state == State::Playing && _emitting) return;
    if (_state == State::Paused && _emitting) {
        _state = State::Playing;
        return;
    }
    // A system that was stopping or only held Emit's particles starts a new cycle; its live
    // particles stay.
    _state = State::Playing;
    _emitting = true;
    _time = 0.0;
    _delayLeft = NonNegative(main.startDelay);
    _carry = 0.0;
    _playFrame = Time::frameCount();
    _lastPosition = transform().position();
}

void ParticleSystem::StopKeepSelf() {
    if (_state == State::Stopped) return;
    _emitting = false;
    if (_alive == 0) EnterStopped(true);
}

void ParticleSystem::StopClearSelf() {
    if (_state == State::Stopped) return;
    EnterStopped(true);
}

void ParticleSystem::PauseSelf() {
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::ClearSelf() {
    DropParticles();
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Log::Warning("Particle system on '" + name() + "': cannot emit " + std::to_string(count) +
                     " particles.");
        return;
    }
    if (count == 0) return;
    if (!enabledInHierarchy()) {
        Log::Debug("Particle system on '" + name() + "' is inactive; Emit ignored.");
        return;
    }
    if (_state == State::Stopped) {
        _state = State::Playing;
        // Playing without emitting lets Step age these particles and then stop the system.
        _emitting = false;
        _time = 0.0;
    }
    const int before = _alive;
    Spawn(count);
    // Counts what Spawn really made, which maxParticles may have cut short.
    _emittedByCalls += _alive - before;
}

void ParticleSystem::Spawn(std::int64_t count) {
    // Negative when maxParticles was lowered below the live count; nothing is made then, and
    // nothing is removed.
    const std::int64_t room = static_cast<std::int64_t>(std::max(main.maxParticles, 0)) - _alive;
    const int made = static_cast<int>(std::min(count, room));
    if (made <= 0) return;
    const std::int64_t frame = Time::frameCount();
    // Particles born in the same frame share a batch. The _head test comes first, since back()
    // needs a nonempty list.
    if (_head < _batches.size() && _batches.back().bornFrame == frame && _batches.back().age == 0.0)
        _batches.back().count += made;
    else
        _batches.push_back({0.0, made, frame});
    _alive += made;
    _totalEmitted += made;
}

void ParticleSystem::DropParticles() {
    _batches.clear();
    _head = 0;
    _alive = 0;
}

void ParticleSystem::Step() {
    if (_state != State::Playing) return;
    const std::int64_t frame = Time::frameCount();
    const float clock = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const double dt = static_cast<double>(clock) * NonNegative(main.simulationSpeed);

    // Particles born this frame, for example by Emit, start ageing next frame.
    for (std::size_t i = _head; i < _batches.size(); ++i)
        if (_batches[i].bornFrame != frame) _batches[i].age += dt;

    // Emission begins the frame after Play. It runs before expiry, so particles about to expire
    // still take up room.
    if (_emitting && _playFrame != frame) Emitting(dt);

    const double lifetime = NonNegative(main.startLifetime) - kTimeTolerance;
    // Batches are in birth order, so the oldest is at _head and the loop can stop at the first
    // young one.
    while (_head < _batches.size() && _batches[_head].age >= lifetime) {
        _alive -= _batches[_head].count;
        ++_head;
    }
    // Erasing waits until half the list is spent, so not every expiry shifts it: 2 of 5 waits, 3
    // of 5 erases.
    if (_head > 0 && _head * 2 >= _batches.size()) {
        _batches.erase(_batches.begin(), _batches.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }

    if (!_emitting && _alive == 0) EnterStopped(true);
}

void ParticleSystem::Emitting(double dt) {
    const Vector3 position = transform().position();
    const double moved = Vector3::Distance(position, _lastPosition);
    // Updated before the delay can return, so movement while waiting isn't emitted later.
    _lastPosition = position;

    double emitting = dt;
    if (_delayLeft > 0.0) {
        if (emitting < _delayLeft - kTimeTolerance) {
            _delayLeft -= emitting;
            return;
        }
        // Only time past the delay emits: 0.01 left and a 0.02 step leave 0.01.
        emitting = std::max(emitting - _delayLeft, 0.0);
        _delayLeft = 0.0;
    }

    const double duration = NonNegative(main.duration);
    bool cycleEnded = false;
    if (!main.looping) {
        const double left = duration - _time;
        if (emitting >= left - kTimeTolerance) {
            // The last step emits only up to the duration: at 0.98 of 1, a 0.05 step counts as
            // 0.02.
            emitting = std::max(left, 0.0);
            _time = duration;
            cycleEnded = true;
        } else {
            _time += emitting;
        }
    } else if (duration > 0.0) {
        _time = std::fmod(_time + emitting, duration);
        if (_time > duration - kTimeTolerance) _time = 0.0;
    }

    if (emission.enabled) {
        // Fractions carry over: rate 10 with 0.04 steps builds 0.4, 0.8, 1.2, then spawns 1 and
        // keeps 0.2.
        _carry += NonNegative(emission.rateOverTime) * emitting +
                  NonNegative(emission.rateOverDistance) * moved;
        const double whole = std::floor(_carry + kCountTolerance);
        if (whole >= 1.0) {
            // The whole count is spent even if maxParticles leaves no room, so no backlog builds
            // up.
            _carry -= whole;
            constexpr double kMost = static_cast<double>(std::numeric_limits<int>::max());
            Spawn(static_cast<std::int64_t>(std::min(whole, kMost)));
        }
    }
    if (cycleEnded) _emitting = false;
}

void ParticleSystem::EnterStopped(bool notify) {
    const bool wasStopped = _state == State::Stopped;
    // Everything is reset before OnStopped, so a Play call from a handler isn't undone.
    _state = State::Stopped;
    _emitting = false;
    _time = 0.0;
    _delayLeft = 0.0;
    _carry = 0.0;
    DropParticles();
    if (!notify || wasStopped) return;
    OnStopped.Raise();
    // A handler may have started it again.
    if (_state != State::Stopped) return;
    switch (main.endAction) {
        case ParticleEndAction::None:
            break;
        case ParticleEndAction::Deactivate:
            sceneObject().SetActive(false);
            break;
        case ParticleEndAction::Destroy:
            Destroy(&sceneObject());
            break;
    }
}

}  // namespace engine
