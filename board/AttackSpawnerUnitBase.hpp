#pragma once

#include "board/UnitSpawnerUnitBase.hpp"

class TowerController;

// A spawner whose item places a tower instead of lane units. The tower exists only during a
// fight; each full charge makes it attack, and when it has nothing to shoot the charge holds
// just below full so that it tries again shortly.
class AttackSpawnerUnitBase : public UnitSpawnerUnitBase {
public:
    // The tower placed for the current fight.
    engine::Ref<TowerController> spawnedTower;
    // The spawner's own icons, kept while the tower's icons stand in for them.
    engine::Ref<engine::Image> iconBG;
    engine::Ref<engine::Image> iconFill;

    void OnStart() override;
    void OnDestroy() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void OnUnitValueFilled() override;

private:
    void DestroyTower();

    // The main image before the tower's fill icon took its place.
    engine::Ref<engine::Image> _ownMaterialImage;
    bool _ownIconsKept = false;
    bool _towerIconsInUse = false;
};
