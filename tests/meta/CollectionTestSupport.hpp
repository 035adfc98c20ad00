/*
 * Builds a menu scene with a wallet, an item collection and their savers around asset objects that
 * the fixture owns. The constructor wires the assets by pointer; a test adjusts them, calls Boot,
 * may write records to the store, and then calls LoadCollection, which creates the components and
 * sets the wallet, manager, saver and slots pointers. The recorders need the loaded scene, so they
 * are connected after that. They append to one shared event list, which keeps the order between
 * different sources.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/ElementData.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/CostData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/PlayerEntity.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "meta/BagItemEntity.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/BagItemsManagerSaver.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/talents/TalentTree.hpp"
#include "tests/meta/MenuTestSupport.hpp"

namespace collection_test {

// LoadCollection gives these keys to the two savers, so a record that a test writes under them
// beforehand is the one they load.
inline constexpr const char* kCollectionKey = "BagItems";
inline constexpr const char* kWalletKey = "PlayerResources";

// Three item types A, B, C (catalogue order), each its own level-1 entry, priced from two
// shared tables: level 2 costs 2.4 coins and 3.2 shards, level 3 costs 5 and 6.
class CollectionFixture : public menu_test::MenuFixture {
protected:
    // The pointers set here lead to members of this fixture, so the assets must stay in place and
    // outlive the scenes that use them.
    CollectionFixture() {
        xp.name = "PlayerXp";
        xp.resourceId = 9;
        fire.name = "Fire";
        upgradeCost.levelCosts = {{2, 2.4f}, {3, 5.0f}};
        shardCost.levelCosts = {{2, 3.2f}, {3, 6.0f}};
        const std::array<const char*, 3> names{"A", "B", "C"};
        for (std::size_t i = 0; i < types.size(); ++i) {
            BagItemTypeData& type = types[i];
            type.name = names[i];
            type.elements = {&fire};
            type.upgradeResource = &res.coin;
            type.shardResource = &res.shard;
            type.upgradeCostData = &upgradeCost;
            type.shardCostData = &shardCost;
            // No stat is upgradeable unless a test lists its index.
            type.upgradeableStatsIndices.clear();
            items[i].name = std::string(names[i]) + "1";
            items[i].itemType = &type;
            // This is the merge level of the entry, separate from the currentLevel of its type,
            // which upgrades raise.
            items[i].itemLevel = 1;
            database.allItems.push_back(&items[i]);
        }
    }

    // The scenes go before the assets their components point at.
    ~CollectionFixture() override { app.scenes().UnloadAll(); }

    BagItemTypeData& A() { return types[0]; }
    BagItemTypeData& B() { return types[1]; }
    BagItemTypeData& C() { return types[2]; }

    // The wallet as the store holds it before the menu loads.
    void SaveWallet(float coins, float shards, float level = 1.0f) {
        // Tests that read the wallet back by position rely on this order: coins, shards, level.
        engine::SaveStore::Default().SaveRecord(kWalletKey,
                                                PlayerEntity({{res.coin.resourceId, coins},
                                                              {res.shard.resourceId, shards},
                                                              {xp.resourceId, level}}));
    }

    // The menu with the wallet, the collection with its saver, and (when asked) the slots and
    // the unlock announcement; `configure` runs before the scene wakes, `more` adds to the canvas.
    void LoadCollection(bool withSlots = true, std::function<void()> configure = {},
                        std::function<void(engine::SceneObject&)> more = {}) {
        // The second lambda holds the parameters by reference, so it has to run before
        // LoadCollection returns.
        LoadMenu(
            [this](engine::Context& c) {
                MainMenuInstaller{}.InstallBindings(c);
                if (moreBindings) moreBindings(c);
            },
            [&, withSlots](engine::SceneObject& canvas) {
                engine::SceneObject& menu = canvas.CreateChild("Menu");
                wallet = &menu.AddComponent<PlayerResource>();
                wallet->possibleResources = {&res.coin, &res.shard, &xp};
                menu.AddComponent<PlayerEntitySaver>().key = kWalletKey;
                manager = &menu.AddComponent<BagItemsManager>();
                manager->itemDatabase = &database;
                manager->playerXp = &xp;
                manager->allowedElements = {&fire};
                saver = &menu.AddComponent<BagItemsManagerSaver>();
                saver->key = kCollectionKey;
                saver->bagItemsManager = *manager;
                // When it is left out, the slots pointer stays null and the deck is not padded.
                if (withSlots) slots = &menu.AddComponent<SlotsManager>();
                // `more` runs before `configure`, which comes last so that it can change the
                // components made above.
                if (more) more(canvas);
                if (configure) configure();
            });
    }

    // The bus belongs to the active scene and is reached through that scene's context, so the menu
    // has to be loaded before this is called.
    engine::SignalBus& Bus() {
        auto* context = dynamic_cast<engine::SceneContext*>(app.scenes().activeScene()->injector());
        return context->context().signalBus();
    }

    // Each ItemUnlocked, ItemStatsUpgraded and SlotsIncreased into `events`, with the unscaled
    // time of its arrival for ItemUnlocked.
    void RecordSignals() {
        // Connected after the load, so signals fired while the scene wakes and starts are not
        // recorded.
        _connections += Bus().Connect<MainMenuInstaller::ItemUnlocked>(
            [this](const MainMenuInstaller::ItemUnlocked& signal) {
                events.push_back("ItemUnlocked " + signal.BagItemData->name + " at " +
                                 std::to_string(engine::Time::unscaledTime() - _since));
            });
        _connections += Bus().Connect<MainMenuInstaller::ItemStatsUpgraded>(
            [this](const MainMenuInstaller::ItemStatsUpgraded&) {
                events.push_back("ItemStatsUpgraded");
            });
        _connections += Bus().Connect<MainMenuInstaller::SlotsIncreased>(
            [this](const MainMenuInstaller::SlotsIncreased&) {
                events.push_back("SlotsIncreased");
            });
    }
    // The wallet's changes, the manager's change events and the types' unlocks into `events`.
    void RecordCollection() {
        // Handlers connected during the load run first, so what the manager does in response to a
        // wallet change is logged ahead of the wallet line.
        _connections += wallet->OnResourceUpdated.Connect([this](const ResourceDictionary&) {
            events.push_back("wallet " + Amount(res.coin) + " " + Amount(res.shard));
        });
        // A null type reports a change of the deck as a whole rather than of one item.
        _connections += manager->OnChanged.Connect([this](BagItemTypeData* type) {
            events.push_back(type ? "changed " + type->name + " " +
                                        std::to_string(type->currentLevel)
                                  : std::string("changed deck"));
        });
        for (BagItemTypeData& type : types)
            _connections += type.OnUnlocked.Connect([this](BagItemTypeData* unlocked) {
                events.push_back("unlock " + unlocked->name);
            });
    }
    // Times in the events count from here.
    void MarkTime() { _since = engine::Time::unscaledTime(); }
    // Fractions are cut off, so 3.5 shards appear as 3.
    std::string Amount(const ResourceData& resource) const {
        return std::to_string(static_cast<int>(wallet->GetResourceAmount(&resource)));
    }

    // Reads the default store, where the saver writes. The list is empty when nothing is saved
    // under the key.
    std::vector<BagItemEntity> Stored() {
        return engine::SaveStore::Default()
            .LoadRecord<std::vector<BagItemEntity>>(kCollectionKey)
            .value_or(std::vector<BagItemEntity>{});
    }

    // Deck entries by item name, "-" for an empty position.
    std::vector<std::string> Deck() const {
        std::vector<std::string> names;
        for (const BagItemData* item : database.activeItems)
            names.push_back(item ? item->name : "-");
        return names;
    }

    // Bindings a test adds to the menu's.
    std::function<void(engine::Context&)> moreBindings;
    widget_test::ResourceSet res;
    ResourceData xp;
    ElementData fire;
    CostData upgradeCost;
    CostData shardCost;
    std::array<BagItemTypeData, 3> types;
    std::array<BagItemData, 3> items;
    ItemDatabase database;
    // These four are null until LoadCollection. The scene owns the components, so the pointers
    // must not be used once it is unloaded.
    PlayerResource* wallet = nullptr;
    BagItemsManager* manager = nullptr;
    BagItemsManagerSaver* saver = nullptr;
    SlotsManager* slots = nullptr;
    // Filled by both recorders. Tests clear it between steps to see just the events of the next
    // one.
    std::vector<std::string> events;

private:
    // Declared after the types and the event list, so it is destroyed before them and the handlers
    // are gone while these still exist.
    engine::ScopedConnections _connections;
    // Stays 0 without MarkTime, and the logged times are then the plain unscaled clock.
    float _since = 0.0f;
};

}  // namespace collection_test
