#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "meta/BagItemEntity.hpp"

class BagItemData;
class BagItemTypeData;
class ElementData;
class GameLoader;
class ResourceData;
class SlotsManager;

namespace engine {
class SignalBus;
}

// The player's item collection: every item type's level, lock and place in the deck. Unlocks
// items by player level or for payment, upgrades them, tells the cards which upgrades can be paid
// now and raises OnChanged whenever its saved state changes. The framework reads its catalogue
// when it turns random rewards into item shards.
class BagItemsManager : public engine::Component, public IBagItemsState {
public:
    static constexpr float kUnlockSignalDelay = 2.0f;
    static constexpr float kStatRefreshDelay = 2.0f;
    static constexpr float kSecondDeckSaveDelay = 1.0f;

    // Editor-set: the catalogue of every item (one entry per item type) and the active deck,
    // whose empty positions hold null.
    ItemDatabase* itemDatabase = nullptr;
    // Editor-set: the player-level resource; its amount is compared with the unlock levels.
    const ResourceData* playerXp = nullptr;
    // Editor-set: true in the battle scene, false in the menu.
    bool isInLevel = false;
    // Editor-set: only items with one of these elements take part in the upgradeable checks.
    std::vector<const ElementData*> allowedElements;

    // The saved state changed; null when the change is the deck's.
    engine::Event<BagItemTypeData*> OnChanged;
    // Whether the item type's next upgrade can be paid now.
    engine::Event<BagItemTypeData*, bool> OnItemUpgradeable;
    // Every type's stats were set to its saved level.
    engine::Event<> OnStatsRefreshed;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    bool IsInLevel() const override { return isInLevel; }
    const ItemDatabase* GetItemDatabase() const override { return itemDatabase; }

    // False without a wallet and at the type's maximum level; else whether the wallet covers
    // both lines of the next level's price. The lock state is not considered.
    bool CanUpgradeItem(const BagItemTypeData& itemTypeData) const;
    // The next level's upgrade resource, then its shards, each the ceiling of the table's cost
    // (0 for a level the table lacks, and at the maximum level, where nothing is looked up).
    static std::vector<ResourceAmountData> GetResourceAmountList(
        const BagItemTypeData& itemTypeData);
    // Pays and performs one upgrade; false (nothing changes) when it cannot be paid.
    bool UpgradeItem(BagItemTypeData& itemTypeData);
    // Pays the next level's price and unlocks the item; false for an item already unlocked or
    // a price that cannot be paid.
    bool UnlockItemPaid(const BagItemData& item);
    bool CanUpgradeAnyItem() const;
    int GetShardsCount(const BagItemTypeData& itemTypeData) const;
    static int GetShardsCountRequired(const BagItemTypeData& itemTypeData);
    // The deck was edited: saved at once and again a second later.
    void SaveItems();

    // The saver's record: one entry per catalogue item, in catalogue order.
    std::vector<BagItemEntity> GetEntities();
    // The default record, which is also applied.
    std::vector<BagItemEntity> GetEntitiesDefault();
    // Applies a record: items found by name, the deck packed from position 0 in record order
    // and padded to the slot count when there is a slot service.
    void SetEntities(const std::vector<BagItemEntity>& entities);
    const std::vector<BagItemEntity>& Entities() const { return _bagItemEntities; }

    // Content tools: fill the per-level tables of the upgradeable stats from the stats'
    // defaults and the type's increase percentages.
    void RecalculateAllItemsUpgradeableData();
    static void RecalculateItemUpgradeableData(BagItemTypeData& itemType);
    void SetItemTypeDirty(BagItemTypeData&) {}

    void CheckUnlockable();
    void CheckUpgradeable();

private:
    void SaveItemsUpdate();
    void OnActiveItemsUpdated(const MainMenuInstaller::ActiveItemsUpdated&) { SaveItems(); }
    void OnResourceUpdated(const ResourceDictionary& resources);
    void OnItemTypeChanged(BagItemTypeData* itemType) { OnChanged.Raise(itemType); }
    void ConnectWallet();
    void RefreshAllStats();
    // Each catalogue type once, in catalogue order.
    std::vector<BagItemTypeData*> CatalogueTypes() const;
    std::vector<const BagItemData*> AllowedItems() const;
    bool Pay(const BagItemTypeData& itemTypeData);
    BagItemEntity DefaultEntity(const BagItemTypeData& itemType) const;

    engine::Ref<PlayerResource> _playerResource;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<SlotsManager> _slotsManager;
    std::vector<BagItemEntity> _bagItemEntities;
    // Made in OnEnable (the wallet's from the start on), ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
