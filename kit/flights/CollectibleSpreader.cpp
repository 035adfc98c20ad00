/*
 * Launches pickups from one point, each along its own arc. SpitOutCollectible asks the virtual
 * GetOutputPoint for a landing place, spawns the object at the source, then hands a spin and a
 * path to the tween library, so the flights play on after the call returns.
 */
#include "kit/flights/CollectibleSpreader.hpp"

#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

void CollectibleSpreader::SpitOutCollectible(int amount, engine::Vector3 from,
                                             const ResourceData* resource) {
    if (amount <= 0 || !resource || !resource->unitCollectibleObject) return;
    for (int i = 0; i < amount; ++i) {
        const engine::Vector3 point = GetOutputPoint(from);
        engine::SceneObject* pickup =
            engine::Spawn(*resource->unitCollectibleObject, from, engine::Quaternion{}, parent);
        // A failed spawn costs only that pickup; the loop goes on with the rest.
        if (!pickup) continue;
        // The arc's peak sits over the halfway point, raised 1.8 to 2.0 and shifted sideways by up
        // to 0.5.
        const engine::Vector3 middle =
            (from + point) * 0.5f + engine::Vector3{engine::Random::Range(-0.5f, 0.5f),
                                                    engine::Random::Range(1.8f, 2.0f), 0.0f};
        engine::Transform& t = pickup->transform();
        t.SetEulerAngles({engine::Random::Range(-180.0f, 180.0f),
                          engine::Random::Range(-180.0f, 180.0f),
                          engine::Random::Range(-180.0f, 180.0f)});
        engine::Tween::LocalRotate(t, {20.0f, 0.0f, 0.0f}, 1.0f);
        engine::Tween::Path(t, std::vector<engine::Vector3>{middle, point}, 1.0f);
    }
}

// Takes a random point in the disc of the given radius, then pushes it 1 to 2 units further out,
// at the source's height. A point drawn 0.6 away and pushed by 1.5 lands 2.1 away.
engine::Vector3 CollectibleSpreader::GetOutputPoint(engine::Vector3 source) {
    const engine::Vector2 c = engine::Random::PointInUnitDisc() * radius;
    const engine::Vector3 p{source.x + c.x, source.y, source.z + c.y};
    const engine::Vector3 towards = p - source;
    const float distance = towards.Magnitude();
    // A draw on the centre has no direction, so it gets a zero push instead of a division by
    // nearly zero.
    const engine::Vector3 d = distance > 1e-5f ? towards / distance : engine::Vector3::zero();
    return p + d * engine::Random::Range(1.0f, 2.0f);
}
