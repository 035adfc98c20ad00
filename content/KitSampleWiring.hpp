#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/props/IEffector.hpp"

class CollectibleSpreader;
class CutePuppetController;
class RadiusScaleController;
class ResourceTriggerSink;
class ResourceTriggerTimed;
class TriggeredUpgradeable;

// The sample course's own wiring between the kit's pieces, what an editor's event lists would
// hold: a tree that throws pickups, a paid sink that goes, a sensor that grows, a shy puppet.

// Each time its zone fills, throws `baseThrow` pickups plus one per level the mill has gained,
// and switches each pickup on as it lands.
class TreeThrow : public engine::Component {
public:
    ResourceTriggerTimed* tree = nullptr;
    CollectibleSpreader* spreader = nullptr;
    TriggeredUpgradeable* mill = nullptr;
    const ResourceData* resource = nullptr;
    int baseThrow = 2;
    // The spreader's flight.
    float landingSeconds = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    int ThrowSize() const;

private:
    void Throw();

    engine::ScopedConnections _subscriptions;
};

// A sink found paid in the save is put away, as a paid one is when its payment ends.
class HidePaidSink : public engine::Component {
public:
    ResourceTriggerSink* sink = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnections _subscriptions;
};

// Grows the character's sensor and its circle from nothing when the course starts.
class GrowSensorOnStart : public engine::Component {
public:
    RadiusScaleController* controller = nullptr;

    void OnStart() override;
};

// A puppet that hops away from the sensor when it comes near and idles again once it has gone.
class ShyPuppet : public engine::Component, public IEffector {
public:
    CutePuppetController* puppet = nullptr;
    float fleeDistance = 3.0f;
    // How far from its idle area's centre it may flee, along x and along z.
    float reach = 3.0f;

    void OnEnterSensor(SensorTrigger& sensor) override;
    void OnExitSensor(SensorTrigger& sensor) override;
};
