/*
 * Toggles a card's item in the deck array that the ItemDatabase owns. Init supplies the deck and
 * the slot count, SetSelection reads the deck back into the card's selected state, and OnSelection
 * handles the tap. Init must come before the first tap, as a slot count of 0 leaves no slot to
 * fill.
 */
#include "meta/collection/ItemCardActiveSelection.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/progress/CpCalculator.hpp"

void ItemCardActiveSelection::OnEnable() {
    Component::OnEnable();
    if (ButtonFeedback* feedback = buttonFeedback.Get())
        if (engine::Button* button = feedback->Button())
            _subscriptions += button->OnClick.Connect(this, &ItemCardActiveSelection::OnSelection);
}

void ItemCardActiveSelection::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void ItemCardActiveSelection::Init(int maxSlots, ItemDatabase* itemDatabase) {
    _maxSlots = maxSlots;
    _itemDatabase = itemDatabase;
    const BagItemCardView* card = bagItemCardView.Get();
    const BagItemData* item = card ? card->BagItemData() : nullptr;
    if (combatPowerText && cpCalculator && item && item->itemType)
        combatPowerText->text = FormatFixed(cpCalculator->GetCpOfItem(*item->itemType), 0);
}

// Replaces the stored deck but keeps the slot count from Init. A null database shows the card as
// unselected, and later taps then end in the warning.
void ItemCardActiveSelection::SetSelection(ItemDatabase* itemDatabase) {
    _itemDatabase = itemDatabase;
    const BagItemCardView* card = bagItemCardView.Get();
    const BagItemData* item = card ? card->BagItemData() : nullptr;
    bool selected = false;
    if (item && itemDatabase) {
        const auto& deck = itemDatabase->activeItems;
        selected = std::find(deck.begin(), deck.end(), item) != deck.end();
    }
    SetSelectionState(selected);
}

void ItemCardActiveSelection::SetSelectionState(bool isActive) {
    _isSelected = isActive;
    if (selectionPanel) selectionPanel->SetActive(isActive);
}

void ItemCardActiveSelection::OnSelection() {
    const BagItemCardView* card = bagItemCardView.Get();
    const BagItemData* item = card ? card->BagItemData() : nullptr;
    if (!item || !_itemDatabase) {
        engine::Log::Warning("ItemCardActiveSelection on '" + name() +
                             "' was tapped without an item or a deck.");
        return;
    }
    auto& deck = _itemDatabase->activeItems;
    // The slot is emptied, not erased, so the other items keep their positions and the deck keeps
    // its length.
    if (auto held = std::find(deck.begin(), deck.end(), item); held != deck.end()) {
        *held = nullptr;
    } else {
        // Only the slots the player has, and never past the deck's end.
        const std::size_t searched =
            std::min(deck.size(), static_cast<std::size_t>(std::max(_maxSlots, 0)));
        // With _maxSlots 3 and a deck of 5 entries, just the first 3 are searched; if these are
        // full, the tap gives feedback and changes nothing.
        const auto free =
            std::find(deck.begin(), deck.begin() + static_cast<long>(searched), nullptr);
        if (free == deck.begin() + static_cast<long>(searched)) {
            if (ButtonFeedback* feedback = buttonFeedback.Get())
                feedback->NonInteractableFeedback();
            return;
        }
        *free = item;
    }
    // Looked up afresh because an item held in two slots is still active after one is emptied.
    if (item->itemType)
        item->itemType->isActive = std::find(deck.begin(), deck.end(), item) != deck.end();
    OnRefreshed.Raise();
}
