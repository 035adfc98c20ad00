#pragma once

#include <vector>

#include "battle/lanes/SpawnZoneBase.hpp"
#include "engine/math/Color.hpp"

// A circle in the world's horizontal plane around the zone's position, optionally limited to
// arcs: a 2D offset (a, b) lands at (a, 0, b) from the centre.
class SpawnZoneCircle : public SpawnZoneBase {
public:
    // Angles in degrees.
    struct SpawnArc {
        float startAngle = 0.0f;
        float arcAngle = 90.0f;
    };

    float spawnRadius = 0.0f;
    // Returned as the stopping distance.
    float attackRadius = 0.0f;
    // Spawn on the rim instead of inside.
    bool spawnOnEdge = false;
    // Editor drawing only.
    engine::Color spawnGizmoColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color attackGizmoColor = engine::Color::red();
    bool useArcLimits = false;
    std::vector<SpawnArc> spawnArcs;

    // unitData is not used.
    engine::Vector3 GetSpawnPosition(const UnitData* unitData, bool randomPosition) override;
    float GetStoppingDistance() const override { return attackRadius; }
};
