/*
 * Prints a running account of a session, gathered partly from the game's signals and partly by
 * comparing state from frame to frame. Attach subscribes to the project bus and to scene loading;
 * each menu or battle load then finds that scene's objects and subscribes to its bus. Battle
 * signals feed per-wave counters, which are printed when a wave completes or a level is lost.
 * AfterFrame has to run once per frame, because spawns, upgrades, talents and end screens are
 * noticed only there. Level results and the win/loss total print at any verbosity, while the
 * detail lines depend on Normal().
 */
#include "app/RunReport.hpp"
#include "framework/resources/PlayerResource.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <utility>

#include "battle/attacks/UnitAttackerRangedMultimode.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "board/BagDraggableItem.hpp"
#include "board/DraggableItem.hpp"
#include "board/GridCell.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/InventoryTracker.hpp"
#include "combat/Damageable.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/weapons/ItemSingleAttacker.hpp"
#include "combat/weapons/SingleComplexAttacker.hpp"
#include "content/ArenaWeaponRack.hpp"
#include "content/GameScenes.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/shot/PatternShot.hpp"
#include "engine/shot/ShotController.hpp"
#include "engine/ui/Button.hpp"
#include "flow/EndView.hpp"
#include "flow/RewardManager.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/signals/SkillSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "meta/talents/TalentAdvanced.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentData.hpp"
#include "meta/talents/TalentTree.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/DynelFtueController.hpp"
#include "tutorial/FtueMenu.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStartAttackStep.hpp"
#include "tutorial/FtueStep.hpp"
#include "tutorial/FtueStepDialogue.hpp"
#include "tutorial/FtueStepFocusWorldObject.hpp"
#include "tutorial/FtueStepFocusedButton.hpp"
#include "tutorial/FtueStepFocusedDynamicButton.hpp"
#include "tutorial/FtueStepGesture.hpp"
#include "tutorial/FtueStepGestureGrid.hpp"
#include "tutorial/FtueStepGestureGridToGrid.hpp"
#include "tutorial/FtueStepGestureMerge.hpp"
#include "tutorial/FtueStepHandLessons.hpp"

namespace {

std::string CellText(Vector2Int cell) {
    return "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// The name of the item a gesture step drags: its parent's child at that index.
std::string ItemToDrag(const engine::Transform* parent, int index) {
    // The index comes from the lesson's setup while the children change during play, so it is
    // checked against the present count before use.
    if (!parent || index < 0 || index >= parent->childCount()) return "an item";
    const DraggableItem* item =
        parent->GetChild(index)->sceneObject().GetComponent<DraggableItem>();
    const BagItemData* data = item ? item->ItemData() : nullptr;
    if (!data) return "an item";
    // The type's name is preferred, and the item's own name is used only when it has no type.
    return data->itemType ? data->itemType->name : data->name;
}

// The button a step picks from a built list, by the item card it sits on where it has one.
std::string DynamicButtonText(const FtueStepFocusedDynamicButton& tap) {
    // The index counts from zero and the text from one, so index 0 reads "button 1". This is also
    // the answer when the button or its card cannot be found.
    const std::string byIndex = "button " + std::to_string(tap.indexOfButton + 1);
    std::vector<engine::Button*> buttons;
    if (tap.buttonsParent) tap.buttonsParent->sceneObject().GetComponentsInChildren(buttons);
    if (tap.indexOfButton < 0 || tap.indexOfButton >= static_cast<int>(buttons.size()))
        return byIndex;
    const auto* card = buttons[static_cast<std::size_t>(tap.indexOfButton)]
                           ->GetComponentInParent<BagItemCardView>();
    const BagItemData* item = card ? card->BagItemData() : nullptr;
    if (!item) return byIndex;
    return (item->itemType ? item->itemType->name : item->name) + "'s card";
}

// What a lesson step asks of the player: the text it types, or the tap or drag.
std::string AskOf(const FtueStep& step) {
    // The first cast that fits decides the text. A step class derived from another one tested here
    // would have to be tried before its base.
    if (auto* say = dynamic_cast<const FtueStepDialogue*>(&step)) return say->instructions;
    if (auto* spot = dynamic_cast<const FtueStepFocusWorldObject*>(&step))
        return spot->instructions;
    if (auto* tap = dynamic_cast<const FtueStepFocusedButton*>(&step))
        return "tap " + (tap->button ? tap->button->sceneObject().name() : std::string("a button"));
    if (auto* tap = dynamic_cast<const FtueStepFocusedDynamicButton*>(&step))
        return "tap " + DynamicButtonText(*tap);
    // Only the first target cell is named, even when the step lists several.
    if (auto* drop = dynamic_cast<const FtueStepGestureGrid*>(&step))
        return "drag " + ItemToDrag(drop->dropFromParent.Get(), drop->childIndexToDrop) + " to " +
               (drop->targetCells.empty() ? std::string("the board")
                                          : CellText(drop->targetCells.front()));
    if (auto* merge = dynamic_cast<const FtueStepGestureMerge*>(&step))
        return "drag " + ItemToDrag(merge->dropFromParent.Get(), merge->childIndexToDrop) +
               " onto " +
               (merge->targetCells.empty() ? std::string("its match")
                                           : CellText(merge->targetCells.front()));
    if (auto* move = dynamic_cast<const FtueStepGestureGridToGrid*>(&step))
        return "drag from " + CellText(move->fromCellPosition) + " to " +
               CellText(move->toCellPosition);
    if (auto* drag = dynamic_cast<const FtueStepGesture*>(&step))
        return "drag " + ItemToDrag(drag->dropFromParent.Get(), drag->childIndexToDrop);
    if (dynamic_cast<const FtueStartAttackStep*>(&step)) return "fight";
    // Any other kind of step is named by its scene object.
    return step.sceneObject().name();
}

int Rounded(float value) {
    // lround takes halves away from zero, so 2.5 becomes 3, where a bare cast would cut 99.9 down
    // to 99.
    return static_cast<int>(std::lround(value));
}

}  // namespace

// The stream is not copied, so it has to outlive the report.
RunReport::RunReport(std::ostream& out, Options::Verbosity verbosity)
    : _out(out), _verbosity(verbosity) {}

// The handlers connected here and later capture this, so the report must stay at one address for
// as long as they are connected.
void RunReport::Attach(engine::Application& app, engine::SignalBus& projectBus) {
    _app = &app;
    _projectConnections += projectBus.Connect<GameSignals::LevelStartedSignal>(
        [this](const GameSignals::LevelStartedSignal& s) { OnLevelStarted(s.Level); });
    _projectConnections += projectBus.Connect<GameSignals::LevelCompletedSignal>(
        [this](const GameSignals::LevelCompletedSignal& s) { OnLevelResult(s.Level, true); });
    _projectConnections += projectBus.Connect<GameSignals::LevelFailedSignal>(
        [this](const GameSignals::LevelFailedSignal& s) { OnLevelResult(s.Level, false); });
    _sceneLoaded = app.scenes().OnSceneLoaded.Connect([this](std::string_view name) {
        if (name == scene_names::Battle) OnBattleLoaded();
        if (name == scene_names::Menu) OnMenuLoaded();
    });
    _sceneUnloaded = app.scenes().OnSceneUnloaded.Connect([this](std::string_view name) {
        if (name == scene_names::Menu) OnMenuUnloaded();
    });
}

void RunReport::OnMenuLoaded() {
    engine::Scene* scene = _app->scenes().activeScene();
    _talents = scene ? scene->FindComponent<TalentTree>(true) : nullptr;
    if (const TalentTree* tree = _talents.Get()) {
        // Counting starts at the level already reached, so talents bought on earlier visits are
        // not announced again.
        _nextBaseTalent = tree->ActiveBaseLevel();
        _nextAdvancedTalent = tree->ActiveAdvancedLevel();
    }
    _menuWallet = scene ? scene->FindComponent<PlayerResource>(true) : nullptr;
    _menuWalletSeen.clear();
    // The baseline for OnChestRewarded: chests already claimed when the menu opens are never
    // printed as new.
    _chestStates = ChestStates();
    // Subscriptions of an earlier menu go first. The chest handler below and the lesson watchers
    // add to the same set, so clearing it any later would drop them.
    _menuConnections.Clear();
    engine::SceneContext* context = scene ? scene->FindComponent<engine::SceneContext>() : nullptr;
    if (context)
        _menuConnections +=
            context->context().signalBus().Connect<MainMenuInstaller::ChestRewarded>(
                [this] { OnChestRewarded(); });
    _playerXp = scene ? scene->FindComponent<PlayerXp>(true) : nullptr;
    _collection = scene ? scene->FindComponent<BagItemsManager>(true) : nullptr;
    if (scene) WatchMenuLessons(*scene);
    // Read on the first frame, once the savers have loaded.
    _playerLevel = 0;
    _itemLevels.clear();
    _deck.clear();
}

// Builds one row per level, world after world, so a row's index plus one is the level's number. A
// null level still gets an empty row, which keeps the numbers of later levels right. Without a
// loader the result is empty.
std::vector<std::vector<ClaimState>> RunReport::ChestStates() const {
    std::vector<std::vector<ClaimState>> states;
    const GameLoader* loader = _app ? _app->scenes().FindComponent<GameLoader>() : nullptr;
    if (!loader) return states;
    for (const WorldSetting* world : loader->WorldSettings())
        if (world)
            for (const LevelSetting* level : world->levelSettingList)
                states.push_back(level ? level->levelProgressData.chestStates
                                       : std::vector<ClaimState>{});
    return states;
}

// The signal's handler is told nothing about which chest was opened, so it compares a new snapshot
// with the last one. If level 1 had only chest 1 claimed and now has both, the line names chest 2
// of level 1.
void RunReport::OnChestRewarded() {
    std::vector<std::vector<ClaimState>> now = ChestStates();
    engine::Scene* scene = _app->scenes().activeScene();
    const ResourceGainView* gain = scene ? scene->FindComponent<ResourceGainView>(true) : nullptr;
    // Levels are numbered along the progression, world after world.
    for (std::size_t level = 0; level < now.size() && Normal(); ++level)
        for (std::size_t chest = 0; chest < now[level].size(); ++chest) {
            // A chest missing from the older snapshot counts as not yet claimed, and the size
            // tests keep the lookups in range.
            const bool was = level < _chestStates.size() && chest < _chestStates[level].size() &&
                             _chestStates[level][chest] == ClaimState::Claimed;
            if (was || now[level][chest] != ClaimState::Claimed) continue;
            _out << "  menu: chest " << chest + 1 << " of level " << level + 1 << " opened:";
            bool any = false;
            // The popup shows what the claim granted, random rewards already converted.
            if (gain)
                for (const ResourceAmountData& reward : gain->Rewards()) {
                    if (!reward.resourceData) continue;
                    _out << (any ? ", " : " ") << reward.amount << " " << reward.resourceData->name;
                    any = true;
                }
            if (!any) _out << " nothing";
            _out << "\n";
        }
    // Stored even when the lines are not printed, so the next claim is compared with the present
    // state.
    _chestStates = std::move(now);
}

void RunReport::OnMenuUnloaded() {
    _menuConnections.Clear();
    // The text below comes from _menuWalletSeen, the copy AfterFrame took on the last frame, so
    // the scene's own wallet is no longer needed.
    _menuWallet = nullptr;
    if (!Normal()) return;
    // A new player's empty wallet says nothing.
    std::string held;
    for (const auto& [resource, amount] : _menuWalletSeen) {
        // Amounts are judged as they would be printed: 0.4 rounds to 0 and is left out.
        if (!resource || Rounded(amount) == 0) continue;
        held +=
            (held.empty() ? " " : ", ") + std::to_string(Rounded(amount)) + " " + resource->name;
    }
    if (!held.empty()) _out << "  menu: wallet:" << held << "\n";
}

namespace {

// "Barracks 2, Pit 1, -": the deck's positions with each item type's level; "-" for an empty one.
std::string DeckText(const std::vector<const BagItemData*>& deck) {
    std::string text;
    for (const BagItemData* item : deck) {
        if (!text.empty()) text += ", ";
        const BagItemTypeData* type = item ? item->itemType : nullptr;
        text += type ? type->name + " " + std::to_string(type->currentLevel) : std::string("-");
    }
    // "empty" stands for a deck with no positions at all; a deck of two unfilled positions reads
    // "-, -".
    return text.empty() ? std::string("empty") : text;
}

}  // namespace

// Called from AfterFrame. It compares the player's level, the item types' levels and the deck with
// what the previous call stored, prints the differences and stores the new state.
void RunReport::WatchCollection() {
    const PlayerXp* xp = _playerXp.Get();
    const BagItemsManager* collection = _collection.Get();
    // Nothing is recorded until the experience component has started. An earlier reading could
    // take values from before loading as the baseline and then report the load as progress.
    if (!xp || !collection || !collection->itemDatabase || !xp->hasStarted()) return;
    const ItemDatabase& database = *collection->itemDatabase;
    // OnMenuLoaded sets the level to 0 to mark that nothing has been read yet. The first reading
    // only stores its values and prints nothing.
    const bool first = _playerLevel == 0;
    const int level = xp->CurrentLevel();
    // Only a rise is reported, and a jump from 3 to 5 between two frames gives a single line with
    // 5.
    if (!first && level > _playerLevel && Normal())
        _out << "  menu: player level " << level << "\n";
    _playerLevel = level;
    for (const BagItemData* item : database.allItems) {
        const BagItemTypeData* type = item ? item->itemType : nullptr;
        if (!type) continue;
        // Levels are kept per type, not per item. When several items share a type, the first one
        // updates the entry and the rest find it equal, so an upgrade prints once.
        auto seen = std::find_if(_itemLevels.begin(), _itemLevels.end(),
                                 [type](const auto& entry) { return entry.first == type; });
        // A type met for the first time has no earlier level to compare with, so it is recorded
        // silently.
        if (seen == _itemLevels.end()) {
            _itemLevels.emplace_back(type, type->currentLevel);
            continue;
        }
        if (type->currentLevel > seen->second && Normal())
            _out << "  menu: upgraded " << type->name << " to level " << type->currentLevel << "\n";
        seen->second = type->currentLevel;
    }
    // The comparison covers order as well as content, so swapping two positions also prints the
    // deck.
    if (!first && database.activeItems != _deck && Normal())
        _out << "  menu: deck: " << DeckText(database.activeItems) << "\n";
    _deck = database.activeItems;
}

namespace {

// "HP +10": what the talent raises, as its button reads.
template <class Talent>
std::string TalentRaise(const std::vector<engine::Ref<Talent>>& talents, int level) {
    for (const engine::Ref<Talent>& talent : talents) {
        const TalentData* data = talent ? talent->GetTalentData() : nullptr;
        // The first talent of the wanted level that has data supplies the text. If there is none,
        // the result is "?".
        if (!data || talent->Level() != level) continue;
        return (data->stat ? data->stat->shortLabel : std::string("?")) + " +" +
               FormatShortest(data->changeBy);
    }
    return "?";
}

}  // namespace

void RunReport::WatchTalents() {
    const TalentTree* tree = _talents.Get();
    if (!tree) return;
    // The active level is the next one to buy, so a move from 4 to 6 prints talents 4 and 5. The
    // counter moves on even when nothing is printed, which keeps it in step with the tree.
    for (; _nextBaseTalent < tree->ActiveBaseLevel(); ++_nextBaseTalent)
        if (Normal())
            _out << "  menu: talent " << _nextBaseTalent
                 << " bought: " << TalentRaise(tree->TalentsBase(), _nextBaseTalent) << "\n";
    for (; _nextAdvancedTalent < tree->ActiveAdvancedLevel(); ++_nextAdvancedTalent)
        if (Normal())
            _out << "  menu: advanced talent " << _nextAdvancedTalent
                 << " bought: " << TalentRaise(tree->TalentsAdvanced(), _nextAdvancedTalent)
                 << "\n";
}

void RunReport::OnBattleLoaded() {
    engine::Scene* scene = _app->scenes().activeScene();
    engine::SceneContext* context = scene ? scene->FindComponent<engine::SceneContext>() : nullptr;
    if (!context) return;
    // The scene's bus dies with the scene, and its subscriptions with it.
    engine::SignalBus& bus = context->context().signalBus();
    // Also serves as the sign that a battle is there: OnLevelResult and PrintItemDamage test it
    // before they report on a wave or on damage.
    _battle = context;
    _battleConnections.Clear();
    _battleConnections +=
        bus.Connect<CombatSignals::WaveCompleted>([this](const CombatSignals::WaveCompleted& s) {
            OnWaveCompleted(s.WaveNumber, s.IsLastWave);
        });
    _battleConnections += bus.Connect<InventorySignals::DragStarted>([this] { OnDragStarted(); });
    // The flag marks drops made by the player. OnItemPlaced counts only while it is set, and
    // AfterFrame clears it at the end of the frame.
    _battleConnections += bus.Connect<InventorySignals::DragEnded>([this] { _dropping = true; });
    _battleConnections += bus.Connect<InventorySignals::ItemPlaced>(
        [this](const InventorySignals::ItemPlaced& s) { OnItemPlaced(s.DraggableItem); });
    // While a merge runs on the dock, OnItemMerged does not count the dragged item as bought.
    _battleConnections +=
        bus.Connect<InventorySignals::MergeStartedOnDock>([this] { _dockMerge = true; });
    _battleConnections +=
        bus.Connect<InventorySignals::MergeCompletedOnDock>([this] { _dockMerge = false; });
    // A key used up opens its cells: it reports the change of the board as it goes.
    _battleConnections += bus.Connect<InventorySignals::InventoryUpdated>(
        [this](const InventorySignals::InventoryUpdated& s) {
            if (s.DraggableItem && s.DraggableItem->IsGridCellItem() && s.DraggableItem->IsPlaced())
                ++_cellsOpened;
        });
    _battleConnections += bus.Connect<InventorySignals::ItemMerged>(
        [this](const InventorySignals::ItemMerged& s) { OnItemMerged(s.DraggableItem2); });
    _battleConnections +=
        bus.Connect<SkillSignals::SkillSelectionCompleted>([this] { OnCardChosen(); });
    _battleConnections += bus.Connect<CombatSignals::OfferRevive>([this] { OnReviveOffered(); });
    _battleConnections +=
        bus.Connect<CombatSignals::ActivateReviveStarted>([this] { OnReviveAnswered(true); });
    // Zero means that no revive offer is waiting for an answer.
    _fellInWave = 0;
    _spawner = scene->FindComponent<WaveSpawner>();
    _removedThisFrame = 0;
    _waveReplayed = false;
    // Units that leave are counted as it happens, because one that spawns and dies within a single
    // frame would never show in the count of the living.
    if (WaveSpawner* spawner = _spawner.Get())
        _battleConnections +=
            spawner->OnWaveUnitRemoved.Connect([this](CombatUnit*) { ++_removedThisFrame; });
    _itemsCombat = scene->FindComponent<ItemsCombatManager>();
    _tracker = scene->FindComponent<InventoryTracker>();
    WatchLessons(*scene);
    // Allows one resume line per battle load, printed by AfterFrame once the tracker has restored
    // its state.
    _resumePrinted = false;
    std::vector<EndView*> views;
    scene->FindComponents(views, true);
    // The plain pointers are turned into stored references, which AfterFrame tests for null before
    // using a view.
    _endViews.assign(views.begin(), views.end());
    _freshInHand.clear();
    _dropping = false;
    _dockMerge = false;
    _wallet = scene->FindComponent<PlayerResource>();
    // The arena: its weapons stand in their rack.
    _arena = scene->FindComponent<ArenaWeaponRack>() != nullptr;
    _watched.clear();
    // The critical hits' damage types, of the weapons that shoot critical hits.
    _criticalTypes.clear();
    // Keeps each damage type once and ignores weapons without a critical type.
    const auto addCritical = [this](const DamageType* type) {
        if (type &&
            std::find(_criticalTypes.begin(), _criticalTypes.end(), type) == _criticalTypes.end())
            _criticalTypes.push_back(type);
    };
    // Two kinds of weapon carry a critical damage type, and both are gathered. OnEnemyDamaged
    // later tells a critical hit by its type alone.
    std::vector<ItemSingleAttacker*> itemShooters;
    scene->FindComponents(itemShooters, true);
    for (const ItemSingleAttacker* shooter : itemShooters) addCritical(shooter->critDamageType);
    std::vector<SingleComplexAttacker*> shooters;
    scene->FindComponents(shooters, true);
    for (const SingleComplexAttacker* shooter : shooters) addCritical(shooter->critDamageType);
    ResetWave();
}

void RunReport::WatchNewEnemies() {
    engine::Scene* scene = _app ? _app->scenes().activeScene() : nullptr;
    if (!scene) return;
    // Entries whose enemy is gone are dropped first, so the list and the search below stay as
    // short as the living crowd.
    std::erase_if(_watched, [](const auto& entry) { return !entry.first; });
    _scratchDamageables.clear();
    scene->FindComponents(_scratchDamageables, false);
    for (Damageable* damageable : _scratchDamageables) {
        const CombatUnit* unit = damageable->GetComponent<CombatUnit>();
        // Hits on the player's own units, or on things that are no combat unit, are not weapon
        // hits on enemies.
        if (!unit || unit->isPlayerUnit) continue;
        // Without this check an enemy seen on two scans would be connected twice, and each of its
        // hits counted double.
        const bool known = std::any_of(_watched.begin(), _watched.end(), [&](const auto& entry) {
            return entry.first.Get() == damageable;
        });
        if (known) continue;
        _watched.emplace_back(
            damageable, damageable->OnDamaged.Connect([this](Damageable*, const DamageType* type,
                                                             const TeamData*,
                                                             float) { OnEnemyDamaged(type); }));
    }
}

// The counterpart of WatchNewEnemies outside the arena: it finds attackers not seen before and
// listens to their emitters. AfterFrame calls it only when something has spawned.
void RunReport::WatchNewCasters() {
    engine::Scene* scene = _app ? _app->scenes().activeScene() : nullptr;
    if (!scene) return;
    std::erase_if(_casters, [](const WatchedCaster& entry) { return !entry.attacker; });
    _scratchCasters.clear();
    scene->FindComponents(_scratchCasters, false);
    for (UnitAttackerRangedMultimode* attacker : _scratchCasters) {
        const bool known = std::any_of(_casters.begin(), _casters.end(), [&](const auto& entry) {
            return entry.attacker.Get() == attacker;
        });
        if (known) continue;
        // The reference stays valid because nothing else is added to _casters until this entry is
        // filled.
        WatchedCaster& entry = _casters.emplace_back();
        entry.attacker = attacker;
        // Remembers whether the unit could still self-destruct when first seen; CountSelfDestructs
        // waits for that flag to drop.
        entry.armed = attacker->selfDestructOnTargetCollision;
        // An attacker may have several emitters and each gets its own connection. One without a
        // controller or a shot is passed over and adds no bullets.
        for (const RangedAttacker& emitter : attacker->rangedAttackers) {
            engine::ShotController* controller = emitter.attackerShotController.Get();
            engine::PatternShot* shot = controller ? controller->Shot() : nullptr;
            if (shot)
                entry.bullets.push_back(shot->onShotFired.Connect(
                    [this](engine::SceneObject&, engine::ShotController*) { ++_patternBullets; }));
        }
    }
}

void RunReport::CountSelfDestructs() {
    for (WatchedCaster& entry : _casters) {
        const UnitAttackerRangedMultimode* attacker = entry.attacker.Get();
        // A self-destruct shows as the attacker's own flag turning from true to false. Entries
        // that were never armed, already counted, or whose attacker is gone are skipped.
        if (!entry.armed || !attacker || attacker->selfDestructOnTargetCollision) continue;
        // Disarming the entry keeps the same self-destruct from being counted again on the next
        // frame.
        entry.armed = false;
        ++_selfDestructs;
    }
}

void RunReport::OnEnemyDamaged(const DamageType* damageType) {
    // A critical hit counts in both totals: five hits with two critical ones print as "5 (2
    // critical)". The amount of damage plays no part.
    ++_weaponHits;
    if (damageType &&
        std::find(_criticalTypes.begin(), _criticalTypes.end(), damageType) != _criticalTypes.end())
        ++_criticalHits;
}

// Clears everything a wave line reports. ResetFight is kept apart because a revive replays only
// the fight, while the purchases and placements made before it still belong to the wave.
void RunReport::ResetWave() {
    ResetFight();
    _lastAlive = 0;
    _bought = 0;
    _placed = 0;
    _merged = 0;
    _cellsOpened = 0;
    _card.clear();
}

void RunReport::ResetFight() {
    _spawned = 0;
    _weaponHits = 0;
    _criticalHits = 0;
    _patternBullets = 0;
    _selfDestructs = 0;
}

void RunReport::OnLevelStarted(int level) {
    _level = level;
    _wavesDone = 0;
    // A negative value means that no result is in yet. AfterFrame adds time only from zero
    // upwards, and OnLevelResult sets the zero.
    _sinceResult = -1.0f;
    // Taken once the scene's savers have loaded the wallet.
    _walletAtStart.clear();
    // These amounts are the baseline from which PrintEndScreen works out the level's rewards.
    if (const PlayerResource* wallet = _wallet.Get())
        for (const ResourceData* resource : wallet->PossibleResources())
            _walletAtStart.emplace_back(resource, wallet->GetResourceAmount(resource));
    ResetWave();
    if (Normal()) {
        _out << "Level " << level << " started";
        // The deck the battle's offers draw from, as the collection left it.
        engine::Scene* scene = _app->scenes().activeScene();
        const BagItemsManager* items =
            scene ? scene->FindComponent<BagItemsManager>(true) : nullptr;
        if (!_arena && items && items->itemDatabase)
            _out << " with " << DeckText(items->itemDatabase->activeItems);
        _out << "\n";
    }
}

void RunReport::OnReviveOffered() {
    // The wave being fought is the one after the last completed: with two waves done, the base
    // fell in wave 3. The number is kept until the offer is answered.
    _fellInWave = _wavesDone + 1;
}

void RunReport::OnReviveAnswered(bool revived) {
    // Without a pending offer there is nothing to report, which lets OnLevelResult call this on
    // every loss.
    if (_fellInWave == 0) return;
    // Tells AfterFrame to start the fight's counters over, as the same wave is about to be played
    // again.
    _waveReplayed = revived;
    // No rewarded video is ever available: a revive is the free one.
    if (Normal())
        _out << "  base fell in wave " << _fellInWave << ": "
             << (revived ? "free revive taken" : "no video, time's up") << "\n";
    _fellInWave = 0;
}

void RunReport::OnLevelResult(int level, bool won) {
    // A loss answers any open offer with a no, so the line about the fallen base comes before the
    // wave and the result.
    if (!won) OnReviveAnswered(false);
    // The wave the level ended in, when it ended before that wave did.
    if (!won && _app && _battle)
        PrintWave("wave " + std::to_string(_wavesDone + 1) + " (unfinished)");
    (won ? _won : _lost) += 1;
    _results.push_back(won ? "won" : "lost");
    // Starts the time since the result, which AfterFrame carries on in unscaled time.
    _sinceResult = 0.0f;
    // The rewards are not known yet, so their line waits until AfterFrame finds an end screen that
    // is ready.
    _endScreenPending = true;
    _out << "Level " << level << ": " << (won ? "won" : "lost") << "\n";
    PrintItemDamage();
}

void RunReport::PrintItemDamage() {
    // Without a battle scene there is nothing that could have dealt damage.
    const ItemsCombatManager* manager = _battle ? _itemsCombat.Get() : nullptr;
    if (!Normal() || !manager) return;
    // The ranking is written into a member list, of which at most the first three entries are
    // shown.
    manager->RankItemDamage(_rankedDamage);
    _out << "  damage:";
    const std::size_t shown = std::min<std::size_t>(_rankedDamage.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        const ItemsCombatManager::ItemDamageTotal& entry = _rankedDamage[i];
        _out << (i ? ", " : " ") << entry.itemType->name << " " << Rounded(entry.total);
    }
    if (shown == 0) _out << " none";
    _out << "\n";
}

// The handler is not told which item was picked up, so it looks through the scene for items in
// drag that were never placed. These are the "fresh" ones, which count as bought once they reach
// the board.
void RunReport::OnDragStarted() {
    engine::Scene* scene = _app ? _app->scenes().activeScene() : nullptr;
    if (!scene) return;
    _scratchItems.clear();
    scene->FindComponents(_scratchItems, false);
    for (DraggableItem* item : _scratchItems) {
        if (!item->InDrag() || item->WasPlaced()) continue;
        // An item already in the list is not added again, since a second entry could let it count
        // as bought twice.
        if (std::find(_freshInHand.begin(), _freshInHand.end(), item) == _freshInHand.end())
            _freshInHand.emplace_back(item);
    }
}

void RunReport::OnItemPlaced(DraggableItem* item) {
    // Not the player's: the level's fixed pieces, a merge's result, an item sent back to the
    // cells it left, an item a swap moved out of the way.
    if (!_dropping || !item) return;
    const GridCellList* dropped = item->ItemPlacementCells();
    const GridCellList& used = item->UsedCells();
    // The item must lie exactly where it was dropped: the same number of cells and, in the loop
    // below, the same cells in the same order. Dropped on A and B but lying on A and C, it is not
    // counted.
    if (!dropped || dropped->empty() || dropped->size() != used.size()) return;
    for (std::size_t i = 0; i < used.size(); ++i)
        if (!used[i] || used[i].Get() != (*dropped)[i].Get()) return;
    ++_placed;
    // The first placement of a fresh item counts as both placed and bought, while moving it later
    // counts as placed only.
    if (TakeFresh(item)) ++_bought;
}

void RunReport::OnItemMerged(DraggableItem* dropped) {
    ++_merged;
    // A fresh item merged straight into one on the board was bought without ever being placed.
    // During a dock merge the test stops before TakeFresh, so the item stays in the list.
    if (!_dockMerge && TakeFresh(dropped)) ++_bought;
}

// Removes the item as it answers, so one entry can be counted as a purchase once only.
bool RunReport::TakeFresh(const DraggableItem* item) {
    const auto found = std::find(_freshInHand.begin(), _freshInHand.end(), item);
    // The null test matters because a list entry whose item is gone could otherwise match a null
    // argument.
    if (!item || found == _freshInHand.end()) return false;
    _freshInHand.erase(found);
    return true;
}

void RunReport::OnCardChosen() {
    engine::Scene* scene = _app->scenes().activeScene();
    SkillSelection* pool = scene ? scene->FindComponent<SkillSelection>() : nullptr;
    // The newest choice is taken from the back of the selected cards; with none there, nothing is
    // recorded or printed.
    if (!pool || pool->SelectedCards().empty() || !pool->SelectedCards().back()) return;
    const SkillData* skill = pool->SelectedCards().back()->SkillData();
    // The title is preferred, then the skill's name, and "a card" when it has no data.
    _card = skill ? (skill->title.empty() ? skill->name : skill->title) : "a card";
    if (Normal()) _out << "  card chosen: " << _card << "\n";
}

void RunReport::OnWaveCompleted(int waveNumber, bool isLast) {
    // The line has to be printed before ResetWave clears the numbers it shows.
    PrintWave("wave " + std::to_string(waveNumber) + (isLast ? " (last)" : ""));
    ++_wavesDone;
    ResetWave();
}

void RunReport::PrintWave(const std::string& label) {
    if (Normal()) {
        engine::Scene* scene = _app->scenes().activeScene();
        const PlayerHealth* base = scene ? scene->FindComponent<PlayerHealth>() : nullptr;
        const InventoryManager* inventory =
            scene ? scene->FindComponent<InventoryManager>() : nullptr;
        // The last kill of a wave ends it before this frame's count is taken.
        const WaveSpawner* spawner = _spawner.Get();
        const int alive = spawner ? spawner->ActiveUnitCount() : _lastAlive;
        // Kills are not counted one by one but worked out: 12 spawned with 3 still alive gives 9
        // defeated.
        const int defeated = _spawned - alive;
        _out << "  " << label << ": enemies " << _spawned << " spawned, " << defeated
             << " defeated";
        if (base)
            _out << "; base health " << Rounded(base->CurrentBaseHealth()) << "/"
                 << Rounded(base->TotalBaseHealth()) << ", armour "
                 << Rounded(base->CurrentArmorHealth());
        if (inventory) _out << "; coins " << inventory->AvailableSilverCoins();
        _out << "; items bought " << _bought << ", placed " << _placed << ", merged " << _merged;
        // Opened cells, weapon hits and the pattern figures appear only where they apply, so an
        // ordinary wave line stays short.
        if (_cellsOpened > 0) _out << ", cells opened " << _cellsOpened;
        if (_arena)
            _out << "; weapon hits " << _weaponHits << " (" << _criticalHits << " critical)";
        if (_patternBullets > 0 || _selfDestructs > 0)
            _out << "; pattern bullets " << _patternBullets << ", self-destructs "
                 << _selfDestructs;
        _out << "\n";
    }
}

// Does the once-per-frame work: it looks for changes in the menu, settles the frame's drops,
// counts spawns, and prints the resume and end screen lines when their moment comes.
void RunReport::AfterFrame() {
    if (_sinceResult >= 0.0f) _sinceResult += engine::Time::unscaledDeltaTime();
    WatchTalents();
    // Copied on each frame so that OnMenuUnloaded still has the last amounts when the menu goes
    // away.
    if (const PlayerResource* wallet = _menuWallet.Get()) _menuWalletSeen = wallet->Resources();
    WatchCollection();
    // Drops resolve within the frame; an item let go of without reaching the board is
    // picked up fresh again next time.
    _dropping = false;
    _dockMerge = false;
    // Items that are gone or no longer held leave the list, so only those still in the player's
    // hand stay fresh.
    std::erase_if(_freshInHand,
                  [](const engine::Ref<DraggableItem>& item) { return !item || !item->InDrag(); });
    // Enemies alive go up only by spawning; the rise per frame is what spawned.
    if (const WaveSpawner* spawner = _spawner.Get()) {
        const int alive = spawner->ActiveUnitCount();
        // Reads the count and sets it back to zero in one step, so each removal belongs to one
        // frame.
        const int removed = std::exchange(_removedThisFrame, 0);
        if (std::exchange(_waveReplayed, false)) {
            // The revive cleared the wave to play it again: its fight starts over.
            ResetFight();
            _lastAlive = alive;
        }
        // What came this frame: the rise in the living, with those that left the wave.
        const int came = alive + removed - _lastAlive;
        // With 4 alive before, 5 now and 2 removed, 5 + 2 - 4 = 3 came, although the living rose
        // by only one. A result of zero or below adds nothing.
        if (came > 0) _spawned += came;
        // A new enemy is listed by the weapons' sensor only at the next physics step, so none
        // is hit in the frame it came.
        if (_arena && (alive != _lastAlive || came > 0)) WatchNewEnemies();
        if (!_arena && came > 0) WatchNewCasters();
        // A self-destruct kills its unit in the frame it fires: look before it is gone.
        CountSelfDestructs();
        // Stored last, because the tests above compare against the count of the previous frame.
        _lastAlive = alive;
    }
    if (const InventoryTracker* tracker = _tracker.Get();
        tracker && !_resumePrinted && tracker->Restored()) {
        _resumePrinted = true;
        PrintResume(*tracker);
    }
    // Past this point there is work only between a level's result and its end screen line.
    if (!_endScreenPending) return;
    for (const auto& view : _endViews) {
        // Rewards are filled in as the screen opens; its button comes last.
        if (!view || !view->enabledInHierarchy()) continue;
        // A screen that is open but has neither rewards nor a usable button is still being filled,
        // so it is looked at again next frame. One with no rewards counts as ready once its button
        // can be used.
        if (view->Rewards().empty() && !(view->completeButton && view->completeButton->IsUsable()))
            continue;
        PrintEndScreen(*view);
        // Cleared after the first ready screen, so each result gets one rewards line.
        _endScreenPending = false;
        return;
    }
    // A level that ends with no end screen to show (none in the scene) still completes.
    if (_endViews.empty() || !_battle) _endScreenPending = false;
}

void RunReport::PrintResume(const InventoryTracker& tracker) {
    // The waves before it were played in an earlier run.
    _wavesDone = tracker.LastPlayedWaveNumber();
    // The counters start from zero here, so the next wave line covers only what happens after the
    // resume.
    ResetWave();
    if (!Normal()) return;
    engine::Scene* scene = _app->scenes().activeScene();
    const PlayerHealth* base = scene ? scene->FindComponent<PlayerHealth>() : nullptr;
    const InventoryManager* inventory = scene ? scene->FindComponent<InventoryManager>() : nullptr;
    _out << "  resumed after wave " << tracker.LastPlayedWaveNumber();
    if (base)
        _out << ": base health " << Rounded(base->CurrentBaseHealth()) << "/"
             << Rounded(base->TotalBaseHealth());
    if (inventory) {
        _out << "; coins " << inventory->AvailableSilverCoins() << "; items on the board:";
        bool any = false;
        // Items without data cannot be named and are passed over; if none is named, the line ends
        // in "none".
        for (const auto& item : inventory->ActiveBagItems()) {
            const BagItemData* data = item ? item->ItemData() : nullptr;
            if (!data) continue;
            _out << (any ? ", " : " ") << data->name;
            any = true;
        }
        if (!any) _out << " none";
    }
    _out << "\n";
}

void RunReport::PrintEndScreen(EndView& view) {
    if (!Normal()) return;
    (void)view;
    // What the wallet gained over the level: the completion and chest rewards as granted.
    _out << "  rewards:";
    bool any = false;
    if (const PlayerResource* wallet = _wallet.Get())
        for (const auto& [resource, before] : _walletAtStart) {
            // This is the net change since the level started: 100 before and 150 now prints 50,
            // and anything spent in between lowers it. Resources that did not grow are left out.
            const float gained = wallet->GetResourceAmount(resource) - before;
            if (gained <= 0.0f || !resource) continue;
            _out << (any ? ", " : " ") << Rounded(gained) << " " << resource->name;
            any = true;
        }
    if (!any) _out << " none";
    _out << "\n";
    if (GameLoader* loader = _app->scenes().FindComponent<GameLoader>())
        _out << "  progress saved: next level " << loader->CurrentProgression() << "\n";
}

void RunReport::PrintSummary(const std::filesystem::path& saveFile, double gameSeconds,
                             double wallSeconds) {
    _out << "Played " << levelsPlayed() << " level" << (levelsPlayed() == 1 ? "" : "s") << ": "
         << _won << " won, " << _lost << " lost.\n";
    if (!Normal()) return;
    _out << "Saved to " << saveFile.string() << "\n";
    // Guards the division below. With 60 s of game time in 4 s of wall time the line ends in
    // "15.0x real time".
    if (wallSeconds > 0.0) {
        _out << std::fixed << std::setprecision(1) << "Simulated " << gameSeconds
             << " s of game time in " << wallSeconds << " s (" << gameSeconds / wallSeconds
             << "x real time).\n";
        // std::fixed stays set on a stream until it is cleared, and would change how
        // floating-point numbers written later look.
        _out.unsetf(std::ios::fixed);
    }
}

void RunReport::WatchLessons(engine::Scene& scene) {
    // Notes from an earlier scene's steps are dropped before new steps are watched.
    _lessonAsks.clear();
    const DynelFtueController* lessons = scene.FindComponent<DynelFtueController>(true);
    if (!lessons) return;
    // The list holds pointers to the controller's sequence references, and a lesson that is not
    // set is skipped. The connections join the battle's set, so the next battle load clears them.
    for (const auto* sequence :
         {&lessons->dropUnitSequence, &lessons->dropPipeSequence, &lessons->morePipesSequence,
          &lessons->mergeSequence, &lessons->laneSequence})
        if (FtueSequence* lesson = sequence->Get()) WatchSequence(*lesson, _battleConnections);
}

void RunReport::WatchMenuLessons(engine::Scene& scene) {
    _lessonAsks.clear();
    if (const FtueMenu* launcher = scene.FindComponent<FtueMenu>(true))
        for (const auto* sequence : {&launcher->upgradeFtue, &launcher->unlockFtue,
                                     &launcher->enemyIntroFtue, &launcher->playerXpFtue})
            if (FtueSequence* lesson = sequence->Get()) WatchSequence(*lesson, _menuConnections);
    // The hand lessons: a line as each of their goals is reached.
    const FtueStepHandLessons* hands = scene.FindComponent<FtueStepHandLessons>(true);
    const CheckpointController* goals = scene.FindComponent<CheckpointController>(true);
    // Both parts are needed: the hands step gives the lesson its name and the controller holds the
    // goals.
    if (!hands || !goals) return;
    // The name is taken from the parent object, or from the step's own object when it has no
    // parent.
    const std::string name = hands->transform().parent()
                                 ? hands->transform().parent()->sceneObject().name()
                                 : hands->sceneObject().name();
    for (Checkpoint* goal : goals->Checkpoints())
        if (goal)
            _menuConnections += goal->OnComplete.Connect([this, name](Checkpoint* done) {
                if (Normal())
                    _out << "  tutorial: " << name << ": " << done->name << " \u2014 done\n";
            });
}

// Prints a line as each step of a lesson completes. The caller chooses the connection set, which
// decides when the handlers are dropped: the battle's for battle lessons, the menu's for menu
// lessons.
void RunReport::WatchSequence(FtueSequence& lesson, engine::ScopedConnections& connections) {
    // A copy that the handlers capture by value, since they run long after this function has
    // returned.
    const std::string name = lesson.sceneObject().name();
    for (const auto& entry : lesson.ftueSteps) {
        FtueStep* step = entry.Get();
        if (!step) continue;
        // Read as it starts: a drag's item may be gone by the time it completes.
        connections += step->OnStarted.Connect(
            [this](FtueStep* started) { _lessonAsks.emplace_back(started, AskOf(*started)); });
        connections += step->OnCompleted.Connect([this, name](FtueStep* done) {
            // The fallback for a step with no note from its start, such as one that began before
            // it was watched.
            std::string ask = AskOf(*done);
            for (auto it = _lessonAsks.begin(); it != _lessonAsks.end(); ++it)
                if (it->first == done) {
                    ask = it->second;
                    // Erasing makes the iterator unusable, so the text is moved out of reach first
                    // and the loop ends right after.
                    _lessonAsks.erase(it);
                    break;
                }
            if (Normal()) _out << "  tutorial: " << name << ": " << ask << " \u2014 done\n";
        });
    }
}
