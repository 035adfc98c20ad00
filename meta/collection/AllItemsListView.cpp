/*
 * Builds the collection's cards from the item database: unlocked items, locked items and
 * placeholders, then the same three for towers. Init makes the whole set in that order, with
 * MakeCard copying, filling and registering each card. Stat upgrades refill the cards in place
 * through UpdateView, while an unlock discards them and builds again. Init only appends, so Clear
 * has to come before any repeat of it. Inject has to run before OnEnable, which connects to the
 * signal bus it stores.
 */
#include "meta/collection/AllItemsListView.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/cards/BagItemCardView.hpp"

namespace {

// Elements are matched by address. A null element in the type never matches, and an empty allowed
// list accepts no item.
bool CarriesAny(const BagItemData& item, const std::vector<const ElementData*>& elements) {
    if (!item.itemType) return false;
    return std::any_of(item.itemType->elements.begin(), item.itemType->elements.end(),
                       [&](const ElementData* element) {
                           return element && std::find(elements.begin(), elements.end(), element) !=
                                                 elements.end();
                       });
}

}  // namespace

void AllItemsListView::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _bagItemsManager = resolver.TryResolve<BagItemsManager>();
    _playerResource = resolver.TryResolve<PlayerResource>();
}

void AllItemsListView::OnStart() {
    Component::OnStart();
    Init();
}

void AllItemsListView::OnEnable() {
    Component::OnEnable();
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ItemStatsUpgraded>(
        this, &AllItemsListView::UpdateView);
    _subscriptions += _signalBus->Connect<MainMenuInstaller::ItemUnlocked>(
        this, &AllItemsListView::OnItemUnlocked);
    if (PlayerResource* wallet = _playerResource.Get())
        _subscriptions +=
            wallet->OnResourceUpdated.Connect(this, &AllItemsListView::OnResourceUpdate);
}

void AllItemsListView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void AllItemsListView::Init() {
    if (!itemDatabase) {
        engine::Log::Error("AllItemsListView on '" + name() + "' has no item database.");
        // Raised on this path too, so a listener waiting for the list is called even when it stays
        // empty.
        OnInit.Raise();
        return;
    }
    // The type is tested before accept is called, because the predicates below dereference it. An
    // unset template makes no cards and logs nothing.
    const auto eachEntry = [&](auto&& accept, const engine::Ref<BagItemCardView>& cardTemplate,
                               Group group) {
        for (const BagItemData* item : itemDatabase->allItems)
            if (item && item->itemType && accept(*item) && cardTemplate)
                MakeCard(*cardTemplate, *item, group);
    };
    // Placeholders skip the lock and element filters; one without a type still gets a card, which
    // SetItemData leaves unfilled.
    const auto eachPlaceholder = [&](const std::vector<const BagItemData*>& items,
                                     const engine::Ref<BagItemCardView>& cardTemplate) {
        for (const BagItemData* item : items)
            if (item && cardTemplate) MakeCard(*cardTemplate, *item, Group::Locked);
    };
    const auto unlocked = [](const BagItemData& item) { return !item.itemType->isLocked; };
    const auto locked = [](const BagItemData& item) { return item.itemType->isLocked; };

    // The two element lists are tested separately, so an item whose type matches both gets a card
    // in each section.
    eachEntry([&](const BagItemData& item) { return unlocked(item) && CanShow(item); },
              unlockedItemCardTemplate, Group::Unlocked);
    HideTemplate(unlockedItemCardTemplate);
    eachEntry([&](const BagItemData& item) { return locked(item) && CanShow(item); },
              lockedItemCardTemplate, Group::Locked);
    HideTemplate(lockedItemCardTemplate);
    eachPlaceholder(dummyUnitDatas, lockedItemCardTemplate);
    // The tower templates stay as the scene has them.
    eachEntry([&](const BagItemData& item) { return unlocked(item) && IsTowerCard(item); },
              unlockedTowerCardTemplate, Group::Unlocked);
    eachEntry([&](const BagItemData& item) { return locked(item) && IsTowerCard(item); },
              lockedTowerCardTemplate, Group::Locked);
    eachPlaceholder(dummyTowerDatas, lockedTowerCardTemplate);
    OnInit.Raise();
}

BagItemCardView* AllItemsListView::MakeCard(BagItemCardView& cardTemplate, const BagItemData& item,
                                            Group group) {
    const engine::Transform& at = cardTemplate.transform();
    engine::SceneObject* object =
        engine::SpawnCopy(cardTemplate.sceneObject(), at.position(), at.rotation());
    BagItemCardView* card = object ? object->GetComponent<BagItemCardView>() : nullptr;
    if (!card) {
        engine::Log::Error("AllItemsListView on '" + name() + "' could not copy the card '" +
                           cardTemplate.name() + "' for " + item.name + ".");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // The template may already be hidden, as for placeholders or a rebuild after an unlock.
    // Turning the copy on must precede the fill, since the card's Delay drops the badge check
    // while its object is inactive.
    object->SetActive(true);
    card->SetItemData(&item, _bagItemsManager.Get());
    _cardSubscriptions += card->OnSelected.Connect(this, &AllItemsListView::OnSelectItemCard);
    _allItemCards.emplace_back(card);
    if (group == Group::Locked) {
        _lockItemCardList.emplace_back(card);
        std::vector<engine::TextLabel*> texts;
        object->GetComponentsInChildren<engine::TextLabel>(texts);
        // Written after the fill so that SetItemData cannot overwrite it during the build. The
        // label changed is the last one in the order the engine lists them.
        if (!texts.empty()) texts.back()->text = "0";
    }
    return card;
}

void AllItemsListView::HideTemplate(const engine::Ref<BagItemCardView>& cardTemplate) {
    if (BagItemCardView* card = cardTemplate.Get()) card->sceneObject().SetActive(false);
}

void AllItemsListView::Clear() {
    // Cards are disconnected before they are destroyed, and the lists are emptied last because the
    // loop still walks one of them.
    _cardSubscriptions.Clear();
    for (const engine::Ref<BagItemCardView>& card : _allItemCards)
        if (BagItemCardView* live = card.Get()) engine::Destroy(&live->sceneObject());
    _allItemCards.clear();
    _lockItemCardList.clear();
}

bool AllItemsListView::CanShow(const BagItemData& item) const {
    return CarriesAny(item, allowedElements);
}

bool AllItemsListView::IsTowerCard(const BagItemData& item) const {
    return CarriesAny(item, allowedTowerElements);
}

// Cards keep the template they were copied from, so a change of lock state needs the rebuild in
// OnItemUnlocked. A card that holds no item passes null, which SetItemData ignores.
void AllItemsListView::UpdateView() {
    for (const engine::Ref<BagItemCardView>& card : _allItemCards)
        if (BagItemCardView* live = card.Get())
            live->SetItemData(live->BagItemData(), _bagItemsManager.Get());
}

// Rebuilds instead of refilling because an unlocked item moves to another template and another
// place in the list. Init raises OnInit again at its end.
void AllItemsListView::OnItemUnlocked() {
    Clear();
    Init();
}

void AllItemsListView::OnSelectItemCard(const BagItemData* itemData, bool openDetails) {
    // Taps on cards with openDetailsOnClick off stop here.
    if (openDetails) _signalBus->Fire(MainMenuInstaller::ItemCardOpenCommand{itemData});
}
