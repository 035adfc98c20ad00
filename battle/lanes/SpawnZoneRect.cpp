/*
 * Picks a spawn offset inside a box and remembers it, so that the next random pick can try to land
 * away from it. Offsets from the centre are compared, not world points, so moving the zone does
 * not upset the spacing. A unit whose data sets focusedUnit gets the centre whatever was drawn.
 */
#include "battle/lanes/SpawnZoneRect.hpp"

#include "battle/units/UnitData.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace {
constexpr int kMaxDraws = 10;
}

engine::Vector3 SpawnZoneRect::GetSpawnPosition(const UnitData* unitData, bool randomPosition) {
    engine::Vector3 offset;
    if (randomPosition) {
        const engine::Vector3 half = size * 0.5f;
        // Only the x extent sets the spacing: a box 4 wide asks for a distance of 2.
        const float minDistance = size.x / 2.0f;
        for (int draw = 1; draw <= kMaxDraws; ++draw) {
            offset.x = engine::Random::Range(-half.x, half.x);
            offset.y = engine::Random::Range(-half.y, half.y);
            offset.z = engine::Random::Range(-half.z, half.z);
            // The last draw is taken however close it lands.
            if (engine::Vector3::Distance(offset, _lastSpawnPosition) >= minDistance) break;
        }
    }
    // A call without randomPosition stores a zero offset, so the next random point tries to keep
    // away from the centre.
    _lastSpawnPosition = offset;
    const engine::Vector3 centre = transform().position();
    if (unitData && unitData->focusedUnit) return centre;
    return centre + offset;
}
