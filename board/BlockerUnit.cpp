/*
 * Turns the power of incoming rays into wear that ends in a break. Rays set the fill rate, the
 * update multiplies it by the frame time, and FillByValue adds the result to currentFillValue
 * until the capacity is reached. The break then runs in two stages: OnUnitValueFilled releases the
 * cell and starts a shrinking tween, and the end of that tween plays the effects and destroys the
 * object.
 */
#include "board/BlockerUnit.hpp"

#include <algorithm>
#include <vector>

#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/InventorySignals.hpp"
#include "board/RayController.hpp"
#include "board/UnitFill.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/stats/Stat.hpp"

void BlockerUnit::Inject(engine::Resolver& resolver) {
    FillingUnitBase::Inject(resolver);
    _signalBus = &resolver.signalBus();
}

float BlockerUnit::Capacity() const {
    return UnitFill::Capacity(blockerFillValueStat);
}

void BlockerUnit::ShowWear() {
    // The icon shows what is left, not what is worn: a fill ratio of 0.75 leaves a quarter of the
    // icon filled.
    UnitFill::ShowFill(UnitIconImageFill.Get(),
                       1.0f - UnitFill::Ratio(currentFillValue, Capacity()));
}

// ---- States ---------------------------------------------------------------------------------

void BlockerUnit::OnActivated() {
    UnitBase::OnActivated();
    // Only the rate restarts. currentFillValue is left as it is here and in OnDeactivated, and
    // that carries the wear over.
    currentFillRate = 0.0f;
    UnitFill::ShowActivated(UnitIconImageFill.Get(), rateText.Get(), isDestructible);
}

void BlockerUnit::OnDeactivated() {
    UnitBase::OnDeactivated();
    currentFillRate = 0.0f;
    UnitFill::ShowDeactivated(UnitIconImageFill.Get(), rateText.Get());
}

void BlockerUnit::OnBattleStart() {
    StartBattle(currentFillRate > 0.0f);
    ShowLabel(rateText.Get(), false);
    if (isDestructible)
        ShowWear();
    else
        UnitFill::ShowFill(UnitIconImageFill.Get(), 1.0f);
}

void BlockerUnit::AddIncomingRay(RayController* ray) {
    // A ray that is already listed must not reach the lines below, or its power would be counted
    // in the rate a second time.
    if (!ray || HasIncomingRay(ray)) return;
    UnitBase::AddIncomingRay(ray);
    UpdateFillRateByValue(ray->RayPower());
    UpdateRateText();
    // Rays that arrive during the fight (after another blocker broke) bring the fight look.
    if (battleReady && currentFillRate > 0.0f) ShowActiveLook();
}

// ---- Fill -----------------------------------------------------------------------------------

void BlockerUnit::OnUpdate() {
    UnitBase::OnUpdate();
    if (!isDestructible || !UnitFill::Fills(*this, currentFillRate)) return;
    // A rate of 2 over a frame of 0.02 seconds adds 0.04 of wear.
    FillByValue(currentFillRate * engine::Time::deltaTime());
}

void BlockerUnit::FillByValue(float value) {
    if (!isActivated || _broken) return;
    const float capacity = Capacity();
    // Without a positive capacity there is nothing to fill: no wear is added and no event is
    // raised.
    if (capacity <= 0.0f) return;
    if (UnitFill::Add(currentFillValue, value, capacity))
        OnValueFill.Raise();
    else
        ShowWear();
}

// ---- Break ----------------------------------------------------------------------------------

void BlockerUnit::OnUnitValueFilled() {
    if (_broken) return;
    // Set before any other step, so that another call during the shrink does not unplace the item
    // or start the tween again; FillByValue tests it too and adds no more wear.
    _broken = true;
    if (DraggableItem* item = GetComponent<DraggableItem>()) {
        engine::Ref<GridCell> cell;
        // The cell is picked before the item is unplaced and reopened only afterwards, when the
        // item has let go of it.
        if (!item->LastUsedCells().empty()) cell = item->LastUsedCells().front();
        item->UnplaceItem();
        if (cell) cell->SetReceiving(true);
        // The unplaced piece would otherwise be listed as a dock item and offered again; naming
        // it in an inventory update takes it off the dock lists and out of the run record.
        if (_signalBus && _signalBus->IsDeclared<InventorySignals::InventoryUpdated>())
            _signalBus->Fire(InventorySignals::InventoryUpdated{item});
    }
    std::vector<engine::Collider*> colliders;
    GetComponentsInChildren<engine::Collider>(colliders, true);
    // The object lives on until the tween ends; with its colliders off, raycasts no longer hit it
    // while it shrinks.
    for (engine::Collider* collider : colliders) collider->SetEnabled(false);
    transform().SetPosition(transform().position() + engine::Vector3{0.0f, 0.0f, -1.0f});
    _breakTween = engine::Tween::Scale(transform(), 0.0f, kBreakDuration)
                      .SetEase(engine::Ease::Linear)
                      .SetOwner(*this)
                      .OnComplete([this] { FinishBreak(); });
}

void BlockerUnit::FinishBreak() {
    if (destroyClip && _soundManager) _soundManager->Play(destroyClip);
    if (destroyVFX)
        engine::Spawn(*destroyVFX, transform().position(), engine::Quaternion::Identity());
    // Comes last because the effect above is spawned at this object's position.
    engine::Destroy(&sceneObject());
}
