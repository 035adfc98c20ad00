/*
 * Turns wave results into progress records stored on the level settings, and moves those records
 * to and from a saver as one flat list. In a level, each completed wave replaces the current
 * level's record, carrying its chest states over, and Save then raises OnProgressChanged.
 * GetProgressData and SetEntities both walk Levels(), so position in that list is what ties a
 * saved record to its level. Inject has to run before OnEnable, which uses the references it
 * fills.
 */
#include "flow/RewardManager.hpp"

#include <string>

#include "battle/lanes/LevelWaveData.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"

namespace {

// The record has one locked chest per reward and no progress. A level with 3 rewards and 10 waves
// gets three NotClaimable states and a totalWaveCount of 10; without wave data the count is 0.
LevelProgressData DefaultRecord(const LevelSetting& level) {
    LevelProgressData record;
    record.chestStates.assign(level.chestRewards.size(), ClaimState::NotClaimable);
    record.totalWaveCount =
        level.levelWaveData ? static_cast<int>(level.levelWaveData->waves.size()) : 0;
    return record;
}

// Opens a chest that was locked; an opened or claimed one keeps its state.
void Reach(LevelProgressData& record, std::size_t chest) {
    // The bounds test lets callers name a chest the level may not have: with two chests, index 2
    // does nothing.
    if (chest < record.chestStates.size() && record.chestStates[chest] == ClaimState::NotClaimable)
        record.chestStates[chest] = ClaimState::Claimable;
}

}  // namespace

void RewardManager::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
    _bagItemsManager = resolver.Resolve<IBagItemsState>();
    // Only the battle has a base.
    _playerHealth = resolver.TryResolve<PlayerHealth>();
}

// A missing items state counts as not being in a level, so OnEnable then connects nothing.
bool RewardManager::InLevel() const {
    const IBagItemsState* items = _bagItemsManager.Get();
    return items && items->IsInLevel();
}

void RewardManager::OnEnable() {
    engine::Component::OnEnable();
    // Tested once per enable: a component enabled outside a level hears no waves until it is
    // enabled again inside one.
    if (!InLevel()) return;
    _subscriptions += _signalBus->Connect(this, &RewardManager::OnWaveCompleted);
}

void RewardManager::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void RewardManager::Save() {
    OnProgressChanged.Raise();
    // The reference is tested by itself because InLevel() is also false when the items state is
    // missing, and that must not pass for the menu.
    if (_bagItemsManager && !InLevel()) _signalBus->Fire(MainMenuInstaller::ChestRewarded{});
}

// Unlike Reach, this overwrites whatever state a chest has, so one that was already claimed
// becomes claimable again.
void RewardManager::ForceRewardChest(int count) {
    GameLoader* loader = _gameLoader.Get();
    LevelSetting* level = loader ? loader->CurrentLevelSetting() : nullptr;
    if (!level) {
        engine::Log::Warning("RewardManager on '" + sceneObject().name() +
                             "' has no current level; no chest is opened.");
        return;
    }
    std::vector<ClaimState>& states = level->levelProgressData.chestStates;
    // A negative count is turned into 0 before the cast, since -1 as std::size_t would be huge and
    // open every chest.
    const std::size_t reach = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < reach && i < states.size(); ++i) states[i] = ClaimState::Claimable;
    Save();
}

// Works in two steps: the last wave first opens chests on the old record, then a new record takes
// over those states and replaces the old one.
void RewardManager::OnWaveCompleted(const CombatSignals::WaveCompleted& signal) {
    GameLoader* loader = _gameLoader.Get();
    LevelSetting* level = loader ? loader->CurrentLevelSetting() : nullptr;
    if (!level) {
        engine::Log::Warning("RewardManager on '" + sceneObject().name() +
                             "' has no current level; the wave is not recorded.");
        return;
    }
    LevelProgressData& current = level->levelProgressData;
    if (signal.IsLastWave) {
        if (!current.isFullCompleted) Reach(current, 0);
        const PlayerHealth* base = _playerHealth.Get();
        const float total = base ? base->TotalBaseHealth() : 0.0f;
        // Guards the division below; a missing base also gives a total of 0 and ends in the
        // warning.
        if (total > 0.0f) {
            // With 250 of 500 health left the share is 0.5, which reaches index 1 (0.49) but not
            // index 2 (0.99); 500 of 500 reaches both.
            const float share = signal.PlayerCurrentHealth / total;
            if (share >= kSecondChestHealth) Reach(current, 1);
            if (share >= kThirdChestHealth) Reach(current, 2);
        } else {
            engine::Log::Warning(
                "RewardManager on '" + sceneObject().name() +
                "' has no base health to measure; chests 2 and 3 stay as they are.");
        }
    }
    LevelProgressData record;
    record.isFullCompleted = signal.IsLastWave;
    // The wave's own number is preferred; the signal's number serves when it carries no wave.
    record.completedWaveNumber = signal.Wave ? signal.Wave->waveNumber : signal.WaveNumber;
    record.healthWhenCompleted = signal.PlayerCurrentHealth;
    // The signal's level decides only the wave count. The record itself is stored on the loader's
    // current level.
    const LevelSetting* payloadLevel = signal.LevelSetting ? signal.LevelSetting : level;
    record.totalWaveCount = payloadLevel->levelWaveData
                                ? static_cast<int>(payloadLevel->levelWaveData->waves.size())
                                : 0;
    // Must come before the assignment below, because current refers to the very record that is
    // overwritten there.
    record.chestStates = current.chestStates;
    level->levelProgressData = std::move(record);
    Save();
}

// Null worlds are skipped, but null levels stay in the list as entries, so callers have to test
// each pointer.
std::vector<LevelSetting*> RewardManager::Levels() const {
    std::vector<LevelSetting*> levels;
    const GameLoader* loader = _gameLoader.Get();
    if (!loader) return levels;
    for (const WorldSetting* world : loader->WorldSettings()) {
        if (!world) continue;
        levels.insert(levels.end(), world->levelSettingList.begin(), world->levelSettingList.end());
    }
    return levels;
}

// A null level still adds an empty record, which keeps the k-th record matched to the k-th level
// on restore.
std::vector<LevelProgressData> RewardManager::GetProgressData() const {
    std::vector<LevelProgressData> list;
    for (const LevelSetting* level : Levels())
        list.push_back(level ? level->levelProgressData : LevelProgressData{});
    return list;
}

// Despite its name this also changes the levels: the fresh list goes through SetEntities and
// replaces their current records.
std::vector<LevelProgressData> RewardManager::GetDefaultProgressData() {
    std::vector<LevelProgressData> list;
    for (const LevelSetting* level : Levels())
        list.push_back(level ? DefaultRecord(*level) : LevelProgressData{});
    SetEntities(list);
    return list;
}

// Restoring raises no OnProgressChanged, so it does not itself ask for a save.
void RewardManager::SetEntities(const std::vector<LevelProgressData>& entities) {
    const std::vector<LevelSetting*> levels = Levels();
    // With 3 records for 5 levels, levels 0 to 2 are restored and 3 and 4 get defaults; with 5
    // records for 3 levels, the last two records are ignored.
    if (entities.size() != levels.size())
        engine::Log::Warning("RewardManager on '" + sceneObject().name() +
                             "': " + std::to_string(entities.size()) + " saved level records for " +
                             std::to_string(levels.size()) +
                             " levels; they are restored by position as far as both go, and the "
                             "levels beyond start afresh.");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelSetting* level = levels[i];
        if (!level) continue;
        // A level the saved list does not reach (one added since) starts from its default
        // record, so its chests have their states like every other level's.
        if (i >= entities.size()) {
            level->levelProgressData = DefaultRecord(*level);
            continue;
        }
        LevelProgressData record = entities[i];
        // A level whose chests changed keeps the saved states it still has.
        if (record.chestStates.size() != level->chestRewards.size()) {
            engine::Log::Warning("RewardManager on '" + sceneObject().name() + "': level '" +
                                 level->name + "' has " +
                                 std::to_string(level->chestRewards.size()) + " chests but " +
                                 std::to_string(record.chestStates.size()) + " saved states.");
            // Resizing works at the end of the list: two saved states for three chests gain one
            // NotClaimable, and four lose the last.
            record.chestStates.resize(level->chestRewards.size(), ClaimState::NotClaimable);
        }
        level->levelProgressData = std::move(record);
    }
}
