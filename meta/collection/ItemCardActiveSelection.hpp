#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/ButtonFeedback.hpp"

class BagItemCardView;
class CpCalculator;
class ItemDatabase;

// The deck toggle on a grid card: a tap takes the card's item out of the deck, or puts it into
// the first free slot; the card shows the item's combat power and whether it is in the deck.
// The toggle changes the deck in memory only; the screen it sits on decides when it is saved.
class ItemCardActiveSelection : public engine::Component {
public:
    // Editor-set.
    engine::Ref<BagItemCardView> bagItemCardView;
    engine::Ref<ButtonFeedback> buttonFeedback;
    // Shown while the item is in the deck.
    engine::Ref<engine::SceneObject> selectionPanel;
    engine::Ref<engine::TextLabel> combatPowerText;
    const CpCalculator* cpCalculator = nullptr;

    // Taps the toggle made; raised after each change of the deck.
    engine::Event<> OnRefreshed;

    void OnEnable() override;
    void OnDisable() override;

    bool IsSelected() const { return _isSelected; }

    // The slot count and the deck it toggles in: a toggle made by a rebuild of its grid works
    // from its first tap, before any refresh.
    void Init(int maxSlots, ItemDatabase* itemDatabase);
    void SetSelection(ItemDatabase* itemDatabase);
    void SetSelectionState(bool isActive);
    void OnSelection();

private:
    bool _isSelected = false;
    ItemDatabase* _itemDatabase = nullptr;
    int _maxSlots = 0;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
