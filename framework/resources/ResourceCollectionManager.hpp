#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Task.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/ResourceData.hpp"

// The counter on screen that a resource's pickups fly to.
struct ResourceTarget {
    const ResourceData* resourceData = nullptr;
    engine::Ref<engine::RectTransform> target;
};

// A purely visual effect: pickups of a resource burst out of a point in a fountain and then fly
// to that resource's counter. It never touches the wallet; the caller grants the resource.
class ResourceCollectionManager : public engine::Component {
public:
    // Smallest and largest distance of a landing point from the spawn point.
    engine::Vector2 spawnRadius{0.5f, 2.0f};
    int minResources = 3;
    int maxResources = 8;
    float fountainHeight = 3.0f;
    // The rise, in seconds; the fall takes 0.7 of it.
    float fountainDuration = 0.6f;
    // Seconds between the last launch and the first flight.
    float collectionDelay = 0.2f;
    // The range of each flight's time, in seconds.
    engine::Vector2 collectionDuration{0.4f, 0.8f};
    std::vector<ResourceTarget> resourceTargets;
    engine::Ease fountainEase = engine::Ease::OutQuad;
    engine::Ease collectionEase = engine::Ease::InOutBack;

    // Starts the effect and returns at once; the effect runs on real time.
    void SpawnAndCollectResources(int amount, engine::Vector3 spawnPosition,
                                  const ResourceData* resourceData);
    // The centre of the rectangle in world space.
    engine::Vector3 GetTargetPosition(engine::RectTransform& target) const;

private:
    engine::Task Collect(int amount, engine::Vector3 spawnPosition,
                         const ResourceData* resourceData);
};
