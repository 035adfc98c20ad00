/*
 * Shows the pipe's level and swaps one material over a set of images. OnCreate collects the images
 * once, and OnBattleStart and OnDeactivated then give them the active or inactive material. The
 * neighbour, output and power methods change nothing.
 */
#include "board/PipeUnit.hpp"

#include <string>

#include "board/BagDraggableItem.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/BagItemData.hpp"

void PipeUnit::OnCreate() {
    PipeSourceUnit::OnCreate();
    // Emptied first so that a repeated call does not list the images twice.
    _materialImages.clear();
    if (materialImage) {
        std::vector<engine::Image*> images;
        materialImage->GetComponentsInChildren<engine::Image>(images, true);
        for (engine::Image* image : images) _materialImages.emplace_back(image);
    }
}

void PipeUnit::OnStart() {
    PipeSourceUnit::OnStart();
    const ::BagDraggableItem* bag = unitBagDraggableItem.Get();
    const BagItemData* data = bag ? bag->ItemData() : nullptr;
    // Written only at start; without an item or its data the label keeps its text.
    if (levelText && data) levelText->text = std::to_string(data->itemLevel);
}

void PipeUnit::OnActivated() {
    // Goes straight to UnitBase, past PipeSourceUnit, whose version only forwards to it. The
    // material is not touched until the battle starts.
    UnitBase::OnActivated();
}

void PipeUnit::OnDeactivated() {
    UnitBase::OnDeactivated();
    SetImagesMaterial(_inactiveMaterial);
}

void PipeUnit::OnBattleStart() {
    UnitBase::OnBattleStart();
    SetImagesMaterial(activeMaterial);
}

void PipeUnit::SetImagesMaterial(engine::Material* material) {
    for (const auto& image : _materialImages)
        if (image) image->material = material;
}

void PipeUnit::AddNeighbour(engine::SceneObject* neighbour) {
    EvaluateInputNeighbour(neighbour);
}

// The pipe network is not wired: the walks over the outputs find nothing to do.
bool PipeUnit::EvaluateInputNeighbour(const engine::SceneObject*) const {
    return false;
}

void PipeUnit::SupplyPower() {}

bool PipeUnit::EvaluateOutputSource(const engine::Transform*) const {
    return false;
}
