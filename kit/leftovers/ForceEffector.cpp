/*
 * Answers trigger contacts with a force on the other object's Rigidbody, provided it is on the
 * obstacles layer.
 */
#include "kit/leftovers/ForceEffector.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"

void ForceEffector::OnTriggerStay(engine::Collider& other) {
    if (!_active) return;
    // The value -2 marks a lookup not yet made; another negative result is kept, and every
    // collider is then turned away.
    if (_obstaclesLayer == -2) _obstaclesLayer = engine::Layers::NameToLayer(kObstaclesLayer);
    if (_obstaclesLayer < 0 || other.sceneObject().layer() != _obstaclesLayer) return;
    engine::Rigidbody* body = other.sceneObject().GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->AddForce(-transform().forward() * forcePerFrame);
}
