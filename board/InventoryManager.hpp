#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/InventorySignals.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/routine/Routine.hpp"
#include "flow/ISilverCoinAccount.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/signals/CombatSignals.hpp"

class BagDraggableItem;
class BagItemData;
class BagItemUseData;
class DraggableItem;
class ElementData;
class FloatingImageTextSpawner;
class GameLoader;
class GridCell;
class GridManager;
class InventoryView;
class ItemDatabase;
class OfferRoll;
class RvConfirmationView;
class SoundManager;
class WaveSpawner;

namespace engine {
class SignalBus;
}

// The run inventory of the battle scene: what the dock offers (tier lists from the deck, the
// level's custom items, grid-cell items every few rolls, the wave's economy), which items are
// in the dock and on the grid, the silver-coin account with its refreshes, purchases, sales and
// per-wave pay-out, and the board's open and locked phases.
class InventoryManager : public engine::Component, public ISilverCoinAccount {
public:
    using ItemList = std::vector<const BagItemData*>;

    bool gridItemsEnabled = true;
    // Its activeItems (the player's deck) decide which item types refresh rolls offer.
    const ItemDatabase* activeItemDatabase = nullptr;
    // Every offerable item at every level.
    ItemList bagItemDatabase;
    // Items that open blocked cells.
    ItemList gridItemsDatabase;
    // Always offerable.
    ItemList currencyItemsDatabase;
    // The run record of the items on the grid.
    InventoryData* inventoryData = nullptr;
    // The data of the items on the grid, aligned with ActiveBagItems.
    ItemList activeItemsData;
    // The dock: every offered item is a child of it.
    engine::Ref<engine::Transform> generatedItemsParent;
    const BagItemUseData* gridUse = nullptr;
    const ElementData* currencyType = nullptr;
    int initialSilverCoins = 30;
    // The price of a paid refresh.
    int silverCoinsPerBuy = 15;
    int freeRefreshCount = 1;
    // Weights of the number of rolls until the next grid-cell item (1, 2, 3...).
    std::vector<int> gridAppearRefreshCount{1, 2, 4, 4, 2, 1};
    float level2ProbabilityPerRefresh = 0.25f;
    float level3ProbabilityPerRefresh = 0.1f;
    float popupScale = 1.0f;
    const engine::Sprite* luckySprite = nullptr;
    // The merge popup's image by item level (index level - 1).
    std::vector<const engine::Sprite*> levelWiseSprite;
    std::string refreshSilverCoinsPlacement = "SilverCoins";
    bool showWarningOnNoUnitPowered = true;
    // The fight needs a unit or tower spawner on the grid (a lit one, with the warning above).
    // Off where the board's pieces are not the fighters (the arena, whose weapons fight), so
    // that any board may go to the fight there.
    bool fightNeedsSpawner = true;
    engine::Ref<GridCell> unitSellCell;
    bool reflectorUnitPowerMultiply = false;
    bool unitSellingEnabled = false;
    const engine::AudioClip* coinBuySellSFX = nullptr;
    // The wave economy of the latest wave-open roll.
    WaveEconomy waveEconomy;

    // Raised once a new offer stands in the dock (every deal, the board's reopening included).
    engine::Event<> OnDockDealt;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    int AvailableSilverCoins() const override { return _availableSilverCoins; }
    bool CanRefresh() const { return _availableSilverCoins >= silverCoinsPerBuy; }
    bool FreeRefreshAvailable() const { return freeRefreshCount > 0; }
    bool CanModifyGrid() const { return _canModifyGrid; }
    bool LevelStartable() { return HasActiveItems(); }
    engine::Transform* GeneratedItemsParent() const { return generatedItemsParent.Get(); }
    const ItemList& ActiveItem() const { return activeItemsData; }
    const std::vector<engine::Ref<BagDraggableItem>>& ActiveBagItems() const {
        return _activeItems;
    }
    const std::vector<engine::Ref<DraggableItem>>& DockItems() const { return _dockItems; }
    const std::vector<engine::Ref<DraggableItem>>& SpawnedItems() const { return _spawnedItems; }
    const ItemList& SelectedItems() const { return _selectedItems; }
    const ItemList& SelectableItemsLv1() const { return _selectableItemsLv1; }
    const ItemList& SelectableItemsLv2() const { return _selectableItemsLv2; }
    const ItemList& SelectableItemsLv3() const { return _selectableItemsLv3; }
    const ItemList& GridItemsFree() const { return _gridItemsFree; }
    const ItemList& PlaceableGrids() const { return _placeableGrids; }
    int GridItemRefreshLeft() const { return _gridItemRefreshLeft; }
    int CustomItemIndex() const { return _customItemIndex; }

    // Offers (the dock is replaced each time).
    void GenerateItems(int amount, bool isRefresh, bool forceLv2);
    void GenerateItems(const ItemList& providedItems);
    void RefreshRandomItems(ItemList& selectedItems, int requiredAmount, bool isRefresh);
    int GetRandomGridRefresh();
    void RefreshPlaceableGrids();
    ItemList GetItemsWeighted(int amount, const ItemList& selectableItems);
    void NormalRoll(ItemList& selectedItems, int requiredAmount);
    void EconomyRoll(ItemList& selectedItems, int requiredAmount);
    void ShuffleList(ItemList& list);
    ItemList GetItemsWeightedUniqueElements(int amount, const ItemList& selectableItems);
    // The same item type one level up; none at the top level.
    const BagItemData* GetMergedUpItem(const BagItemData* itemData) const;
    void SpawnItems();
    void PopupLucky(engine::Vector3 position, const engine::Sprite* sprite);
    void Popup(engine::Vector3 position, int level);
    void LogCommon(int economyIndex);

    // The catalogue item of that asset name (offers, grid-cell and currency items); null when
    // there is none.
    const BagItemData* FindCatalogueItem(std::string_view name) const;

    // Coins, refreshes and phases.
    // A restored battle has its saved coins: the level-start grant is not added to them.
    void SkipStartGrant() { _startGrantSkipped = true; }
    void SetFreeRefreshCount(bool value);
    void SetAvailableSilverCoins(int value);
    void UpdateCoinVisuals();
    void UpdateRefresh();
    void RefreshItems();
    void RefreshLevelTwoGuarantee();
    void ShowRvConfirmation();
    bool CanBuyItem(const BagDraggableItem* bagItem) const;
    bool OnItemBuy(BagDraggableItem* bagItem);
    void AddSilverCoins(int amount);
    void OnItemSell(BagDraggableItem* bagItem);
    bool HasActiveItems();
    void InventoryModificationCompleted();

    // Signal handlers.
    void OnLevelStarted();
    void OpenInventory();
    void OnInventoryModificationCompleted();
    void OnWaveCompleted(const CombatSignals::WaveCompleted& signal);
    void UpdateActiveBagItemsFromGrid(const InventorySignals::InventoryUpdated& signal);
    void OnItemUnPlaced(const InventorySignals::ItemUnplaced& signal);
    void OnMergeDockStart(const InventorySignals::MergeStartedOnDock& signal);
    void OnMergeDockComplete(const InventorySignals::MergeCompletedOnDock& signal);
    void OnMergeCompletedInGrid(const InventorySignals::MergeCompletedInGrid& signal);
    void OnItemMerged(const InventorySignals::ItemMerged& signal);

private:
    // The roll over the shared random stream with this inventory's level odds.
    OfferRoll Roll() const;
    void BuildTierLists();
    void ClearDock(bool destroyLater);
    void RemoveFromDock(const DraggableItem* item);
    void AddToDock(DraggableItem* item);
    std::vector<WaveEconomy>* ActiveWaveEconomies() const;
    int ActiveWaveIndex() const;
    void PayWaveEarning();
    engine::Routine SpawnItemsRoutine(std::vector<engine::Ref<DraggableItem>> spawned);
    bool IsFreeGridItem(const BagItemData* data) const;
    void PlayCoinSound();

    engine::Ref<GridManager> _gridManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<InventoryView> _inventoryView;
    engine::Ref<RvConfirmationView> _rvConfirmationView;
    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<WaveSpawner> _waveSpawner;

    std::vector<engine::Ref<DraggableItem>> _spawnedItems;
    std::vector<engine::Ref<DraggableItem>> _dockItems;
    int _availableSilverCoins = 0;
    ItemList _selectedItems;
    std::vector<engine::Ref<BagDraggableItem>> _activeItems;
    int _gridItemRefreshLeft = 0;
    int _customItemIndex = 0;
    ItemList _selectableItemsLv1;
    ItemList _selectableItemsLv2;
    ItemList _selectableItemsLv3;
    ItemList _gridItemsFree;
    bool _canModifyGrid = false;
    ItemList _placeableGrids;
    bool _tierListsBuilt = false;
    bool _startGrantSkipped = false;
    engine::RoutineHandle _spawnRoutine;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
