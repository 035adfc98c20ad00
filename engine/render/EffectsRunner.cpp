/*
 * Enrols itself for FramePhase::Tweens, then on that phase steps particle systems before trails
 * and compacts both lists only after both passes have finished.
 */
#include "engine/render/EffectsRunner.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

EffectsRunner::EffectsRunner(Application& app) {
    app.AddPhaseHandler(FramePhase::Tweens, *this);
}

void EffectsRunner::Step(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    _systems.Each([](ParticleSystem& system) { system.Step(); });
    _trails.Each([](TrailRenderer& trail) { trail.Step(); });
    _systems.Compact();
    _trails.Compact();
}

}  // namespace engine
