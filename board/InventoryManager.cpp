/*
 * Deals offers of draggable items into a dock, follows them between dock and grid, and keeps the
 * silver-coin balance that pays for them. Opening the board or refreshing leads to GenerateItems,
 * which clears the old dock, fills _selectedItems from the level's custom list and then from
 * rolls, and hands over to SpawnItems to build the scene objects. From then on bus signals drive
 * the state: merges and placements edit the two dock lists, and each inventory update rebuilds the
 * active items from the grid cells. Coin changes end in UpdateCoinVisuals, which informs the bus
 * and the refresh button. Inject has to run before OnEnable, because the bus connections are made
 * there.
 */
#include "board/InventoryManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/lanes/WaveSpawner.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/GridManager.hpp"
#include "board/GridRVHolder.hpp"
#include "board/InventoryView.hpp"
#include "board/OfferRoll.hpp"
#include "board/Shape.hpp"
#include "board/ShapeSquare.hpp"
#include "board/UnitBase.hpp"
#include "board/UnitSpawnerUnitBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "flow/ElementData.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/views/RvConfirmationView.hpp"

namespace {

using ItemList = InventoryManager::ItemList;

constexpr int kOfferSize = 3;
// The amount is also written out in the confirmation text of ShowRvConfirmation, so the two must
// change together.
constexpr int kRewardedCoins = 30;
// Leaves a short window after OnStart in which SkipStartGrant can still cancel the grant.
constexpr float kStartGrantDelay = 0.1f;
constexpr float kWaveEarningDelay = 0.8f;
constexpr float kCoinAnimationDelay = 0.1f;
constexpr float kLuckyPopupWait = 0.3f;
constexpr float kPopupDuration = 0.5f;
// Delay of the old dock's destruction when a saved dock is restored.
constexpr float kRestoreDestroyDelay = 0.01f;

// Compares pointers, not contents: two records with equal fields count as different items.
bool Contains(const ItemList& list, const BagItemData* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
bool ContainsRef(const std::vector<engine::Ref<T>>& list, const T* item) {
    for (const engine::Ref<T>& entry : list)
        if (entry.Get() == item) return true;
    return false;
}

template <class T>
void EraseRef(std::vector<engine::Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& entry) { return entry.Get() == item; });
}

}  // namespace

void InventoryManager::Inject(engine::Resolver& resolver) {
    _gridManager = resolver.Resolve<GridManager>();
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
    _inventoryView = resolver.Resolve<InventoryView>();
    _rvConfirmationView = resolver.Resolve<RvConfirmationView>();
    _floating = resolver.Resolve<FloatingImageTextSpawner>();
    _soundManager = resolver.Resolve<SoundManager>();
    _waveSpawner = resolver.Resolve<WaveSpawner>();
}

// Connects nothing to the bus while _signalBus is null, and does not retry until the component is
// enabled again. OnDisable clears the whole set, so a disabled inventory misses the signals sent
// meanwhile.
void InventoryManager::OnEnable() {
    if (_signalBus) {
        engine::SignalBus& bus = *_signalBus;
        using S = CombatSignals;
        using M = InventoryManager;
        _subscriptions += bus.Connect<S::LevelStarted>(this, &M::OnLevelStarted);
        // The handler's parameter tells Connect which signal is meant. Handlers without a
        // parameter, such as OpenInventory, need the signal named as a template argument instead.
        _subscriptions += bus.Connect(this, &M::UpdateActiveBagItemsFromGrid);
        _subscriptions += bus.Connect(this, &M::OnItemUnPlaced);
        _subscriptions += bus.Connect<S::OpenInventory>(this, &M::OpenInventory);
        _subscriptions += bus.Connect(this, &M::OnMergeDockStart);
        _subscriptions += bus.Connect(this, &M::OnMergeDockComplete);
        _subscriptions += bus.Connect(this, &M::OnMergeCompletedInGrid);
        _subscriptions += bus.Connect(this, &M::OnWaveCompleted);
        _subscriptions += bus.Connect(this, &M::OnItemMerged);
        _subscriptions += bus.Connect<S::InventoryModificationCompleted>(
            this, &M::OnInventoryModificationCompleted);
    }
    if (_inventoryView)
        _subscriptions += _inventoryView->OnRefreshLevelTwo.Connect(
            this, &InventoryManager::RefreshLevelTwoGuarantee);
}

void InventoryManager::OnDisable() {
    _subscriptions.Clear();
}

void InventoryManager::OnStart() {
    BuildTierLists();
    engine::Tween::InvokeLater(*this, kStartGrantDelay, [](InventoryManager& self) {
        // The flag is read when the delay ends, not when the call is scheduled. The grant is added
        // to the balance, so coins gained during the delay are kept.
        if (self._startGrantSkipped) return;
        self._availableSilverCoins += self.initialSilverCoins;
        self.UpdateCoinVisuals();
    });
}

void InventoryManager::OnDestroy() {
    // The record is not owned here and can outlive this component, while its entries refer to bag
    // items of this board.
    if (inventoryData) inventoryData->bagItemDatas.clear();
}

// ---- Tier lists -------------------------------------------------------------------------

void InventoryManager::BuildTierLists() {
    // Runs once, from OnStart or from the first deal, whichever comes first, so a deal made before
    // OnStart still finds its lists. Changes to the deck or the catalogues after that do not reach
    // the tiers.
    if (_tierListsBuilt) return;
    _tierListsBuilt = true;
    _gridItemRefreshLeft = GetRandomGridRefresh();
    ItemList* tiers[] = {&_selectableItemsLv1, &_selectableItemsLv2, &_selectableItemsLv3};
    if (activeItemDatabase) {
        for (const BagItemData* deckEntry : activeItemDatabase->activeItems) {
            if (!OfferRoll::IsOfferable(deckEntry)) continue;
            // A deck entry stands for its item type, not for its own level: each catalogue item of
            // that type goes into the tier of its level. With catalogue levels 1 to 4, one deck
            // entry adds one item to each of the three tiers, and level 4 is left out.
            for (const BagItemData* item : bagItemDatabase) {
                if (!item || item->itemType != deckEntry->itemType) continue;
                if (item->itemLevel < 1 || item->itemLevel > 3) continue;
                ItemList& tier = *tiers[item->itemLevel - 1];
                // A deck naming one type twice must not weigh it double.
                if (!Contains(tier, item)) tier.push_back(item);
            }
        }
    }
    // Currency items skip the deck and the IsOfferable test, so they can be rolled whatever the
    // player's deck holds.
    for (const BagItemData* item : currencyItemsDatabase) {
        if (!item || item->itemLevel < 1 || item->itemLevel > 3) continue;
        ItemList& tier = *tiers[item->itemLevel - 1];
        if (!Contains(tier, item)) tier.push_back(item);
    }
    _gridItemsFree.clear();
    for (const BagItemData* item : gridItemsDatabase) {
        if (item && !IsFreeGridItem(item)) continue;
        if (item) _gridItemsFree.push_back(item);
    }
}

bool InventoryManager::IsFreeGridItem(const BagItemData* data) const {
    if (!data) return false;
    // An item without a template, or with a template that builds nothing, cannot carry a
    // GridRVHolder and counts as free. For the others the answer comes from building the template
    // once and searching the result, which is costly enough to be done while the tier lists are
    // built and not per roll.
    if (!data->draggableItemPrefab) return true;
    // Built on a scratch object that never wakes, so nothing of it runs.
    if (!data->draggableItemPrefab->build) return true;
    engine::Scene& scene = sceneObject().scene();
    engine::SceneObject& probe = scene.CreateObject("GridRVHolder probe");
    // Must come before the build below, since components built under an active object could wake.
    probe.SetActive(false);
    engine::SceneObject& root = probe.CreateChild(data->draggableItemPrefab->name);
    data->draggableItemPrefab->build(root);
    // The template's active children as built: the probe itself is inactive.
    bool hasHolder = false;
    // Depth-first search with an explicit stack. An inactive object is dropped together with its
    // whole subtree, so a holder below a switched-off child does not make the item non-free.
    std::vector<engine::SceneObject*> pending{&root};
    while (!pending.empty() && !hasHolder) {
        engine::SceneObject* object = pending.back();
        pending.pop_back();
        if (!object->active()) continue;
        if (object->GetComponent<GridRVHolder>()) hasHolder = true;
        for (int i = 0; i < object->transform().childCount(); ++i)
            pending.push_back(&object->transform().GetChild(i)->sceneObject());
    }
    engine::Destroy(&probe);
    return !hasHolder;
}

// ---- Rolls ------------------------------------------------------------------------------

OfferRoll InventoryManager::Roll() const {
    // Built anew for each roll, so changed level odds apply from the next roll on.
    return OfferRoll(engine::Random::Shared(), level2ProbabilityPerRefresh,
                     level3ProbabilityPerRefresh);
}

int InventoryManager::GetRandomGridRefresh() {
    return Roll().GridRefresh(gridAppearRefreshCount);
}

void InventoryManager::RefreshPlaceableGrids() {
    // Rebuilt at each random roll because the set of blocked cells changes as the board opens up.
    // The found start position is discarded; what counts is that the shape fits somewhere on
    // blocked cells.
    _placeableGrids.clear();
    if (!_gridManager) return;
    for (const BagItemData* item : gridItemsDatabase) {
        if (!item || !item->itemType || !item->itemType->shapeData) continue;
        Vector2Int start;
        if (_gridManager->TryGetShapeStartPositionOnBlocked(item->itemType->shapeData, start))
            _placeableGrids.push_back(item);
    }
}

ItemList InventoryManager::GetItemsWeighted(int amount, const ItemList& selectableItems) {
    return Roll().Weighted(amount, selectableItems);
}

void InventoryManager::ShuffleList(ItemList& list) {
    Roll().Shuffle(list);
}

// Replaces the dock with a new offer. The level's custom items are served first, in order, and
// rolls fill the rest. isRefresh selects the deck roll instead of the wave economy roll, and
// forceLv2 lifts one level-1 entry by a level.
void InventoryManager::GenerateItems(int amount, bool isRefresh, bool forceLv2) {
    BuildTierLists();
    ClearDock(false);
    _selectedItems.clear();
    const LevelSetting* level = _gameLoader ? _gameLoader->CurrentLevelSetting() : nullptr;
    bool servedInFull = false;
    if (level) {
        const ItemList& custom = level->customItemsList;
        // _customItemIndex carries over between deals, so each custom entry is served once. With
        // four custom items and offers of three, the first deal takes entries 0 to 2, the second
        // takes entry 3 and rolls two more, and the third is rolled entirely.
        if (_customItemIndex < static_cast<int>(custom.size())) {
            while (amount > 0 && _customItemIndex < static_cast<int>(custom.size())) {
                _selectedItems.push_back(custom[static_cast<std::size_t>(_customItemIndex)]);
                ++_customItemIndex;
                --amount;
            }
            servedInFull = amount <= 0;
        }
    }
    // An offer filled by custom items alone skips this call, so the countdown to the next
    // grid-cell item does not move in that deal.
    if (!servedInFull) RefreshRandomItems(_selectedItems, amount, isRefresh);
    if (forceLv2) {
        // Lifts the first level-1 entry whose type is not for grid use, then stops. An offer
        // without such an entry stays as rolled.
        for (const BagItemData*& entry : _selectedItems) {
            if (!entry || !entry->itemType || entry->itemLevel != 1) continue;
            if (gridUse && entry->itemType->itemUse == gridUse) continue;
            entry = GetMergedUpItem(entry);
            break;
        }
    }
    SpawnItems();
}

// Puts a given offer in the dock without rolling, so coins, free refreshes, the custom index and
// the grid-cell countdown stay untouched. The list is assigned without clearing _selectedItems
// first, which lets a caller pass SelectedItems() itself.
void InventoryManager::GenerateItems(const ItemList& providedItems) {
    BuildTierLists();
    ClearDock(true);
    _selectedItems = providedItems;
    SpawnItems();
}

// Empties both dock lists at once, even when destroyLater postpones the destruction of the
// objects. Stopping the running spawn pass also means that the old deal no longer fires
// ItemSpawnedInDock.
void InventoryManager::ClearDock(bool destroyLater) {
    if (_spawnRoutine.id != 0) {
        // A pass still waiting for its popups belongs to the old dock.
        engine::StopRoutine(_spawnRoutine);
        _spawnRoutine = {};
    }
    // Objects are gathered from the list and from the dock's children, because a listed item may
    // hang elsewhere and a child may be unlisted. Collecting first keeps the destruction from
    // disturbing the walk over the children. An object found both ways is caught by the
    // pending-destroy test below on the immediate path.
    std::vector<engine::SceneObject*> doomed;
    for (engine::Ref<DraggableItem>& item : _spawnedItems)
        if (item) doomed.push_back(&item->sceneObject());
    if (engine::Transform* dock = generatedItemsParent.Get())
        for (int i = 0; i < dock->childCount(); ++i)
            doomed.push_back(&dock->GetChild(i)->sceneObject());
    _spawnedItems.clear();
    _dockItems.clear();
    for (engine::SceneObject* object : doomed) {
        if (object->IsPendingDestroy()) continue;
        if (destroyLater) {
            // The object may be gone before the delay ends, so the callback holds a Ref and tests
            // it instead of keeping a raw pointer.
            engine::Ref<engine::SceneObject> target(object);
            engine::Tween::InvokeLater(*this, kRestoreDestroyDelay, [target](InventoryManager&) {
                if (target) engine::Destroy(target.Get());
            });
        } else {
            engine::Destroy(object);
        }
    }
}

// Appends to the entries already chosen. At most one grid-cell item is added, which takes one
// place of requiredAmount, and the remaining places go to the economy roll or the deck roll.
void InventoryManager::RefreshRandomItems(ItemList& selectedItems, int requiredAmount,
                                          bool isRefresh) {
    RefreshPlaceableGrids();
    if (requiredAmount >= 1 && gridItemsEnabled && !_placeableGrids.empty()) {
        // The countdown moves only in rolls where some grid item fits on the board. With 2 left,
        // this roll brings it to 1 and adds nothing; the next brings it to 0, draws a new count
        // and adds one grid item, so an offer of three has two places left for other items.
        --_gridItemRefreshLeft;
        if (_gridItemRefreshLeft <= 0) {
            _gridItemRefreshLeft = GetRandomGridRefresh();
            const ItemList pick = GetItemsWeighted(1, _placeableGrids);
            selectedItems.insert(selectedItems.end(), pick.begin(), pick.end());
            --requiredAmount;
        }
    }
    if (!isRefresh) {
        EconomyRoll(selectedItems, requiredAmount);
    } else {
        NormalRoll(selectedItems, requiredAmount);
        // Mixes the whole list, custom and grid-cell entries included, so that these do not always
        // stand first. The economy branch keeps its order.
        ShuffleList(selectedItems);
    }
}

void InventoryManager::NormalRoll(ItemList& selectedItems, int requiredAmount) {
    Roll().Normal(selectedItems, requiredAmount, _selectableItemsLv1, _selectableItemsLv2,
                  _selectableItemsLv3);
}

// Returns a pointer into the economy's own list, not a copy, or null when the loader, the level or
// its economy is absent. Callers have to test both the pointer and the wave index.
std::vector<WaveEconomy>* InventoryManager::ActiveWaveEconomies() const {
    const LevelSetting* level = _gameLoader ? _gameLoader->CurrentLevelSetting() : nullptr;
    LevelEconomy* economy = level ? level->GetActiveLevelEconomy() : nullptr;
    return economy ? &economy->waveEconomies : nullptr;
}

int InventoryManager::ActiveWaveIndex() const {
    // Without a spawner the first wave's economy applies.
    return _waveSpawner ? _waveSpawner->ActiveWaveIndex() : 0;
}

// Fills the offer at the opening of a wave from that wave's economy entry. A full offer returns
// before waveEconomy is touched.
void InventoryManager::EconomyRoll(ItemList& selectedItems, int requiredAmount) {
    int n = requiredAmount;
    if (n <= 0) return;
    auto append = [&selectedItems](const ItemList& picks) {
        selectedItems.insert(selectedItems.end(), picks.begin(), picks.end());
    };
    std::vector<WaveEconomy>* economies = ActiveWaveEconomies();
    const int index = ActiveWaveIndex();
    if (!economies || index < 0 || index >= static_cast<int>(economies->size())) {
        // Past the economy's list the deck's level-1 items fill what is left of the offer;
        // the custom and grid-cell entries already chosen stay.
        append(GetItemsWeighted(n, _selectableItemsLv1));
        return;
    }
    // Kept as a copy in the public field. The fallback above returns earlier, so past the end of
    // the list the field still holds the last wave that had an entry.
    waveEconomy = (*economies)[static_cast<std::size_t>(index)];
    if (waveEconomy.unitPlacementBy == UnitPlacementBy::Unit) {
        // The fixed list is added whole, whatever n is: its length decides how many items appear.
        append(waveEconomy.itemsToShow);
        return;
    }
    ItemList tiers[3];
    // The tiers come from the full item catalogue filtered by the wave's elements, so items
    // outside the player's deck can be offered here.
    OfferRoll::ElementTiers(bagItemDatabase, waveEconomy.elementsToPickFrom, tiers);
    Roll().Economy(selectedItems, n, tiers, _selectableItemsLv1);
}

ItemList InventoryManager::GetItemsWeightedUniqueElements(int amount,
                                                          const ItemList& selectableItems) {
    return Roll().WeightedUniqueElements(amount, selectableItems, _selectableItemsLv1);
}

const BagItemData* InventoryManager::GetMergedUpItem(const BagItemData* itemData) const {
    if (!itemData || !itemData->itemType) return nullptr;
    // Looks for the same type exactly one level higher, first among the bag items and then among
    // the currency items. A level-1 item needs a level-2 entry of its type; a gap in the levels is
    // not bridged.
    const int wanted = itemData->itemLevel + 1;
    for (const BagItemData* item : bagItemDatabase)
        if (item && item->itemType == itemData->itemType && item->itemLevel == wanted) return item;
    for (const BagItemData* item : currencyItemsDatabase)
        if (item && !Contains(bagItemDatabase, item) && item->itemType == itemData->itemType &&
            item->itemLevel == wanted)
            return item;
    return nullptr;
}

const BagItemData* InventoryManager::FindCatalogueItem(std::string_view name) const {
    // The catalogues are searched in this order and the first exact name match wins, so a name
    // used twice resolves to the bag item.
    for (const ItemList* list : {&bagItemDatabase, &gridItemsDatabase, &currencyItemsDatabase})
        for (const BagItemData* item : *list)
            if (item && item->name == name) return item;
    return nullptr;
}

void InventoryManager::LogCommon(int economyIndex) {
    std::vector<WaveEconomy>* economies = ActiveWaveEconomies();
    if (!economies || economyIndex < 0 || economyIndex >= static_cast<int>(economies->size()))
        return;
    const WaveEconomy& economy = (*economies)[static_cast<std::size_t>(economyIndex)];
    // Diagnostic only: lists the unlocked item types that share an element with the given wave,
    // without changing the offer.
    for (const BagItemData* item : bagItemDatabase) {
        if (!item || !item->itemType || item->itemType->isLocked) continue;
        if (OfferRoll::SharesElement(*item->itemType, economy.elementsToPickFrom))
            engine::Log::Info("found common element: " + item->itemType->name);
    }
}

// ---- The dock -----------------------------------------------------------------------------

void InventoryManager::SpawnItems() {
    // Turns _selectedItems into scene objects under the dock. Entries without data, template or
    // DraggableItem are left out, so the dock can hold fewer items than SelectedItems().
    engine::Transform* dock = generatedItemsParent.Get();
    if (!dock) {
        engine::Log::Error("InventoryManager on '" + name() + "' has no generatedItemsParent.");
        return;
    }
    std::vector<engine::Ref<DraggableItem>> spawned;
    for (const BagItemData* data : _selectedItems) {
        if (!data || !data->draggableItemPrefab) continue;
        engine::SceneObject* object = engine::Spawn(*data->draggableItemPrefab, dock->position(),
                                                    engine::Quaternion::Identity(), dock);
        if (!object) continue;
        DraggableItem* item = object->GetComponent<DraggableItem>();
        if (!item) {
            engine::Log::Error("The item template '" + data->draggableItemPrefab->name +
                               "' has no DraggableItem; it is not offered.");
            engine::Destroy(object);
            continue;
        }
        // The shape is built from the item type before the item enters the dock lists, so
        // listeners of OnDockDealt find it ready.
        if (Shape* shape = item->Shape(); shape && data->itemType)
            shape->CreateShape(data->itemType->shapeData, 0);
        AddToDock(item);
        spawned.emplace_back(item);
        if (UnitBase* unit = object->GetComponent<UnitBase>()) unit->OnDeactivated();
    }
    _spawnRoutine = engine::StartRoutine(*this, SpawnItemsRoutine(std::move(spawned)));
    // Raised without waiting for the popups; ItemSpawnedInDock is the signal that follows them.
    OnDockDealt.Raise();
}

// Shows the lucky popup for each free grid-cell item, then announces the deal. The list is taken
// by value because the routine outlives the call that started it, and each Ref is tested because
// items can vanish during the waits.
engine::Routine InventoryManager::SpawnItemsRoutine(
    std::vector<engine::Ref<DraggableItem>> spawned) {
    for (engine::Ref<DraggableItem>& item : spawned) {
        if (!item) continue;
        const BagItemData* data =
            item->BagDraggableItem() ? item->BagDraggableItem()->ItemData() : nullptr;
        if (!data || !data->gridCellItem || !Contains(_gridItemsFree, data)) continue;
        // Each free item waits in turn, so two of them pop up after about 0.3 and 0.6 seconds. The
        // wait uses unscaled time and so does not depend on the game's time scale.
        co_await engine::WaitForUnscaledSeconds(kLuckyPopupWait);
        // Bought or merged meanwhile: it has left the dock.
        if (item && ContainsRef(_dockItems, item.Get()))
            PopupLucky(item->transform().position(), luckySprite);
    }
    // Forgets the finished routine, so that the next ClearDock does not try to stop it.
    _spawnRoutine = {};
    if (_signalBus) _signalBus->Fire(InventorySignals::ItemSpawnedInDock{});
}

void InventoryManager::PopupLucky(engine::Vector3 position, const engine::Sprite* sprite) {
    if (_floating) _floating->Spawn(position, popupScale, sprite, kPopupDuration);
}

void InventoryManager::Popup(engine::Vector3 position, int level) {
    // Levels start at 1 and the list at 0, so level 2 shows entry 1. A level outside the list
    // shows no popup.
    if (level < 1 || level > static_cast<int>(levelWiseSprite.size())) return;
    if (_floating)
        _floating->Spawn(position + engine::Vector3{0.0f, 0.0f, 0.25f}, popupScale,
                         levelWiseSprite[static_cast<std::size_t>(level - 1)], kPopupDuration);
}

// The two lists are edited together here, in RemoveFromDock, ClearDock and OnItemUnPlaced, and so
// hold the same entries. Editing one alone would break this, since some checks read _spawnedItems
// and others _dockItems. Nothing here prevents a duplicate; OnItemUnPlaced tests for that itself.
void InventoryManager::AddToDock(DraggableItem* item) {
    if (!item) return;
    _spawnedItems.emplace_back(item);
    _dockItems.emplace_back(item);
}

// Takes the item off the lists without destroying its object. An unlisted item changes nothing, so
// several signals may report the same item.
void InventoryManager::RemoveFromDock(const DraggableItem* item) {
    if (!item) return;
    EraseRef(_spawnedItems, item);
    EraseRef(_dockItems, item);
}

void InventoryManager::OnItemMerged(const InventorySignals::ItemMerged& signal) {
    RemoveFromDock(signal.DraggableItem1);
    RemoveFromDock(signal.DraggableItem2);
}

// Both sources leave the lists when the merge starts, and the result joins them in
// OnMergeDockComplete. In between, the dock lists count neither.
void InventoryManager::OnMergeDockStart(const InventorySignals::MergeStartedOnDock& signal) {
    RemoveFromDock(signal.DraggableItem1);
    RemoveFromDock(signal.DraggableItem2);
}

void InventoryManager::OnMergeDockComplete(const InventorySignals::MergeCompletedOnDock& signal) {
    AddToDock(signal.MergedItem);
}

void InventoryManager::OnMergeCompletedInGrid(const InventorySignals::MergeCompletedInGrid&) {}

void InventoryManager::OnItemUnPlaced(const InventorySignals::ItemUnplaced& signal) {
    // Back in the dock; an item that is there already is not listed twice.
    if (signal.DraggableItem && !ContainsRef(_dockItems, signal.DraggableItem))
        AddToDock(signal.DraggableItem);
    // Uses the chance to drop entries whose object is gone or about to be destroyed. The same test
    // runs on both lists to keep them equal.
    auto dead = [](const engine::Ref<DraggableItem>& entry) {
        return !entry || entry->IsPendingDestroy();
    };
    std::erase_if(_spawnedItems, dead);
    std::erase_if(_dockItems, dead);
}

// Rebuilds the active items from the grid cells instead of tracking single moves, so missed or
// repeated signals cannot make the list drift. An item placed from the dock is taken off the dock
// lists first.
void InventoryManager::UpdateActiveBagItemsFromGrid(
    const InventorySignals::InventoryUpdated& signal) {
    if (signal.DraggableItem && ContainsRef(_spawnedItems, signal.DraggableItem))
        RemoveFromDock(signal.DraggableItem);
    _activeItems.clear();
    activeItemsData.clear();
    if (_gridManager) {
        for (const auto& cellRef : _gridManager->ActiveGridCells()) {
            const GridCell* cell = cellRef.Get();
            if (!cell) continue;
            ShapeSquare* square = cell->OccupyingShape();
            DraggableItem* owner = square ? square->DraggableItem() : nullptr;
            BagDraggableItem* bagItem = owner ? owner->BagDraggableItem() : nullptr;
            // An item occupies a cell for each square of its shape, so a three-cell item is met
            // three times and listed once. Items being destroyed are skipped even if a cell still
            // points to them.
            if (!bagItem || bagItem->IsPendingDestroy() || ContainsRef(_activeItems, bagItem))
                continue;
            _activeItems.emplace_back(bagItem);
            // Pushed in step with _activeItems, even when the data is null. The loop below pairs
            // the two lists by index and relies on equal lengths.
            activeItemsData.push_back(bagItem->ItemData());
        }
    }
    if (!inventoryData) return;
    inventoryData->bagItemDatas.clear();
    for (std::size_t i = 0; i < _activeItems.size(); ++i)
        inventoryData->bagItemDatas.push_back(ItemDetails{activeItemsData[i], _activeItems[i],
                                                          engine::Ref<ItemAttackerDataHolder>()});
}

// ---- Coins and refreshes ------------------------------------------------------------------

void InventoryManager::SetFreeRefreshCount(bool value) {
    // Can only take free refreshes away: false sets the count to zero, true leaves it as it is.
    if (!value) freeRefreshCount = 0;
}

void InventoryManager::SetAvailableSilverCoins(int value) {
    _availableSilverCoins = value;
    UpdateCoinVisuals();
}

void InventoryManager::AddSilverCoins(int amount) {
    _availableSilverCoins += amount;
    UpdateCoinVisuals();
}

// Any change of the balance has to be followed by this call, otherwise the coin display and the
// refresh button keep showing the old state.
void InventoryManager::UpdateCoinVisuals() {
    if (_signalBus)
        _signalBus->Fire(InventorySignals::SilverCoinCountUpdated{_availableSilverCoins});
    UpdateRefresh();
}

void InventoryManager::UpdateRefresh() {
    if (!_inventoryView) return;
    // The order must match RefreshItems, so that the button announces what a press will do. At a
    // price of 15, with no free refresh left, 14 coins show the ad offer and 15 the paid refresh.
    if (freeRefreshCount > 0)
        _inventoryView->ShowFreeRefresh();
    else if (_availableSilverCoins < silverCoinsPerBuy)
        _inventoryView->ShowRvRefresh();
    else
        _inventoryView->ShowAllowedRefresh();
}

void InventoryManager::RefreshItems() {
    // A free refresh is used before coins. With the defaults of one free refresh, a price of 15
    // and the start grant of 30 coins, the first three presses deal a new offer and the fourth
    // asks for the ad.
    if (freeRefreshCount >= 1) {
        --freeRefreshCount;
        UpdateRefresh();
    } else if (_availableSilverCoins >= silverCoinsPerBuy) {
        _availableSilverCoins -= silverCoinsPerBuy;
    } else {
        ShowRvConfirmation();
        // The dock stays as it is and no refresh signal is sent. The ad's reward adds coins but
        // deals nothing, so the player has to press refresh again.
        return;
    }
    GenerateItems(kOfferSize, true, false);
    if (_signalBus) _signalBus->Fire(InventorySignals::RefreshInventory{});
    UpdateCoinVisuals();
    UpdateRefresh();
}

// Costs neither coins nor a free refresh. It is reached through the view's OnRefreshLevelTwo
// event.
void InventoryManager::RefreshLevelTwoGuarantee() {
    GenerateItems(kOfferSize, true, true);
    if (_signalBus) _signalBus->Fire(InventorySignals::RefreshInventory{});
}

void InventoryManager::ShowRvConfirmation() {
    if (!_rvConfirmationView) {
        engine::Log::Error("InventoryManager on '" + name() + "' has no RvConfirmationView.");
        return;
    }
    // The confirmation can outlast this component, so the reward callback holds a Ref and grants
    // nothing once the inventory is gone.
    engine::Ref<InventoryManager> self(this);
    _rvConfirmationView->ShowConfirmation(
        "Insufficient Silver Coins", "Watch Ads to get 30 Silver Coins?",
        _inventoryView ? _inventoryView->SilverCoinsSprite() : nullptr, refreshSilverCoinsPlacement,
        [self] {
            if (self) self->AddSilverCoins(kRewardedCoins);
        },
        {});
}

bool InventoryManager::CanBuyItem(const BagDraggableItem* bagItem) const {
    const BagItemData* data = bagItem ? bagItem->ItemData() : nullptr;
    return data && _availableSilverCoins >= data->itemPlacementCost;
}

// Takes the price and reports whether it was paid; false leaves the balance unchanged. The item
// itself is not moved: it leaves the dock lists through the later inventory signals.
bool InventoryManager::OnItemBuy(BagDraggableItem* bagItem) {
    const BagItemData* data = bagItem ? bagItem->ItemData() : nullptr;
    if (!data) {
        engine::Log::Error("InventoryManager on '" + name() + "' was asked to buy no item data.");
        return false;
    }
    const int cost = data->itemPlacementCost;
    if (_availableSilverCoins < cost) return false;
    _availableSilverCoins -= cost;
    UpdateCoinVisuals();
    PlayCoinSound();
    return true;
}

// Credits the resale value alone. Removing the item from the board is up to the caller, and the
// active items change with the next inventory update.
void InventoryManager::OnItemSell(BagDraggableItem* bagItem) {
    const BagItemData* data = bagItem ? bagItem->ItemData() : nullptr;
    if (!data) {
        engine::Log::Error("InventoryManager on '" + name() + "' was asked to sell no item data.");
        return;
    }
    _availableSilverCoins += data->itemResellValue;
    UpdateCoinVisuals();
    PlayCoinSound();
}

void InventoryManager::PlayCoinSound() {
    if (coinBuySellSFX && _soundManager) _soundManager->Play(coinBuySellSFX);
}

// Decides whether the fight may start, from the active items of the last inventory update. One
// unit or tower spawner suffices, but with showWarningOnNoUnitPowered it must also have a fill
// rate above zero: a single unlit spawner passes with the warning off and fails with it on.
bool InventoryManager::HasActiveItems() {
    if (!fightNeedsSpawner) return true;
    for (const engine::Ref<BagDraggableItem>& entry : _activeItems) {
        BagDraggableItem* item = entry.Get();
        const BagItemData* data = item ? item->ItemData() : nullptr;
        if (!data || (!data->spawnableUnitData && !data->spawnableTowerPrefab)) continue;
        if (!showWarningOnNoUnitPowered) return true;
        const auto* spawner = item->GetComponentInChildren<UnitSpawnerUnitBase>(true);
        if (spawner && spawner->CurrentFillRate() > 0.0f) return true;
    }
    return false;
}

void InventoryManager::InventoryModificationCompleted() {
    // The signal comes back to this class, where OnInventoryModificationCompleted locks the board.
    // Other listeners learn of the phase change the same way.
    if (_signalBus) _signalBus->Fire(CombatSignals::InventoryModificationCompleted{});
}

// ---- Phases -------------------------------------------------------------------------------

void InventoryManager::OnLevelStarted() {
    if (_gridManager) _gridManager->SetActive(true);
}

void InventoryManager::OpenInventory() {
    // The dock is switched on before the deal, so that the new items are spawned under an active
    // parent.
    if (engine::Transform* dock = generatedItemsParent.Get()) dock->sceneObject().SetActive(true);
    if (_gridManager) _gridManager->SetActive(true);
    _canModifyGrid = true;
    if (unitSellCell)
        if (auto* group = unitSellCell->GetComponent<engine::CanvasGroup>()) group->alpha = 0.25f;
    // Not a refresh, so the offer comes from the wave's economy and costs nothing.
    GenerateItems(kOfferSize, false, false);
}

// Counterpart of OpenInventory. The dock is hidden, not cleared: its items stay listed until the
// next deal replaces them.
void InventoryManager::OnInventoryModificationCompleted() {
    if (_gridManager) _gridManager->SetActive(false);
    _canModifyGrid = false;
    if (engine::Transform* dock = generatedItemsParent.Get()) dock->sceneObject().SetActive(false);
}

// Pays twice, independently: the wave's fixed earning after a delay, and at once the yield of the
// currency items on the grid. Without an inventory record only the fixed earning is paid.
void InventoryManager::OnWaveCompleted(const CombatSignals::WaveCompleted&) {
    engine::Tween::InvokeLater(*this, kWaveEarningDelay,
                               [](InventoryManager& self) { self.PayWaveEarning(); });
    if (!inventoryData) return;
    int payout = 0;
    bool anyCurrency = false;
    for (const ItemDetails& details : inventoryData->bagItemDatas) {
        const BagItemData* data = details.bagItemData;
        if (!data || !data->itemType || !currencyType) continue;
        const auto& elements = data->itemType->elements;
        if (std::find(elements.begin(), elements.end(), currencyType) == elements.end()) continue;
        anyCurrency = true;
        // Each stat is cut to whole coins before adding, so values of 2.7 and 1.6 pay 2 + 1 = 3,
        // not 4.
        for (const Stat* stat : data->itemType->stats)
            if (stat)
                payout +=
                    static_cast<int>(std::trunc(stat->GetCraftedCurrentValue(data->itemLevel)));
    }
    // Tests for a currency item and not for the sum, so an item yielding zero still starts the
    // coin animation.
    if (!anyCurrency) return;
    AddSilverCoins(payout);
    engine::Tween::InvokeLater(*this, kCoinAnimationDelay, [](InventoryManager& self) {
        if (self._signalBus) self._signalBus->Fire(InventorySignals::StartCoinAnimation{});
    });
}

// Economy and wave index are read when the delay has passed, so the earning belongs to the wave
// active at that moment. An index outside the economy's list pays nothing.
void InventoryManager::PayWaveEarning() {
    std::vector<WaveEconomy>* economies = ActiveWaveEconomies();
    const int index = ActiveWaveIndex();
    if (!economies || index < 0 || index >= static_cast<int>(economies->size())) return;
    AddSilverCoins((*economies)[static_cast<std::size_t>(index)].silverCoinsEarning);
}
