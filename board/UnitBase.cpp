/*
 * Carries a board unit through its states: idle, activated and in battle. The state is held in
 * isActivated and battleReady, and each transition also sets the cost label, while deactivation
 * and battle start choose the material too. OnCreate has to run first, because it finds the
 * draggable item that the label's prices come from and saves the material used for the inactive
 * look.
 */
#include "board/UnitBase.hpp"

#include <algorithm>

#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/InventoryManager.hpp"
#include "board/RayController.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/BagItemData.hpp"

void UnitBase::Inject(engine::Resolver& resolver) {
    _inventoryManager = resolver.TryResolve<InventoryManager>();
}

void UnitBase::OnCreate() {
    unitBagDraggableItem = GetComponent<::BagDraggableItem>();
    // The image's starting material becomes the inactive look, so it must be read before anything
    // else changes the image.
    if (materialImage) _inactiveMaterial = materialImage->material;
    engine::TextLabel* label = itemPlacementCostText.Get();
    if (!label) return;
    const BagItemData* data = ItemData();
    if (data) label->text = std::to_string(data->itemPlacementCost);
    ShowLabel(label, data != nullptr);
}

const BagItemData* UnitBase::ItemData() const {
    const ::BagDraggableItem* item = unitBagDraggableItem.Get();
    return item ? item->ItemData() : nullptr;
}

// Switches the label's parent object when there is one, so whatever else sits under that parent
// appears and disappears with the text.
void UnitBase::ShowLabel(engine::TextLabel* label, bool shown) {
    if (!label) return;
    engine::Transform* parent = label->transform().parent();
    engine::SceneObject& object = parent ? parent->sceneObject() : label->sceneObject();
    object.SetActive(shown);
}

void UnitBase::OnActivated() {
    isActivated = true;
    // Activation alone does not make the unit ready for battle; only StartBattle sets both flags.
    battleReady = false;
    ShowLabel(itemPlacementCostText.Get(), false);
}

void UnitBase::OnDeactivated() {
    isActivated = false;
    battleReady = false;
    // Rays gathered while active must not count at the next activation, where AddIncomingRay would
    // take them for duplicates.
    incomingRays.clear();
    if (engine::TextLabel* label = itemPlacementCostText.Get()) {
        const BagItemData* data = ItemData();
        if (data) {
            const DraggableItem* draggable = GetComponent<DraggableItem>();
            // A placed item shows what it resells for; one not yet placed shows its cost, coloured
            // by whether it can be bought. Without an inventory manager it counts as unaffordable.
            if (draggable && draggable->WasPlaced()) {
                label->text = std::to_string(data->itemResellValue);
                label->color = kResaleColor;
            } else {
                label->text = std::to_string(data->itemPlacementCost);
                const bool affordable =
                    _inventoryManager && _inventoryManager->CanBuyItem(unitBagDraggableItem.Get());
                label->color = affordable ? kAffordableColor : kUnaffordableColor;
            }
        }
        ShowLabel(label, data != nullptr);
    }
    ShowInactiveLook();
}

void UnitBase::OnBattleStart() {
    StartBattle(true);
}

// The unit becomes battle ready either way; lit only picks the material.
void UnitBase::StartBattle(bool lit) {
    isActivated = true;
    battleReady = true;
    ShowLabel(itemPlacementCostText.Get(), false);
    if (lit)
        ShowActiveLook();
    else
        ShowInactiveLook();
}

bool UnitBase::HasIncomingRay(const RayController* ray) const {
    return std::find(incomingRays.begin(), incomingRays.end(), ray) != incomingRays.end();
}

void UnitBase::AddIncomingRay(RayController* ray) {
    // Each ray is held at most once, so adding it again changes nothing.
    if (!ray || HasIncomingRay(ray)) return;
    incomingRays.emplace_back(ray);
}

void UnitBase::SetFrozenMaterial() {
    if (!materialImage || !frozenMaterial) return;
    // Both looks are replaced, not just the image's current material, so that later switches
    // between active and inactive keep the unit frozen. Nothing here keeps the previous materials,
    // so they cannot be restored from this object.
    activeMaterial = frozenMaterial;
    _inactiveMaterial = frozenMaterial;
    materialImage->material = frozenMaterial;
}

void UnitBase::AddNeighbour(engine::SceneObject*) {}

void UnitBase::ShowInactiveLook() {
    if (materialImage) materialImage->material = _inactiveMaterial;
}

void UnitBase::ShowActiveLook() {
    if (materialImage) materialImage->material = activeMaterial;
}
