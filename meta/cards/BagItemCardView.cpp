/*
 * Fills an item card and keeps its upgrade badge current. SetItemData stores the item and the
 * manager, and the later paths (delayed check, manager's event, shard counter, tap) read those
 * members, so they act on the item held at that moment. The badge is turned on by two routes, a
 * check one second after a fill and the manager's event, and both pass through SetUpgradeable.
 * Taps are connected from enable to disable, while the manager's connection is made on a fill and
 * is not dropped on disable.
 */
#include "meta/cards/BagItemCardView.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "flow/ElementData.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemRarity.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/cards/ItemShapeView.hpp"

void BagItemCardView::OnStart() {
    Component::OnStart();
    HideUpgradeNotification();
}

void BagItemCardView::OnEnable() {
    Component::OnEnable();
    if (ButtonFeedback* feedback = buttonFeedback.Get())
        if (engine::Button* button = feedback->Button())
            _subscriptions += button->OnClick.Connect(this, &BagItemCardView::OnItemView);
}

void BagItemCardView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void BagItemCardView::OnValidate() {
    if (!buttonFeedback) buttonFeedback = GetComponent<ButtonFeedback>();
}

void BagItemCardView::SetItemData(const ::BagItemData* itemData, BagItemsManager* bagItemsManager) {
    if (!itemData) return;
    const BagItemTypeData* type = itemData->itemType;
    if (!type) {
        engine::Log::Warning("BagItemCardView on '" + name() + "': item " + itemData->name +
                             " has no item type; the card is left as it was.");
        return;
    }
    // Both refusals above come before the first write, so a rejected item leaves the previous one
    // in place for taps, shards and the badge.
    _bagItemsManager = bagItemsManager;
    _bagItemData = itemData;

    if (icon) icon->sprite = type->isLocked ? itemData->uiSprite() : itemData->shopSprite();
    // A type without a shape shows an empty preview.
    if (shapeView) shapeView->Show(type->shapeData);
    // A type without elements keeps what the card showed.
    if (!type->elements.empty() && type->elements.front()) {
        const ElementData& element = *type->elements.front();
        if (elementBackground) elementBackground->color = element.color;
        if (elementIcon) elementIcon->sprite = element.icon;
    }
    if (levelText)
        levelText->text =
            std::to_string(showUpgradeLevel ? type->currentLevel : itemData->itemLevel);

    itemRarity = type->itemRarity;
    if (engine::Image* background = itemRarityBackground.Get()) {
        if (showCombatFrame) {
            if (!combatFrames.empty()) {
                // The empty list is ruled out first, since clamp needs a last index of at least 0.
                // With four frames, level 1 takes index 0, level 6 is clamped from 5 to 3, and
                // level 0 from -1 to 0.
                const int last = static_cast<int>(combatFrames.size()) - 1;
                background->sprite = combatFrames[static_cast<std::size_t>(
                    std::clamp(itemData->itemLevel - 1, 0, last))];
            }
        } else if (itemRarity) {
            background->sprite =
                useFrameBg ? itemRarity->frameSprite : itemRarity->backgroundSprite;
        }
    }

    if (showUpgradeNotification && bagItemsManager) {
        // The wait also lets the caller finish: the deck strip fills a card before it makes the
        // slot clickable, and SetUpgradeable ignores a card that is not.
        Delay(kUpgradeCheckDelay, [this] { CheckUpgradeable(); });
        // One subscription per card: filling it again does not add another.
        if (_wiredManager.Get() != bagItemsManager) {
            _upgradeableConnection = bagItemsManager->OnItemUpgradeable.Connect(
                this, &BagItemCardView::OnItemUpgradeable);
            _wiredManager = bagItemsManager;
        }
    }
    UpdateShards();
}

void BagItemCardView::CheckUpgradeable() {
    // Whatever the card shows by now: it may have been filled again within the delay.
    const BagItemsManager* manager = _bagItemsManager.Get();
    if (!manager || !_bagItemData || !_bagItemData->itemType) return;
    SetUpgradeable(manager->CanUpgradeItem(*_bagItemData->itemType));
}

void BagItemCardView::UpdateShards() {
    if (!showShards || !_bagItemData || !_bagItemData->itemType) return;
    const BagItemTypeData& type = *_bagItemData->itemType;
    const BagItemsManager* manager = _bagItemsManager.Get();
    if (!type.shardResource || !manager) return;
    // With 3 of 4 shards the gauge gets 0.75 and the text reads 3/4; the casts avoid integer
    // division, which would give 0. A surplus is not clamped here: 6 of 4 passes 1.5.
    const int have = manager->GetShardsCount(type);
    const int need = BagItemsManager::GetShardsCountRequired(type);
    // Nothing needed reads as a full gauge.
    if (shardFillImage)
        shardFillImage->SetFillAmount(need > 0 ? static_cast<float>(have) / static_cast<float>(need)
                                               : 1.0f);
    if (shardFillText) shardFillText->text = std::to_string(have) + "/" + std::to_string(need);
}

void BagItemCardView::SetUpgradeable(bool state) {
    const ButtonFeedback* feedback = buttonFeedback.Get();
    // This return covers false as well as true, so a badge on an unclickable card can only be
    // hidden through HideUpgradeNotification.
    if (!feedback || !feedback->IsClickable()) return;
    if (upgradeNotification) upgradeNotification->SetActive(state);
}

void BagItemCardView::HideUpgradeNotification() {
    if (upgradeNotification) upgradeNotification->SetActive(false);
}

void BagItemCardView::SetAdditionalInfoState(bool isActive) {
    if (elementPanel) elementPanel->SetActive(isActive);
    if (levelPanel) levelPanel->SetActive(isActive);
}

void BagItemCardView::Delay(float delay, std::function<void()> callback) {
    // A routine needs a live owner: an inactive card skips the call.
    if (!enabledInHierarchy()) return;
    engine::StartRoutine(*this, WaitThenCall(delay, std::move(callback)));
}

// The callback is a by-value parameter, so it is kept in the coroutine's frame through the wait; a
// reference could dangle once Delay has returned.
engine::Routine BagItemCardView::WaitThenCall(float delay, std::function<void()> callback) {
    co_await engine::WaitForSeconds(delay);
    if (callback) callback();
}

void BagItemCardView::OnItemView() {
    const ButtonFeedback* feedback = buttonFeedback.Get();
    if (!feedback || !feedback->IsClickable()) return;
    OnSelected.Raise(_bagItemData, openDetailsOnClick);
}

void BagItemCardView::OnItemUpgradeable(BagItemTypeData* itemType, bool isUpgradeable) {
    // Types are compared by address, so the cards of one type react together, whatever their
    // items' merge levels.
    if (_bagItemData && itemType && itemType == _bagItemData->itemType)
        SetUpgradeable(isUpgradeable);
}
