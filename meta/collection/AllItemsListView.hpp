#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/resources/PlayerResource.hpp"

class BagItemCardView;
class BagItemData;
class BagItemsManager;
class ElementData;
class ItemDatabase;

namespace engine {
class SignalBus;
}

// The collection grid: one card per catalogue item, in six groups (unlocked, locked and
// placeholder units, then the same for towers). Refilled on upgrades and wallet changes, rebuilt
// when an item unlocks; a tap on a card asks for its detail screen.
class AllItemsListView : public engine::Component {
public:
    using Cards = std::vector<engine::Ref<BagItemCardView>>;

    // Editor-set: copies are made under each template's own parent.
    engine::Ref<BagItemCardView> unlockedItemCardTemplate;
    engine::Ref<BagItemCardView> lockedItemCardTemplate;
    engine::Ref<BagItemCardView> unlockedTowerCardTemplate;
    engine::Ref<BagItemCardView> lockedTowerCardTemplate;
    const ItemDatabase* itemDatabase = nullptr;
    // Shown as locked cards after the real ones.
    std::vector<const BagItemData*> dummyUnitDatas;
    std::vector<const BagItemData*> dummyTowerDatas;
    // An item is a unit card when it carries one of these, a tower card when it carries one of
    // the tower list; an item may be both.
    std::vector<const ElementData*> allowedElements;
    std::vector<const ElementData*> allowedTowerElements;

    // A build has finished.
    engine::Event<> OnInit;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every card in build order, and the locked and placeholder ones.
    const Cards& AllItemCards() const { return _allItemCards; }
    const Cards& LockedItemCardList() const { return _lockItemCardList; }

    void Init();
    void Clear();
    bool CanShow(const BagItemData& item) const;
    bool IsTowerCard(const BagItemData& item) const;
    void UpdateView();
    void OnItemUnlocked();
    void OnResourceUpdate(const ResourceDictionary&) { UpdateView(); }
    void OnSelectItemCard(const BagItemData* itemData, bool openDetails);

private:
    enum class Group { Unlocked, Locked };

    // A filled, subscribed copy of the template; null (logged) when it cannot be made.
    BagItemCardView* MakeCard(BagItemCardView& cardTemplate, const BagItemData& item, Group group);
    static void HideTemplate(const engine::Ref<BagItemCardView>& cardTemplate);

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<PlayerResource> _playerResource;
    Cards _allItemCards;
    Cards _lockItemCardList;
    // The cards' selection events, ended by Clear and with the grid.
    engine::ScopedConnections _cardSubscriptions;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
