/*
 * Picks a spawn point around the zone: the centre itself, or a random angle and distance turned
 * into an offset. Arc limits apply when they are on and at least one arc exists; otherwise the
 * whole circle is used, its rim or its inside. No point is remembered between calls, so successive
 * ones may fall close together.
 */
#include "battle/lanes/SpawnZoneCircle.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

engine::Vector3 SpawnZoneCircle::GetSpawnPosition(const UnitData*, bool randomPosition) {
    const engine::Vector3 centre = transform().position();
    if (!randomPosition) return centre;

    float a = 0.0f;
    float b = 0.0f;
    if (useArcLimits && !spawnArcs.empty()) {
        // The dereference relies on the check above that the list is not empty.
        const SpawnArc& arc = *engine::Random::Element(spawnArcs);
        // A start of 90 with an arc of 90 draws angles from 90 to 180.
        const float theta =
            engine::Random::Range(arc.startAngle, arc.startAngle + arc.arcAngle) * kDegToRad;
        // Uniform in distance, not in area: arcs crowd toward their centre.
        const float distance = spawnOnEdge ? spawnRadius : engine::Random::Range(0.0f, spawnRadius);
        a = distance * std::cos(theta);
        b = distance * std::sin(theta);
    } else if (spawnOnEdge) {
        const float theta = engine::Random::Range(0.0f, 360.0f) * kDegToRad;
        a = spawnRadius * std::cos(theta);
        b = spawnRadius * std::sin(theta);
    } else {
        // Uniform over the disc's area.
        const float theta = engine::Random::Range(0.0f, 360.0f) * kDegToRad;
        // The root evens out the area: draws below 0.25 fall within half the radius, which holds a
        // quarter of the disc.
        const float distance = std::sqrt(engine::Random::Value()) * spawnRadius;
        a = distance * std::cos(theta);
        b = distance * std::sin(theta);
    }
    return centre + engine::Vector3{a, 0.0f, b};
}
