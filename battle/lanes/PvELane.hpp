#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class CombatUnit;
class SpawnZoneBase;
class SpawnZoneRect;

namespace engine {
class Image;
class SceneObject;
class Sprite;
class TextLabel;
}  // namespace engine

// One lane of the battle: where enemies enter and friendly units arrive, the units walking on
// it, and the warning that tells the player how likely enemies are to come down it.
class PvELane : public engine::Component {
public:
    engine::Ref<SpawnZoneBase> spawnZoneEnemy;
    engine::Ref<SpawnZoneBase> spawnZonePlayer;
    // Width used when the zone asked for is not a box.
    float laneWidth = 1.0f;
    // Runs along the world x axis; otherwise along y.
    bool isHorizontalLane = false;
    engine::Ref<engine::SceneObject> EnemyWarningView;
    engine::Ref<engine::SceneObject> EnemyWarningHolder;
    engine::Ref<engine::Image> EnemyWarningIcon;
    // Not written here.
    engine::Ref<engine::TextLabel> EnemyProbabilityText;
    engine::Ref<engine::Image> shadowImage;
    // Units on the lane, friendly and enemy alike; changed only through AddUnit and RemoveUnit.
    std::vector<engine::Ref<CombatUnit>> units;
    // Copied from the lane manager when the manager is created.
    bool refreshLockedTargetOnLaneSwitch = false;
    // The two zones when they are boxes; noted when the scene starts.
    engine::Ref<SpawnZoneRect> spawnZoneRectPlayer;
    engine::Ref<SpawnZoneRect> spawnZoneRectEnemy;

    void OnCreate() override;
    void OnStart() override;

    const std::vector<engine::Ref<CombatUnit>>& Units() const { return units; }
    bool IsHorizontalLane() const { return isHorizontalLane; }

    // Ignores null and units already listed.
    void AddUnit(CombatUnit* unit);
    // Ignores null and units not listed.
    void RemoveUnit(CombatUnit* unit);
    bool Contains(const CombatUnit* unit) const;
    SpawnZoneBase* GetSpawnZone(bool isPlayerUnit) const;
    // Across the lane as seen from that side: a box zone's size across the lane, else
    // laneWidth.
    float LaneWidth(bool isPlayerUnit) const;
    // Shows the warning when probability > 0 and sizes it by the probability (never below
    // three quarters); the override sprite replaces the icon for this call.
    void SetEnemyIndicator(float probability, const engine::Sprite* warningSpriteOverride);
    // Makes every unit on the lane choose its target again, when lanes are set up so.
    void RefreshLaneUnitTargets();

private:
    engine::Vector3 _defaultScale = engine::Vector3::one();
    const engine::Sprite* _defaultWarningIconSprite = nullptr;
};
