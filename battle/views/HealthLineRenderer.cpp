/*
 * Sets a line's width from the base's normalised health. The full width is read from the line on
 * creation, and while the component is enabled each health or armour signal sets the width anew.
 */
#include "battle/views/HealthLineRenderer.hpp"

#include "combat/PlayerHealth.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/LineRenderer.hpp"

void HealthLineRenderer::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _playerHealth = resolver.Resolve<PlayerHealth>();
}

void HealthLineRenderer::OnCreate() {
    engine::Component::OnCreate();
    // Has to happen before UpdateHealthLine writes startWidth, or an already thinned width would
    // be taken as the full one.
    if (engine::LineRenderer* line = lineRenderer.Get()) maxWidth = line->startWidth;
}

void HealthLineRenderer::OnEnable() {
    engine::Component::OnEnable();
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    _subscriptions +=
        health->OnArmorOrHealthUpdated.Connect(this, &HealthLineRenderer::UpdateHealthLine);
    // Catches up with changes made while no subscription was held.
    UpdateHealthLine();
}

void HealthLineRenderer::OnDisable() {
    _subscriptions.Clear();
    engine::Component::OnDisable();
}

void HealthLineRenderer::UpdateHealthLine() {
    PlayerHealth* health = _playerHealth.Get();
    engine::LineRenderer* line = lineRenderer.Get();
    if (!health || !line) return;
    const float width = health->CurrentNormalizedHealth() * maxWidth;
    line->startWidth = width;
    line->endWidth = width;
}
