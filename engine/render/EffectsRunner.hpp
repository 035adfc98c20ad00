#pragma once

#include "engine/core/Application.hpp"
#include "engine/core/EnrolledList.hpp"

namespace engine {

class ParticleSystem;
class TrailRenderer;

// Steps every enabled particle system, then every enabled trail, at FramePhase::Tweens (after the
// per-frame updates and routines, before the late updates, so late updates see this frame's
// effects). Each kind goes in the order its components were enabled. Made on first use; the
// components register themselves while enabled.
//
// Components enabled during a step wait for the next frame; one disabled during a step is not
// stepped again. The lists keep their storage, so a frame allocates nothing once warm.
class EffectsRunner final : public FrameSystem {
public:
    explicit EffectsRunner(Application& app);
    EffectsRunner(const EffectsRunner&) = delete;
    EffectsRunner& operator=(const EffectsRunner&) = delete;

    void Step(FramePhase phase) override;

    void Add(ParticleSystem& system) { _systems.Add(&system); }
    void Remove(ParticleSystem& system) { _systems.Remove(&system); }
    void Add(TrailRenderer& trail) { _trails.Add(&trail); }
    void Remove(TrailRenderer& trail) { _trails.Remove(&trail); }

    int particleSystemCount() const { return _systems.Count(); }
    int trailCount() const { return _trails.Count(); }

private:
    EnrolledList<ParticleSystem> _systems;
    EnrolledList<TrailRenderer> _trails;
};

}  // namespace engine
