#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "kit/props/IEffector.hpp"

// A sphere that tells the effectors it reaches when they come in and when they go.
class SensorTrigger : public engine::Component, public engine::ContactListener {
public:
    engine::Event<IEffector*> onEffectorEnter;
    engine::Event<IEffector*> onEffectorExit;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    int ActiveEffectorsCount() const { return static_cast<int>(_activeEffectors.size()); }
    float GetCurrentRadius() const;

private:
    static IEffector* EffectorOf(engine::Collider& other);

    engine::SphereCollider* _sphereCollider = nullptr;
    // Few at a time: a flat list beats a hashed set here.
    std::vector<IEffector*> _activeEffectors;
};
