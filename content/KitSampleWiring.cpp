/*
 * Small reactions that join kit components through signals and sensor calls. Two of them subscribe
 * on enable and drop the subscription on disable: one throws pickups when the tree's trigger is
 * satisfied, the other hides a sink reported as previously satisfied. The puppet hops away from a
 * sensor on entry and goes back to idling on exit.
 */
#include "content/KitSampleWiring.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/flights/CollectibleSpreader.hpp"
#include "kit/props/CutePuppetController.hpp"
#include "kit/props/RadiusScaleController.hpp"
#include "kit/props/SensorTrigger.hpp"
#include "kit/zones/CollectResourceTrigger.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/ResourceTriggerTimed.hpp"

void TreeThrow::OnEnable() {
    // A held subscription means it is already connected; connecting again would throw twice per
    // trigger.
    if (!tree || !_subscriptions.empty()) return;
    _subscriptions += tree->OnTriggerSatisfied.Connect(this, &TreeThrow::Throw);
}

void TreeThrow::OnDisable() {
    _subscriptions.Clear();
}

int TreeThrow::ThrowSize() const {
    // Without a mill the bonus is 1: baseThrow 2 gives 3, and with a mill at level 3 it gives 5.
    return baseThrow + (mill ? mill->CurrentLevel() : 1);
}

void TreeThrow::Throw() {
    if (!spreader || !resource) return;
    engine::Transform* parent = spreader->parent;
    // Must be counted before the throw, since it is the index of the first new child.
    const int before = parent ? parent->childCount() : 0;
    spreader->SpitOutCollectible(ThrowSize(), tree->transform().position() - engine::Vector3::up(),
                                 resource);
    if (!parent) return;
    // The new pickups are the parent's last children.
    for (int i = before; i < parent->childCount(); ++i) {
        auto* pickup = parent->GetChild(i)->sceneObject().GetComponent<CollectResourceTrigger>();
        if (pickup)
            engine::Tween::InvokeLater(*pickup, landingSeconds, &CollectResourceTrigger::Activate);
    }
}

void HidePaidSink::OnEnable() {
    if (!sink || !_subscriptions.empty()) return;
    _subscriptions += sink->OnPreviouslySatisfied.Connect([this] { sink->Hide(); });
}

void HidePaidSink::OnDisable() {
    _subscriptions.Clear();
}

void GrowSensorOnStart::OnStart() {
    if (controller) controller->AnimateRadiusAndScale();
}

void ShyPuppet::OnEnterSensor(SensorTrigger& sensor) {
    if (!puppet) return;
    const engine::Vector3 at = puppet->transform().position();
    engine::Vector3 away = at - sensor.transform().position();
    away.y = 0.0f;
    const float distance = away.Magnitude();
    // Directly over the sensor there is no direction to normalise, so it flees along +x.
    away = distance > 1e-5f ? away / distance : engine::Vector3{1.0f, 0.0f, 0.0f};
    const engine::Vector3 centre = puppet->startPosition;
    engine::Vector3 to = at + away * fleeDistance;
    // Each axis is clamped alone, giving a square around the start: centre 0, reach 3 turns a
    // target of 4 into 3.
    to.x = std::clamp(to.x, centre.x - reach, centre.x + reach);
    to.z = std::clamp(to.z, centre.z - reach, centre.z + reach);
    to.y = centre.y;
    puppet->HopToDestination(to);
}

void ShyPuppet::OnExitSensor(SensorTrigger&) {
    if (puppet) puppet->StartIdleMovement();
}
