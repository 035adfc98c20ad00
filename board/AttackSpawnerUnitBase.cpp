/*
 * Gives a spawner unit a tower for the length of a fight. OnBattleStart places the tower and,
 * where both sides have icons, points the unit's icon fields at the tower's images;
 * OnUnitValueFilled turns a full charge into an attack; OnDeactivated puts the unit's icons back
 * and removes the tower.
 */
#include "board/AttackSpawnerUnitBase.hpp"

#include "battle/attacks/UnitAttackerBase.hpp"
#include "battle/units/TowerController.hpp"
#include "board/UnitFill.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/Image.hpp"
#include "framework/records/BagItemData.hpp"

// The icons are kept only as a pair. With either one missing, _ownIconsKept stays false and the
// unit never borrows the tower's icons.
void AttackSpawnerUnitBase::OnStart() {
    if (UnitIconImageBG && UnitIconImageFill) {
        iconBG = UnitIconImageBG;
        iconFill = UnitIconImageFill;
        _ownIconsKept = true;
    }
    UnitSpawnerUnitBase::OnStart();
}

void AttackSpawnerUnitBase::OnDestroy() {
    DestroyTower();
    UnitSpawnerUnitBase::OnDestroy();
}

// The reference is cleared even when the tower is already gone, so repeated calls do nothing more.
void AttackSpawnerUnitBase::DestroyTower() {
    if (TowerController* tower = spawnedTower.Get()) engine::Destroy(&tower->sceneObject());
    spawnedTower.Reset();
}

void AttackSpawnerUnitBase::OnDeactivated() {
    // The unit's own icons return before the base class runs and before the tower is destroyed, so
    // that neither step leaves the unit pointing at images that go with the tower.
    if (_ownIconsKept && _towerIconsInUse) {
        UnitIconImageBG = iconBG;
        UnitIconImageFill = iconFill;
        if (iconBG) iconBG->sceneObject().SetActive(true);
        if (iconFill) iconFill->sceneObject().SetActive(true);
        // The tower's fill icon goes with the tower; the unit's own image shows its state again.
        materialImage = _ownMaterialImage;
        _towerIconsInUse = false;
    }
    UnitSpawnerUnitBase::OnDeactivated();
    DestroyTower();
}

void AttackSpawnerUnitBase::OnBattleStart() {
    UnitSpawnerUnitBase::OnBattleStart();
    // A second start without a deactivation between replaces the tower and does not add another.
    DestroyTower();
    const BagItemData* data = ItemData();
    if (!data || !data->spawnableTowerPrefab) return;
    engine::SceneObject* object =
        engine::Spawn(*data->spawnableTowerPrefab, transform().position() + spawnOffset,
                      engine::Quaternion::Identity());
    TowerController* tower = object ? object->GetComponent<TowerController>() : nullptr;
    if (!tower) {
        if (object)
            engine::Log::Error("The tower template '" + data->spawnableTowerPrefab->name +
                               "' has no TowerController.");
        return;
    }
    spawnedTower = tower;
    // The tower fights for this board item.
    if (UnitAttackerBase* attacker = object->GetComponentInChildren<UnitAttackerBase>(true))
        attacker->SetSourceItemType(data->itemType);
    // The tower is already stored by now, so it fights even if the icons cannot be exchanged.
    if (!tower->attackUnitIconBG || !tower->attackUnitIconFill || !_ownIconsKept) return;
    // Saved only on the first exchange; a repeated start would otherwise record the previous
    // tower's icon as the unit's own image.
    if (!_towerIconsInUse) _ownMaterialImage = materialImage;
    if (iconBG) iconBG->sceneObject().SetActive(false);
    if (iconFill) iconFill->sceneObject().SetActive(false);
    UnitIconImageBG = tower->attackUnitIconBG;
    UnitIconImageFill = tower->attackUnitIconFill;
    ShowFill();
    materialImage = tower->attackUnitIconFill;
    ShowActiveLook();
    _towerIconsInUse = true;
}

// Does not call the base version: here a full charge goes to the tower alone.
void AttackSpawnerUnitBase::OnUnitValueFilled() {
    const BagItemData* data = ItemData();
    if (!data || !data->spawnableTowerPrefab) return;
    TowerController* tower = spawnedTower.Get();
    if (!tower) return;
    // After a successful attack the fill value is left untouched here; only a refused one is set
    // back by the retry gap.
    if (!tower->AttackNow()) currentFillValue = Capacity() - UnitFill::kRetryGap;
}
