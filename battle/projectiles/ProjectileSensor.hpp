#pragma once

#include <cstdint>
#include <functional>

#include "battle/projectiles/ProjectileBase.hpp"
#include "engine/physics/ContactListener.hpp"

// A trigger bullet: it hits the first enemy its trigger touches, passing through allies, and
// expires without effects after its life time. The bullets of bullet-pattern emitters are these
// too; they go back to their emitter's pool instead of being destroyed.
class ProjectileSensor : public ProjectileBase, public engine::ContactListener {
public:
    float projectileLifeTime = 10.0f;
    const AoeDamageEffect* aoeDamageEffect = nullptr;
    const engine::ObjectTemplate* explosionVFX = nullptr;
    // Set by the emitter whose pool the bullet belongs to; empty for a bullet of a template.
    std::function<void(ProjectileSensor&)> releaseToPool;

    void OnInitialized() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Ends the bullet once; excludeEffect leaves out the area effect and the explosion.
    virtual void OnHit(bool excludeEffect);
    void OnDisable() override;

    bool IsInitialized() const { return _isInitialized; }

protected:
    bool _isInitialized = false;

private:
    // The life counts from the frame after the launch. A clock, not a routine, so a pooled
    // bullet's reuse allocates nothing.
    std::int64_t _launchFrame = 0;
    double _lifeStart = 0.0;
    bool _lifeStarted = false;
};
