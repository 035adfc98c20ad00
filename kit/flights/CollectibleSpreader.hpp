#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/resources/ResourceData.hpp"

// Throws a resource's pickups out of a point on short arcs onto the ground around it.
class CollectibleSpreader : public engine::Component {
public:
    engine::Transform* parent = nullptr;
    float radius = 1.0f;

    void SpitOutCollectible(int amount, engine::Vector3 from, const ResourceData* resource);
    virtual engine::Vector3 GetOutputPoint(engine::Vector3 source);
};
