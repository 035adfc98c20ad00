/*
 * Collects the deck toggles from the cards of a collection grid and keeps them in step with the
 * deck. Each finished build of the grid replaces the list of toggles and their connections. When a
 * toggle reports a refresh, it is announced on the signal bus as ActiveItemsRefreshed, and the
 * same signal comes back here to redraw the live toggles, so one tap updates all of them. A
 * changed slot count takes the same redraw path. Inject must run before OnEnable, which uses the
 * bus unchecked.
 */
#include "meta/collection/AllItemsSelection.hpp"

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/ItemCardActiveSelection.hpp"

void AllItemsSelection::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
    _slotsManager = resolver.TryResolve<SlotsManager>();
}

void AllItemsSelection::OnEnable() {
    Component::OnEnable();
    if (AllItemsListView* grid = allItemsListView.Get())
        _subscriptions += grid->OnInit.Connect(this, &AllItemsSelection::OnAllItemsInit);
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ActiveItemsRefreshed>(
        this, &AllItemsSelection::RefreshItems);
    _subscriptions += _signalBus->Connect<MainMenuInstaller::SlotsIncreased>(
        this, &AllItemsSelection::RefreshItems);
}

void AllItemsSelection::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

int AllItemsSelection::MaxSlots() const {
    if (SlotsManager* slots = _slotsManager.Get()) return slots->MaxSlots();
    // Without a slot service the whole deck is open.
    return itemDatabase ? static_cast<int>(itemDatabase->activeItems.size()) : 0;
}

void AllItemsSelection::OnAllItemsInit() {
    // The toggles of an earlier build went with its cards.
    _toggleSubscriptions.Clear();
    _itemCardActiveSelections.clear();
    const AllItemsListView* grid = allItemsListView.Get();
    if (!grid) return;
    const int maxSlots = MaxSlots();
    for (const engine::Ref<BagItemCardView>& card : grid->AllItemCards()) {
        BagItemCardView* live = card.Get();
        ItemCardActiveSelection* toggle =
            live ? live->GetComponent<ItemCardActiveSelection>() : nullptr;
        // Cards without a toggle are passed over, so the list can be shorter than the grid and its
        // indices need not match the grid's.
        if (!toggle) continue;
        toggle->Init(maxSlots, itemDatabase);
        _toggleSubscriptions += toggle->OnRefreshed.Connect(this, &AllItemsSelection::FireRefresh);
        _itemCardActiveSelections.emplace_back(toggle);
    }
}

// Reads the slot limit afresh, because SlotsIncreased also lands here. Neither call on the toggle
// may raise OnRefreshed, or FireRefresh would start this again without end.
void AllItemsSelection::RefreshItems() {
    const int maxSlots = MaxSlots();
    for (const engine::Ref<ItemCardActiveSelection>& toggle : _itemCardActiveSelections) {
        ItemCardActiveSelection* live = toggle.Get();
        if (!live) continue;
        live->Init(maxSlots, itemDatabase);
        live->SetSelection(itemDatabase);
    }
}

void AllItemsSelection::FireRefresh() {
    _signalBus->Fire(MainMenuInstaller::ActiveItemsRefreshed{});
}
