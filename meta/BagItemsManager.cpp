/*
 * Applies, changes and reports the item collection, whose live state sits in the catalogue's
 * BagItemTypeData objects and in the database's activeItems deck. SetEntities writes a record into
 * both, while GetEntities builds one from the types alone. Wallet updates run the upgradeable and
 * unlock checks; paid upgrades and unlocks go through Pay inside a SaveGroup. Upgrades, unlocks
 * and deck edits raise OnChanged, from which the collection's saver asks for a write.
 */
#include "meta/BagItemsManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/CostData.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/stats/Stat.hpp"
#include "meta/SlotsManager.hpp"

namespace {

// The smallest whole amount that pays a cost, kept in int range.
int CeilAmount(double cost) {
    // NaN fails both range tests below and would reach the cast, whose result is undefined for it.
    if (std::isnan(cost)) return 0;
    const double ceiled = std::ceil(cost);
    // The limits are compared as doubles before the cast, because converting a double outside
    // int's range is undefined. A cost of 12.1 gives 13, and 3e9 gives 2147483647.
    if (ceiled >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (ceiled <= std::numeric_limits<int>::lowest()) return std::numeric_limits<int>::lowest();
    return static_cast<int>(ceiled);
}

bool AtMaxLevel(const BagItemTypeData& type) {
    return type.currentLevel >= type.maxLevel;
}

// A maxed type has no next row to look up: asking would log the table's error on every check.
int NextLevelCost(const BagItemTypeData& type, const CostData* table) {
    if (AtMaxLevel(type)) return 0;
    return CeilAmount(static_cast<double>(type.GetCostOfNextLevel(table)));
}

// One shared element is enough. Null entries of the type are skipped, and an empty list on either
// side gives false, so a manager without allowedElements has no allowed items.
bool CarriesAny(const BagItemTypeData& type, const std::vector<const ElementData*>& elements) {
    for (const ElementData* element : type.elements)
        if (element && std::find(elements.begin(), elements.end(), element) != elements.end())
            return true;
    return false;
}

}  // namespace

void BagItemsManager::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _playerResource = resolver.TryResolve<PlayerResource>();
    _gameLoader = resolver.TryResolve<GameLoader>();
    // The battle scene binds no slot service.
    _slotsManager = resolver.TryResolve<SlotsManager>();
}

void BagItemsManager::OnEnable() {
    Component::OnEnable();
    for (BagItemTypeData* type : CatalogueTypes())
        _subscriptions += type->OnChanged.Connect(this, &BagItemsManager::OnItemTypeChanged);
    // Declared by both scenes' installers; a scene without them has no deck to edit.
    if (_signalBus->IsDeclared<MainMenuInstaller::ActiveItemsUpdated>())
        _subscriptions += _signalBus->Connect(this, &BagItemsManager::OnActiveItemsUpdated);
    // After a disable this reconnects the wallet, since OnDisable cleared the subscriptions.
    // Before the start it is skipped and OnStart makes the connection.
    if (hasStarted()) ConnectWallet();
}

void BagItemsManager::OnStart() {
    Component::OnStart();
    const GameLoader* loader = _gameLoader.Get();
    // Without a loader the stats are refreshed too; only a loader that reports a first-time load
    // skips both refreshes.
    if (!loader || !loader->IsFirstTimeLoad()) {
        RefreshAllStats();
        // Again once the saver, whichever started first, has surely applied the record.
        engine::Tween::InvokeLater(*this, kStatRefreshDelay, &BagItemsManager::RefreshAllStats,
                                   true);
    }
    // Run once by hand: wallet updates are not heard yet, so a level already reached would
    // otherwise wait for the next one.
    CheckUnlockable();
    // Only from here on: the wallet's own load must not unlock items against a collection
    // that has not been read yet.
    ConnectWallet();
}

void BagItemsManager::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void BagItemsManager::ConnectWallet() {
    if (PlayerResource* wallet = _playerResource.Get())
        _subscriptions +=
            wallet->OnResourceUpdated.Connect(this, &BagItemsManager::OnResourceUpdated);
}

// The amounts passed in are ignored, as both checks read the wallet themselves.
void BagItemsManager::OnResourceUpdated(const ResourceDictionary&) {
    CheckUpgradeable();
    CheckUnlockable();
}

void BagItemsManager::RefreshAllStats() {
    for (BagItemTypeData* type : CatalogueTypes()) type->RefreshStats();
    // Raised after the whole loop, so a listener that reads several types finds them all
    // refreshed.
    OnStatsRefreshed.Raise();
}

// A type shared by several items is listed once; otherwise OnEnable would connect to its OnChanged
// twice and each change would be raised twice.
std::vector<BagItemTypeData*> BagItemsManager::CatalogueTypes() const {
    std::vector<BagItemTypeData*> types;
    if (!itemDatabase) return types;
    for (const BagItemData* item : itemDatabase->allItems) {
        BagItemTypeData* type = item ? item->itemType : nullptr;
        if (type && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

// Duplicates are judged by item here, not by type. Items without a type are left out, which lets
// the callers dereference itemType without a test.
std::vector<const BagItemData*> BagItemsManager::AllowedItems() const {
    std::vector<const BagItemData*> items;
    if (!itemDatabase) return items;
    for (const BagItemData* item : itemDatabase->allItems) {
        if (!item || !item->itemType || !CarriesAny(*item->itemType, allowedElements)) continue;
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    return items;
}

bool BagItemsManager::CanUpgradeItem(const BagItemTypeData& itemTypeData) const {
    const PlayerResource* wallet = _playerResource.Get();
    // The level is tested before the price because a maxed type is priced at 0 on both lines,
    // which must not count as an upgrade that can be paid.
    if (!wallet || AtMaxLevel(itemTypeData)) return false;
    return wallet->HasResources(GetResourceAmountList(itemTypeData));
}

std::vector<ResourceAmountData> BagItemsManager::GetResourceAmountList(
    const BagItemTypeData& itemTypeData) {
    return {ResourceAmountData(itemTypeData.upgradeResource,
                               NextLevelCost(itemTypeData, itemTypeData.upgradeCostData)),
            ResourceAmountData(itemTypeData.shardResource,
                               NextLevelCost(itemTypeData, itemTypeData.shardCostData))};
}

bool BagItemsManager::Pay(const BagItemTypeData& itemTypeData) {
    // Computed once before anything is taken, so the updates raised during the payment cannot
    // change what is charged.
    const std::vector<ResourceAmountData> price = GetResourceAmountList(itemTypeData);
    // Covers both lines before the first is taken, and also proves that the wallet exists, which
    // the loop below relies on.
    if (!CanUpgradeItem(itemTypeData)) return false;
    // Each reduction raises the wallet's update, so the checks run between the two lines.
    for (const ResourceAmountData& line : price)
        _playerResource->ReduceResourceBy(line.resourceData, static_cast<float>(line.amount));
    return true;
}

bool BagItemsManager::UpgradeItem(BagItemTypeData& itemTypeData) {
    // Both price lines and the collection reach the file in one write: a kill keeps the upgrade
    // whole or not at all.
    engine::SaveGroup upgrade;
    if (!Pay(itemTypeData)) return false;
    itemTypeData.Upgrade();
    // Raised while `upgrade` is still in scope; after its end the collection's write would no
    // longer be grouped with the payment.
    OnChanged.Raise(&itemTypeData);
    _signalBus->Fire(MainMenuInstaller::ItemStatsUpgraded{});
    return true;
}

bool BagItemsManager::UnlockItemPaid(const BagItemData& item) {
    BagItemTypeData* type = item.itemType;
    // Paying again for an unlocked item would buy nothing.
    if (!type || !type->isLocked) return false;
    engine::SaveGroup unlock;
    // An unlock has no price of its own: an item at level 1 costs what its upgrade to level 2
    // would.
    if (!Pay(*type)) return false;
    type->Unlock();
    _signalBus->Fire(MainMenuInstaller::ItemUnlocked{&item});
    OnChanged.Raise(type);
    _signalBus->Fire(MainMenuInstaller::ItemStatsUpgraded{});
    return true;
}

bool BagItemsManager::CanUpgradeAnyItem() const {
    for (const BagItemData* item : AllowedItems())
        if (CanUpgradeItem(*item->itemType)) return true;
    return false;
}

int BagItemsManager::GetShardsCount(const BagItemTypeData& itemTypeData) const {
    const PlayerResource* wallet = _playerResource.Get();
    if (!wallet) return 0;
    return CeilAmount(static_cast<double>(wallet->GetResourceAmount(itemTypeData.shardResource)));
}

int BagItemsManager::GetShardsCountRequired(const BagItemTypeData& itemTypeData) {
    return NextLevelCost(itemTypeData, itemTypeData.shardCostData);
}

// Grants free unlocks by player level, in the menu only. An amount of 4.6 counts as level 5 and
// unlocks a type set to 5, but not one set to 4. Types that are no longer locked are skipped, so
// further wallet updates at the same level do not announce them again.
void BagItemsManager::CheckUnlockable() {
    if (isInLevel || !itemDatabase || !playerXp) return;
    const PlayerResource* wallet = _playerResource.Get();
    if (!wallet) return;
    for (const BagItemData* item : itemDatabase->allItems) {
        BagItemTypeData* type = item ? item->itemType : nullptr;
        if (!type) continue;
        // Halves to even, as the level is shown.
        const double level =
            std::nearbyint(static_cast<double>(wallet->GetResourceAmount(playerXp)));
        // Only an exact match: a level passed without a check here is bought instead.
        if (!type->lockedByDefault || !type->isLocked ||
            level != static_cast<double>(type->unlockAtLevel))
            continue;
        type->Unlock();
        // The lock and OnChanged change at once and only the announcement waits, so saving the
        // unlock does not depend on the delayed call.
        OnChanged.Raise(type);
        engine::Tween::InvokeLater(
            *this, kUnlockSignalDelay,
            [item](BagItemsManager& manager) {
                manager._signalBus->Fire(MainMenuInstaller::ItemUnlocked{item});
            },
            true);
    }
}

void BagItemsManager::CheckUpgradeable() {
    // Raised with false as well as true, so a listener can take back its mark when the wallet no
    // longer covers the price.
    for (const BagItemData* item : AllowedItems())
        OnItemUpgradeable.Raise(item->itemType, CanUpgradeItem(*item->itemType));
}

void BagItemsManager::SaveItems() {
    SaveItemsUpdate();
    // The saver's throttle may hold the first write back; this one lands after the edit settled.
    engine::Tween::InvokeLater(*this, kSecondDeckSaveDelay, &BagItemsManager::SaveItemsUpdate,
                               true);
}

void BagItemsManager::SaveItemsUpdate() {
    // The deck is the source and isActive is derived from it. The flags must be set before
    // OnChanged is raised, because GetEntities reads them and not the deck.
    if (itemDatabase) {
        const std::vector<const BagItemData*>& deck = itemDatabase->activeItems;
        for (const BagItemData* item : itemDatabase->allItems)
            if (item && item->itemType)
                item->itemType->isActive = std::find(deck.begin(), deck.end(), item) != deck.end();
    }
    CheckUpgradeable();
    OnChanged.Raise(nullptr);
}

std::vector<BagItemEntity> BagItemsManager::GetEntities() {
    _bagItemEntities.clear();
    if (!itemDatabase) return _bagItemEntities;
    // Deck positions are not recorded, only membership. With a catalogue of A, B, C and a deck of
    // null, C, A, the record applied later gives A, C.
    for (const BagItemData* item : itemDatabase->allItems) {
        const BagItemTypeData* type = item ? item->itemType : nullptr;
        if (!type) continue;
        _bagItemEntities.push_back(
            {type->name, type->currentLevel, type->isLocked, type->isActive});
    }
    return _bagItemEntities;
}

BagItemEntity BagItemsManager::DefaultEntity(const BagItemTypeData& itemType) const {
    return {itemType.name, 1, itemType.lockedByDefault, itemType.activeByDefault};
}

std::vector<BagItemEntity> BagItemsManager::GetEntitiesDefault() {
    std::vector<BagItemEntity> defaults;
    if (itemDatabase)
        for (const BagItemData* item : itemDatabase->allItems)
            if (item && item->itemType) defaults.push_back(DefaultEntity(*item->itemType));
    // Stores the defaults in _bagItemEntities, which is then returned. Without a database it logs
    // an error and the earlier entries are returned instead.
    SetEntities(defaults);
    return _bagItemEntities;
}

void BagItemsManager::SetEntities(const std::vector<BagItemEntity>& entities) {
    if (!itemDatabase) {
        engine::Log::Error("BagItemsManager on '" + name() +
                           "' has no item database; the collection is not applied.");
        return;
    }
    std::vector<const BagItemData*>& deck = itemDatabase->activeItems;
    deck.clear();
    // SyncSlots only lengthens the deck, so it must follow the clear and come before the filling.
    // With 3 slots and two active items, positions 0 and 1 are filled and 2 stays null; a fourth
    // active item would be appended.
    if (SlotsManager* slots = _slotsManager.Get()) slots->SyncSlots();
    std::size_t position = 0;
    for (const BagItemEntity& entity : entities) {
        // The name is the only link between record and catalogue, so renaming a type cuts it off
        // from its saved state. If two types share a name, the first one takes the entry.
        const auto found =
            std::find_if(itemDatabase->allItems.begin(), itemDatabase->allItems.end(),
                         [&](const BagItemData* item) {
                             return item && item->itemType && item->itemType->name == entity.name;
                         });
        // An item no longer in the catalogue; its record goes with the next save.
        if (found == itemDatabase->allItems.end()) continue;
        const BagItemData* item = *found;
        BagItemTypeData& type = *item->itemType;
        int level = entity.currentLevel;
        if (level < 1 || level > type.maxLevel) {
            // The inner max keeps the bounds in order when maxLevel is below 1, since std::clamp
            // is undefined with low above high. With a maximum of 10, a saved 12 becomes 10 and a
            // saved 0 becomes 1.
            level = std::clamp(level, 1, std::max(type.maxLevel, 1));
            engine::Log::Warning("BagItemsManager: the saved level " +
                                 std::to_string(entity.currentLevel) + " of " + type.name +
                                 " is out of range; " + std::to_string(level) + " is used.");
        }
        // Written straight into the fields, without raising this manager's OnChanged or refreshing
        // stats; RefreshAllStats brings the stats to these levels later. Types the record does not
        // name keep their state.
        type.currentLevel = level;
        type.isLocked = entity.isLocked;
        type.isActive = entity.isActive;
        if (!entity.isActive) continue;
        if (position < deck.size())
            deck[position] = item;
        else
            deck.push_back(item);
        ++position;
    }
    // Kept as given: Entities() can hold unknown names and unclamped levels until GetEntities
    // rebuilds the list.
    _bagItemEntities = entities;
}

void BagItemsManager::RecalculateAllItemsUpgradeableData() {
    for (BagItemTypeData* type : CatalogueTypes()) RecalculateItemUpgradeableData(*type);
}

// Builds one table per entry of upgradeableStatsIndices, in that order, and replaces the old
// tables only once all are done.
void BagItemsManager::RecalculateItemUpgradeableData(BagItemTypeData& itemType) {
    std::vector<StatLevelUpData> tables;
    tables.reserve(itemType.upgradeableStatsIndices.size());
    for (const int index : itemType.upgradeableStatsIndices) {
        StatLevelUpData& table = tables.emplace_back();
        const Stat* stat = index >= 0 && static_cast<std::size_t>(index) < itemType.stats.size()
                               ? itemType.stats[static_cast<std::size_t>(index)]
                               : nullptr;
        if (!stat) {
            // The table stays, empty, so the later ones keep their positions.
            engine::Log::Error("RecalculateItemUpgradeableData of " + itemType.name +
                               ": stat index " + std::to_string(index) + " names no stat.");
            continue;
        }
        const double base = static_cast<double>(stat->defaultValue);
        double value = base;
        for (int level = 1; level <= itemType.maxLevel; ++level) {
            if (level > 1) {
                double pct = 0.0;
                if (const CostData* increases = itemType.valueIncreasePctData) {
                    const std::vector<LevelCost>& rows = increases->LevelCosts();
                    // The row of level n holds the increase from n to n + 1, so the value of level
                    // 2 uses row 1. A missing row adds 0 percent.
                    const auto row =
                        std::find_if(rows.begin(), rows.end(),
                                     [&](const LevelCost& r) { return r.level == level - 1; });
                    if (row != rows.end()) pct = static_cast<double>(row->cost);
                }
                // The percentage is taken of the base, not of the previous value, while the
                // rounding carries over. A base of 10 with 15 percent in each row gives 10, then
                // 12 (from 11.5), then 14 (from 13.5).
                value = std::ceil(value + base * pct / 100.0);
            }
            table.levelValues.emplace_back(level, static_cast<float>(value));
        }
    }
    itemType.statLevelUpDatas = std::move(tables);
}
