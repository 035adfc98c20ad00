#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "flow/LevelProgressData.hpp"

namespace engine {
class Application;
class Scene;
class SceneContext;
class SignalBus;
}  // namespace engine
class Damageable;
class DamageType;
class DraggableItem;
class FtueSequence;
class FtueStep;
class EndView;
class InventoryTracker;
class PlayerResource;
class ResourceData;
class TalentTree;
class BagItemData;
class BagItemTypeData;
class BagItemsManager;
class PlayerXp;
class UnitAttackerRangedMultimode;
class WaveSpawner;

// The readable account of a run: per level its start; per wave the enemies spawned and
// defeated, the base's health and armour, coins, items bought, placed and merged (and in an
// arena level the hits its enemies took, critical ones among them), and the card chosen; per
// level its result, the item types that dealt the most damage, rewards and the progress saved.
// Quiet prints only the results.
class RunReport {
public:
    RunReport(std::ostream& out, Options::Verbosity verbosity);
    // Leaves every bus it still listens to.
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Listens to the game-wide signals on `projectBus` and to each battle scene's signals as it
    // loads.
    void Attach(engine::Application& app, engine::SignalBus& projectBus);
    // Samples what no signal tells (enemies alive, the end screen); call after every step.
    void AfterFrame();

    int levelsPlayed() const { return _won + _lost; }
    int levelsWon() const { return _won; }
    int levelsLost() const { return _lost; }
    // One line per level result, in order: "won" or "lost".
    const std::vector<std::string>& results() const { return _results; }
    // Game seconds since the last level result; negative before the first one.
    float secondsSinceResult() const { return _sinceResult; }
    // The end screen of the latest result has shown (and its rewards were printed).
    bool endScreenShown() const { return levelsPlayed() > 0 && !_endScreenPending; }

    void PrintSummary(const std::filesystem::path& saveFile, double gameSeconds,
                      double wallSeconds);

private:
    void OnBattleLoaded();
    void OnMenuLoaded();
    // A line for each talent the player bought since the last look.
    void WatchTalents();
    // A line for each chest claimed since the last look, with what it granted.
    void OnChestRewarded();
    // Every level's chest states, world then level order.
    std::vector<std::vector<ClaimState>> ChestStates() const;
    void OnMenuUnloaded();
    // A line for each player level gained, item upgraded and deck change since the last look.
    void WatchCollection();
    void OnLevelStarted(int level);
    void OnLevelResult(int level, bool won);
    void OnWaveCompleted(int waveNumber, bool isLast);
    void PrintWave(const std::string& label);
    void OnDragStarted();
    void OnItemPlaced(DraggableItem* item);
    void OnItemMerged(DraggableItem* dropped);
    // Takes the item off the list of unbought items in a finger; true when it was on it.
    bool TakeFresh(const DraggableItem* item);
    void OnCardChosen();
    // A fallen base's revive offer, and how it was answered.
    void OnReviveOffered();
    void OnReviveAnswered(bool revived);
    void PrintEndScreen(EndView& view);
    // Once the battle has restored an unfinished one: the wave it goes on after, the coins and
    // the items on the board.
    void PrintResume(const InventoryTracker& tracker);
    // The three item types that dealt the most damage in the level.
    void PrintItemDamage();
    void ResetWave();
    // The wave's fight counts: spawned, hits, bullets and self-destructs.
    void ResetFight();
    // Listens to the hits of enemies that spawned since the last look (arena levels only).
    void WatchNewEnemies();
    void OnEnemyDamaged(const DamageType* damageType);
    // Lane levels: counts the pattern bullets and self-destructs of enemies new since the last
    // look.
    void WatchNewCasters();
    void CountSelfDestructs();
    bool Normal() const { return _verbosity != Options::Verbosity::Quiet; }
    // A line for each step of the battle's lessons as it completes.
    void WatchLessons(engine::Scene& scene);
    // The menu's: each step of its sequences, and each goal of its hand lessons.
    void WatchMenuLessons(engine::Scene& scene);
    void WatchSequence(FtueSequence& lesson, engine::ScopedConnections& connections);

    std::ostream& _out;
    Options::Verbosity _verbosity;
    engine::Application* _app = nullptr;
    engine::ScopedConnections _projectConnections;
    engine::ScopedConnection _sceneLoaded;
    engine::ScopedConnection _sceneUnloaded;
    // The menu scene listened to, its chest states as last seen, and its wallet: what it held
    // is kept every frame, since the menu is gone by the time it has unloaded.
    engine::ScopedConnections _menuConnections;
    std::vector<std::vector<ClaimState>> _chestStates;
    engine::Ref<PlayerResource> _menuWallet;
    std::vector<std::pair<const ResourceData*, float>> _menuWalletSeen;
    // The battle scene listened to; its bus goes with it.
    engine::Ref<engine::SceneContext> _battle;
    engine::ScopedConnections _battleConnections;
    // Looked up once per battle scene, read every frame.
    engine::Ref<WaveSpawner> _spawner;
    engine::Ref<ItemsCombatManager> _itemsCombat;
    engine::Ref<InventoryTracker> _tracker;
    bool _resumePrinted = false;
    // The menu's talent tree, and the next talent of each chain as last seen.
    engine::Ref<TalentTree> _talents;
    int _nextBaseTalent = 0;
    int _nextAdvancedTalent = 0;
    // The menu's level, collection and deck as last seen.
    engine::Ref<PlayerXp> _playerXp;
    engine::Ref<BagItemsManager> _collection;
    int _playerLevel = 0;
    std::vector<std::pair<const BagItemTypeData*, int>> _itemLevels;
    std::vector<const BagItemData*> _deck;
    std::vector<engine::Ref<EndView>> _endViews;
    // The wallet as the battle began, to tell what the level granted.
    engine::Ref<PlayerResource> _wallet;
    std::vector<std::pair<const ResourceData*, float>> _walletAtStart;
    std::vector<ItemsCombatManager::ItemDamageTotal> _rankedDamage;
    // An arena battle: its waves count the hits their enemies take.
    bool _arena = false;
    // The weapons' critical damage types, from the scene's attackers.
    std::vector<const DamageType*> _criticalTypes;
    // The enemies whose hits are counted, each with its listener.
    std::vector<std::pair<engine::Ref<Damageable>, engine::ScopedConnection>> _watched;
    std::vector<Damageable*> _scratchDamageables;
    // The multimode attackers seen, with their emitters' listeners; armed ones are watched for
    // the moment they go off.
    struct WatchedCaster {
        engine::Ref<UnitAttackerRangedMultimode> attacker;
        bool armed = false;
        std::vector<engine::ScopedConnection> bullets;
    };
    std::vector<WatchedCaster> _casters;
    std::vector<UnitAttackerRangedMultimode*> _scratchCasters;

    int _level = 0;
    int _wavesDone = 0;
    int _won = 0;
    int _lost = 0;
    std::vector<std::string> _results;
    float _sinceResult = -1.0f;
    bool _endScreenPending = false;
    // The wave a fallen base's offer is open in; 0 when none is.
    int _fellInWave = 0;
    // A revive cleared the wave to replay it; its fight is counted afresh.
    bool _waveReplayed = false;
    // The wave's units that left it (fell or were cleared) this frame.
    int _removedThisFrame = 0;

    // This wave's board and fight.
    int _spawned = 0;
    int _lastAlive = 0;
    int _bought = 0;
    int _placed = 0;
    int _merged = 0;
    // Locked cells the keys opened this wave.
    int _cellsOpened = 0;
    int _weaponHits = 0;
    int _criticalHits = 0;
    int _patternBullets = 0;
    int _selfDestructs = 0;
    std::string _card;
    // The board has no purchase signal: an item is bought as it first reaches the board from
    // the dock, placed there or merged into a board item. These are the unbought items a
    // finger has picked up and not yet let go of.
    std::vector<engine::Ref<DraggableItem>> _freshInHand;
    std::vector<DraggableItem*> _scratchItems;
    // A drop is being resolved (it resolves within the frame); what it places on the cells
    // the item was dropped on is the player's placement, anything else it places is not.
    bool _dropping = false;
    // A merge on the dock is under way: nothing reaches the board.
    bool _dockMerge = false;
    // What each lesson step that has started asks of the player, until it completes.
    std::vector<std::pair<const FtueStep*, std::string>> _lessonAsks;
};
