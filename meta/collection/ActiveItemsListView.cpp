/*
 * Builds the deck strip once at start, then re-reads the deck and the slot count into the same
 * cards when a signal asks for it. A card's index in _allItemCards is taken as its deck position,
 * and UpdateItemCardSlotStates compares it with the slot count to pick filled, empty, locked or
 * hidden. UpdateView is the lighter path: it refills cards with the items they already hold.
 * Inject has to run before OnEnable, which connects to the signal bus it stores.
 */
#include "meta/collection/ActiveItemsListView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/cards/ItemCardSlot.hpp"

void ActiveItemsListView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
    _playerResource = resolver.TryResolve<PlayerResource>();
    _slotsManager = resolver.TryResolve<SlotsManager>();
}

void ActiveItemsListView::OnStart() {
    Component::OnStart();
    BagItemCardView* cardTemplate = activeItemCardTemplate.Get();
    if (!cardTemplate) {
        engine::Log::Error("ActiveItemsListView on '" + name() + "' has no card template.");
        return;
    }
    // Always nine: the strip shows the slots still to come as well.
    const engine::Transform& at = cardTemplate->transform();
    for (int i = 0; i < kCardCount; ++i) {
        engine::SceneObject* object =
            engine::SpawnCopy(cardTemplate->sceneObject(), at.position(), at.rotation());
        BagItemCardView* card = object ? object->GetComponent<BagItemCardView>() : nullptr;
        if (!card) {
            engine::Log::Error("ActiveItemsListView on '" + name() + "' could not copy its card.");
            // A copy without a card component is destroyed so that it does not stay in the scene
            // with nothing managing it.
            if (object) engine::Destroy(object);
            continue;
        }
        _allItemCards.emplace_back(card);
    }
    cardTemplate->sceneObject().SetActive(false);
    UpdateItemCardSlotStates();
    // Connected here rather than in OnEnable because the cards exist only from this point;
    // OnDisable leaves these connections in place.
    for (const engine::Ref<BagItemCardView>& card : _allItemCards)
        _cardSubscriptions +=
            card->OnSelected.Connect(this, &ActiveItemsListView::OnSelectItemCard);
}

void ActiveItemsListView::OnEnable() {
    Component::OnEnable();
    if (engine::Button* button = editButton.Get())
        _subscriptions += button->OnClick.Connect(this, &ActiveItemsListView::OnEditActiveItems);
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ActiveItemsRefreshed>(
        this, &ActiveItemsListView::OnRefreshed);
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ItemStatsUpgraded>(
        this, &ActiveItemsListView::UpdateView);
    // A slot added at the menu's start after the strip started must not read as locked.
    _subscriptions += _signalBus->Connect<MainMenuInstaller::SlotsIncreased>(
        this, &ActiveItemsListView::UpdateItemCardSlotStates);
}

void ActiveItemsListView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void ActiveItemsListView::UpdateItemCardSlotStates() {
    SlotsManager* slots = _slotsManager.Get();
    const std::vector<const BagItemData*>* deck =
        itemDatabase ? &itemDatabase->activeItems : nullptr;
    // Without a slot service every card shows its deck position.
    const int maxSlotIndex = slots ? slots->MaxSlotIndex() : kCardCount - 1;
    for (int p = 0; p < static_cast<int>(_allItemCards.size()); ++p) {
        BagItemCardView* card = _allItemCards[static_cast<std::size_t>(p)].Get();
        if (!card) continue;
        ItemCardSlot* slot = card->GetComponent<ItemCardSlot>();
        if (p > maxSlotIndex) {
            // slots is not null here: without it maxSlotIndex is 8, and no card has a higher
            // position.
            const std::vector<int>& unlockAt = slots->UnlockSlotsAtLevel();
            // With 6 default slots and a count of 7, position 7 gives entry 1, the one that raises
            // the count to 8.
            const int entry = p - slots->DefaultSlots();
            // Decided: a slot that no entry unlocks is not shown at all.
            const bool known = entry >= 0 && entry < static_cast<int>(unlockAt.size());
            card->sceneObject().SetActive(known);
            if (known && slot) slot->SetUnlockLater(unlockAt[static_cast<std::size_t>(entry)]);
            continue;
        }
        // Undoes an earlier hiding, for a card whose slot has become available since.
        card->sceneObject().SetActive(true);
        const BagItemData* item = deck && p < static_cast<int>(deck->size())
                                      ? (*deck)[static_cast<std::size_t>(p)]
                                      : nullptr;
        if (item) {
            card->SetItemData(item, _bagItemsManager.Get());
            if (slot) slot->SetNormal();
        } else if (slot) {
            // The card keeps the item it last held; only the panels, badge and button change.
            slot->SetEmpty();
        }
    }
}

// Does not look at the deck or the slot count, so a change in either needs
// UpdateItemCardSlotStates. A card that was never filled is skipped.
void ActiveItemsListView::UpdateView() {
    for (const engine::Ref<BagItemCardView>& card : _allItemCards)
        if (BagItemCardView* live = card.Get(); live && live->BagItemData())
            live->SetItemData(live->BagItemData(), _bagItemsManager.Get());
}

void ActiveItemsListView::OnEditActiveItems() {
    _signalBus->Fire(MainMenuInstaller::EditActiveItemsCommand{});
    // Follows the command because this strip answers it by re-reading the deck: sent first, it
    // could show the deck as it was before the edit.
    _signalBus->Fire(MainMenuInstaller::ActiveItemsRefreshed{});
}

void ActiveItemsListView::OnSelectItemCard(const BagItemData* itemData, bool openDetails) {
    // A card set not to open details still raises its event; the tap then ends here.
    if (openDetails) _signalBus->Fire(MainMenuInstaller::ItemCardOpenCommand{itemData});
}
