/*
 * Plays the pickup effect as one coroutine in two passes. The first pass spawns pickups one by one
 * and tosses each to a random landing point around the spawn position; after a pause, the second
 * sends the surviving ones to the counter registered for the resource. Handles to the pickups and
 * the counter carry over between the passes and are looked up again after each wait, since either
 * may be destroyed meanwhile.
 */
#include "framework/resources/ResourceCollectionManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/routine/Cancellation.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/animation/LookAtCam.hpp"

// The coroutine takes its arguments by value, so it has its own copies across the waits. Only the
// pointer to the resource is copied, so the resource itself must outlive the effect.
void ResourceCollectionManager::SpawnAndCollectResources(int amount, engine::Vector3 spawnPosition,
                                                         const ResourceData* resourceData) {
    engine::RunTask(Collect(amount, spawnPosition, resourceData));
}

// Corners 0 and 2 are diagonally opposite, so their mean is the centre: (1, 1) and (3, 5) give (2,
// 3).
engine::Vector3 ResourceCollectionManager::GetTargetPosition(engine::RectTransform& target) const {
    engine::Vector3 corners[4];
    target.GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

engine::Task ResourceCollectionManager::Collect(int amount, engine::Vector3 spawnPosition,
                                                const ResourceData* resourceData) {
    // The effect ends with its manager: everything below reads the manager's settings.
    const engine::CancellationToken token = engine::GetDestroyToken(*this);
    // Written out rather than std::clamp, which has no answer when the bounds are crossed.
    const int count = std::min(std::max(amount, minResources), maxResources);

    // The first entry for the resource wins; later duplicates are never reached.
    const auto found = std::find_if(
        resourceTargets.begin(), resourceTargets.end(),
        [resourceData](const ResourceTarget& t) { return t.resourceData == resourceData; });
    if (!resourceData || found == resourceTargets.end() || !found->target) {
        engine::Log::Error(std::string("No target found for resource type: ") +
                           (resourceData ? resourceData->name : std::string("null")));
        co_return;
    }
    // Copied out of the entry because the list may change during the waits below, which would
    // leave the iterator dangling.
    const engine::Ref<engine::RectTransform> target = found->target;
    if (!resourceData->unitPreviewObject) {
        engine::Log::Error("The resource " + resourceData->name + " has no pickup to show.");
        co_return;
    }

    std::vector<engine::Ref<engine::SceneObject>> pickups;
    // A negative maxResources makes count negative. Cast unchanged, it would become a huge size;
    // the loop below simply does not run.
    pickups.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* pickup = engine::Spawn(*resourceData->unitPreviewObject, spawnPosition,
                                                    engine::Quaternion::Identity());
        if (pickup) {
            pickup->AddComponent<TopDown::General::LookAtCam>();
            // Turning the forward vector about the up axis gives a horizontal direction, so the
            // landing point keeps the height of the spawn point.
            const float angle = engine::Random::Range(0.0f, 360.0f);
            const float radius = engine::Random::Range(spawnRadius.x, spawnRadius.y);
            const engine::Vector3 direction =
                engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) *
                engine::Vector3::forward();
            const engine::Vector3 landing = spawnPosition + direction * radius;
            engine::Transform& t = pickup->transform();
            // The pickup rises to fountainHeight above its landing point, then drops straight down
            // onto it. At the default 0.6 s rise the fall takes 0.42 s.
            engine::Tween::Sequence()
                .Append(engine::Tween::Move(t, landing + engine::Vector3::up() * fountainHeight,
                                            fountainDuration)
                            .SetEase(fountainEase))
                .Append(engine::Tween::Move(t, landing, 0.7f * fountainDuration)
                            .SetEase(engine::Ease::InQuad))
                .SetOwner(*pickup);
            pickups.emplace_back(pickup);
        }
        // This wait also follows the last launch, so it adds 0.05 s to the collection delay below.
        co_await engine::DelayUnscaled(0.05f, token);
    }

    // The delay is cut to whole milliseconds: 0.1239 s becomes 0.123 s.
    co_await engine::DelayUnscaled(std::trunc(collectionDelay * 1000.0f) / 1000.0f, token);

    for (const engine::Ref<engine::SceneObject>& ref : pickups) {
        engine::SceneObject* pickup = ref.Get();
        if (!pickup || pickup->IsPendingDestroy()) continue;
        engine::RectTransform* counter = target.Get();
        if (!counter) {
            // The counter is gone: nothing to fly to.
            engine::Destroy(pickup);
            continue;
        }
        const float flight = engine::Random::Range(collectionDuration.x, collectionDuration.y);
        engine::Transform& t = pickup->transform();
        // The swell takes a fifth of the flight time and comes before the move, so a flight of 0.5
        // s ends after 0.6 s. The counter's position is read once here; a counter that moves later
        // is not followed.
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(t, t.localScale() * 1.1f, 0.2f * flight)
                        .SetEase(engine::Ease::OutQuad))
            .Append(
                engine::Tween::Move(t, GetTargetPosition(*counter), flight).SetEase(collectionEase))
            .Join(engine::Tween::Scale(t, 2.0f, flight).SetEase(engine::Ease::InQuad))
            .SetOwner(*pickup)
            .OnComplete([ref] { engine::Destroy(ref.Get()); });
        co_await engine::DelayUnscaled(0.08f, token);
    }
}
