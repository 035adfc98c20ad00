/*
 * Turns collider contacts into enter and exit calls on effectors. A contact is resolved to an
 * effector, checked against the active list, and then reported first to the effector and then to
 * the event's listeners. Without a sphere collider, contacts are ignored and the radius is 0.
 */
#include "kit/props/SensorTrigger.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

void SensorTrigger::OnCreate() {
    _sphereCollider = GetComponent<engine::SphereCollider>();
    if (!_sphereCollider) {
        engine::Log::Error("Missing SphereCollider on " + sceneObject().name());
        return;
    }
    if (!_sphereCollider->isTrigger) {
        engine::Log::Warning("SphereCollider on " + sceneObject().name() +
                             " should be set as trigger");
        _sphereCollider->isTrigger = true;
    }
}

IEffector* SensorTrigger::EffectorOf(engine::Collider& other) {
    // IEffector is not a component type, so each component is cast in turn and the first match
    // wins.
    for (const auto& component : other.sceneObject().components())
        if (auto* effector = dynamic_cast<IEffector*>(component.get())) return effector;
    return nullptr;
}

void SensorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!_sphereCollider) return;
    IEffector* effector = EffectorOf(other);
    if (!effector || std::find(_activeEffectors.begin(), _activeEffectors.end(), effector) !=
                         _activeEffectors.end())
        return;
    // Listed before the calls, so handlers that read ActiveEffectorsCount already see this one
    // counted; on exit it is erased first for the same reason.
    _activeEffectors.push_back(effector);
    effector->OnEnterSensor(*this);
    onEffectorEnter.Raise(effector);
}

void SensorTrigger::OnTriggerExit(engine::Collider& other) {
    if (!_sphereCollider) return;
    IEffector* effector = EffectorOf(other);
    auto it = std::find(_activeEffectors.begin(), _activeEffectors.end(), effector);
    if (!effector || it == _activeEffectors.end()) return;
    _activeEffectors.erase(it);
    effector->OnExitSensor(*this);
    onEffectorExit.Raise(effector);
}

float SensorTrigger::GetCurrentRadius() const {
    // A collider radius of 0.5 at a local x scale of 7.8 gives 3.9.
    return _sphereCollider ? _sphereCollider->radius * transform().localScale().x : 0.0f;
}
