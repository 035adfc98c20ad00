/*
 * Runs one battle from its set-up to its result. StartLevel hands the waves to the spawner and
 * works out the rewards in advance; then the board and the waves alternate, the board's completion
 * signal starting a wave and the wave's end reopening the board or completing the level. A fall of
 * the base leads to a revive offer or to FailLevel. Both endings pay out from the list prepared at
 * the start and announce themselves on the signal bus, where this class's own handlers pick them
 * up to move the player's progress. Flags such as _failed, _reviveOpen and _reviving decide how a
 * late or forced wave end is read.
 */
#include "flow/LevelManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/tween/Tween.hpp"
#include "flow/ReviveOfferView.hpp"
#include "flow/RewardManager.hpp"
#include "flow/SkillSelection.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/EntitySaver.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/GameSignals.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"

namespace {

std::string NameOf(const ResourceData* resource) {
    return resource ? resource->name : std::string("none");
}

}  // namespace

void LevelManager::Inject(engine::Resolver& resolver) {
    // Each part of the run goes without what the scene lacks, so that a scene holding only the
    // damage range (hit feedback set-ups) stays quiet.
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
    _skillSelection = resolver.TryResolve<SkillSelection>();
    // The one dependency taken without a Try; the methods below use the bus without a null check.
    _signalBus = &resolver.signalBus();
    _playerHealth = resolver.TryResolve<PlayerHealth>();
    _playerResource = resolver.TryResolve<PlayerResource>();
    _gameLoader = resolver.TryResolve<GameLoader>();
    _timeManager = resolver.TryResolve<TimeManager>();
    _player = _playerHealth;
    _rewardManager = resolver.TryResolve<RewardManager>();
    _convertibleResources = resolver.TryResolve<ConvertibleResources>();
    _signal = _signalBus;
}

void LevelManager::OnEnable() {
    engine::Component::OnEnable();
    if (WaveSpawner* spawner = _waveSpawner.Get()) {
        _subscriptions += spawner->OnWaveCompleted.Connect(this, &LevelManager::OnWaveCompleted);
        _subscriptions += spawner->OnProgressorPointReached.Connect(
            this, &LevelManager::OnProgressorPointReached);
    }
    if (SkillSelection* selection = _skillSelection.Get())
        _subscriptions +=
            selection->OnSkillCardSelected.Connect(this, &LevelManager::OnSkillCardSelected);
    using S = CombatSignals;
    // The link from the board back to the battle: OpenInventory is fired to start the board phase,
    // and this signal ends it.
    _subscriptions +=
        _signalBus->Connect<S::InventoryModificationCompleted>(this, &LevelManager::SpawnNextWave);
    if (WaveSpawner* spawner = _waveSpawner.Get())
        _subscriptions +=
            spawner->OnWaveUnitRemoved.Connect(this, &LevelManager::OnWaveUnitRemoved);
    if (PlayerHealth* base = _playerHealth.Get())
        _subscriptions += base->OnDied.Connect(this, &LevelManager::OnPlayerDeath);
    _subscriptions += _signalBus->Connect<S::LevelCompleted>(this, &LevelManager::OnLevelEnd);
    // CompleteLevel and ForceLoadNext both fire this signal, so progress advances by either way.
    // Moving that work into CompleteLevel would take it from the other.
    _subscriptions += _signalBus->Connect<S::LevelCompleted>(this, &LevelManager::OnLevelComplete);
    _subscriptions += _signalBus->Connect<S::LevelFailed>(this, &LevelManager::OnLevelEnd);
    _subscriptions += _signalBus->Connect<S::LevelFailed>(this, &LevelManager::OnLevelFailed);
    _subscriptions += _signalBus->Connect<S::EndCombat>(this, &LevelManager::OnEndCombat);
}

void LevelManager::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

#ifdef GAME_DEBUG_KEYS
// Built only with GAME_DEBUG_KEYS. The keys run the real methods, so they change the player's
// progress and wallet just as a played battle does.
void LevelManager::OnUpdate() {
    engine::Component::OnUpdate();
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::C)) ForceLoadNext();
    if (Input::GetKeyDown(Key::W)) CompleteLevel();
    if (Input::GetKeyDown(Key::F)) FailLevel();
    if (Input::GetKeyDown(Key::A))
        if (WaveSpawner* spawner = _waveSpawner.Get()) spawner->ForceClearWave();
    if (Input::GetKeyDown(Key::R)) RewardChests(3);
}
#endif

// Without an offer set here, OnPlayerDeath goes straight to FailLevel.
void LevelManager::SetReviveOfferView(ReviveOfferView* offer) {
    _reviveOfferView = offer;
}

void LevelManager::RewardChests(int) {
    if (RewardManager* rewards = _rewardManager.Get()) rewards->ForceRewardChest(3);
}

void LevelManager::OnStart() {
    engine::Component::OnStart();
    StartLevel();
}

void LevelManager::StartLevel() {
    LevelSetting* level = CurrentLevelSetting();
    // Handed over before the start signals, because TotalWaves and the reached share of the level
    // are read from the spawner's data.
    if (WaveSpawner* spawner = _waveSpawner.Get())
        spawner->SetLevelWaveData(level ? level->levelWaveData : nullptr);
    _signalBus->Fire(CombatSignals::LevelStarted{});
    _signalBus->Fire(CombatSignals::OpenInventory{});
    if (inventoryData) inventoryData->bagItemDatas.clear();
    SetDamageRange();
    GameLoader* loader = _gameLoader.Get();
    const WorldSetting* world = loader ? loader->CurrentWorldSetting() : nullptr;
    levelVisualData = world ? world->levelVisualData : nullptr;
    SetBackgrounds();
    // Both endings pay from what is prepared here, so it is done before a wave can be spawned.
    PrepareCompletionRewards();
    ResetSilverCoins();
    const int progression = CurrentProgression();
    _signalBus->Fire(GameSignals::LevelStartedSignal{progression});
    engine::Log::Info("Level setting is " + (level ? level->name : std::string()));
    engine::Log::Info("Level progression is " + std::to_string(progression));
}

LevelSetting* LevelManager::CurrentLevelSetting() const {
    GameLoader* loader = _gameLoader.Get();
    return loader ? loader->CurrentLevelSetting() : nullptr;
}

GameLoader* LevelManager::Loader() const {
    return _gameLoader.Get();
}

int LevelManager::ActiveWaveIndex() const {
    WaveSpawner* spawner = _waveSpawner.Get();
    return spawner ? spawner->ActiveWaveIndex() : 0;
}

// 0 without a spawner or wave data. SpawnWaveNow then finds no wave to start, and ReachedProgress
// returns 0 instead of dividing by it.
int LevelManager::TotalWaves() const {
    WaveSpawner* spawner = _waveSpawner.Get();
    if (!spawner || !spawner->levelWaveData) return 0;
    return static_cast<int>(spawner->levelWaveData->waves.size());
}

int LevelManager::CurrentProgression() const {
    GameLoader* loader = _gameLoader.Get();
    return loader ? loader->CurrentProgression() : 0;
}

float LevelManager::BaseHealth() const {
    PlayerHealth* base = _player.Get();
    return base ? base->CurrentBaseHealth() : 0.0f;
}

// Places a hit within the damage range, as 0 to 1. With a range of 5 to 15 a hit of 12 gives 0.7,
// a hit of 5 or less gives 0, and one of 15 or more gives 1.
float LevelManager::GetDamageStrength(float dmg) const {
    const float min = _dmgRange.x;
    const float max = _dmgRange.y;
    // An empty range would divide by zero.
    if (min == max) return 0.0f;
    const float t = (dmg - min) / (max - min);
    // NaN (an infinite hit on an infinite range) reads as the weakest.
    if (!(t >= 0.0f)) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

// Takes the range from the mean of the damage stats, half of it to one and a half times it. Stats
// of 4, 8 and 12 average 8 and give 4 to 12. Null entries are left out of both the sum and the
// count.
void LevelManager::SetDamageRange() {
    StatsHolder* holder = damageStats.Get();
    // Summed as double, so that several large stats do not overflow before the division.
    double sum = 0.0;
    int count = 0;
    if (holder) {
        for (const Stat* stat : holder->Stats()) {
            if (!stat) continue;
            sum += stat->currentValue;
            ++count;
        }
    }
    // Without a stat there is no average: the range stays empty and every hit is the weakest.
    if (count == 0) {
        engine::Log::Warning("LevelManager on '" + sceneObject().name() +
                             "' has no damage stats; every hit counts as the weakest.");
        return;
    }
    const double average = sum / count;
    // Tested after narrowing, since the float is what gets stored and used in GetDamageStrength.
    if (!std::isfinite(static_cast<float>(average))) {
        engine::Log::Warning("LevelManager on '" + sceneObject().name() +
                             "' has a damage average that is not finite; the range stays empty.");
        return;
    }
    _averageDmg = static_cast<float>(average);
    _dmgRange = {0.5f * _averageDmg, 1.5f * _averageDmg};
}

// The renderers ending in 2 are a second copy of the ground and take the same three sprites as the
// first; the sky has one renderer.
void LevelManager::SetBackgrounds() {
    GameLoader* loader = _gameLoader.Get();
    const WorldSetting* world = loader ? loader->CurrentWorldSetting() : nullptr;
    if (!world) return;
    // A sprite the world lacks leaves the scene's own one in place.
    auto set = [](engine::Ref<engine::SpriteRenderer>& renderer, const engine::Sprite* sprite) {
        if (renderer && sprite) renderer->sprite = sprite;
    };
    set(levelBackgroundSky, world->levelBackgroundSky);
    set(levelBackgroundGroundLeft, world->levelBackgroundGroundLeft);
    set(levelBackgroundGroundMiddle, world->levelBackgroundGroundMiddle);
    set(levelBackgroundGroundRight, world->levelBackgroundGroundRight);
    set(levelBackgroundGroundLeft2, world->levelBackgroundGroundLeft);
    set(levelBackgroundGroundMiddle2, world->levelBackgroundGroundMiddle);
    set(levelBackgroundGroundRight2, world->levelBackgroundGroundRight);
}

// Builds the completion rewards and, for lines from random resources, a note of the outcome step
// behind each. On return every step's line is a valid index into _rewardsListOnComplete;
// UseForcedOutcomes relies on that, so a later change to the order or length of the list must
// update the steps too.
void LevelManager::PrepareCompletionRewards() {
    _rewardsListOnComplete.clear();
    _forcedSteps.clear();
    const LevelSetting* level = CurrentLevelSetting();
    if (!level) return;
    ConvertibleResources* converter = _convertibleResources.Get();
    PlayerResource* wallet = _playerResource.Get();
    if (!converter) {
        // No converter means no outcome positions to keep, so _forcedSteps stays empty.
        _rewardsListOnComplete =
            wallet ? wallet->GetConvertedResources(level->defaultRewards) : level->defaultRewards;
    } else {
        // The preview walks the fixed outcomes as the grant would; the positions are put back
        // afterwards, so leaving the level uses none of them and the grant uses what it gives.
        const std::vector<ConvertibleResourceEntity> before = converter->GetEntities();
        const std::vector<ConvertibleResourceData>& randoms = converter->RandomResourcesList();
        for (const ResourceAmountData& line : level->defaultRewards) {
            if (!converter->IsRandomResource(line.resourceData)) {
                _rewardsListOnComplete.push_back(line);
                continue;
            }
            // The place in this list is also the place in the converter's entities, which is how
            // UseForcedOutcomes finds the position to move.
            const int randomIndex =
                static_cast<int>(std::find_if(randoms.begin(), randoms.end(),
                                              [&line](const ConvertibleResourceData& entry) {
                                                  return entry.resource == line.resourceData;
                                              }) -
                                 randoms.begin());
            const ConvertibleResourceData& entry = randoms[static_cast<std::size_t>(randomIndex)];
            // The converter's own walk: one line per outcome step that hands out units.
            std::vector<ForcedStep> steps;
            // Walked before the conversion below, so that both start from the same position.
            WalkForcedOutcomes(entry, line.amount,
                               [&steps, randomIndex](const ForcedOutcomeStep& walked) {
                                   // A step that hands out nothing adds no reward line. Recording
                                   // it would shift the line numbers of the steps after it.
                                   if (walked.take <= 0) return;
                                   ForcedStep step;
                                   step.randomIndex = randomIndex;
                                   step.indexBefore = walked.indexBefore;
                                   step.leftBefore = walked.leftBefore;
                                   step.take = walked.take;
                                   step.indexAfter = walked.indexAfter;
                                   step.leftAfter = walked.leftAfter;
                                   steps.push_back(step);
                               });
            const std::size_t first = _rewardsListOnComplete.size();
            if (auto converted = converter->GetConvertedResources(line.resourceData, line.amount))
                _rewardsListOnComplete.insert(_rewardsListOnComplete.end(), converted->begin(),
                                              converted->end());
            for (std::size_t k = 0; k < steps.size(); ++k) {
                steps[k].line = static_cast<int>(first + k);
                if (steps[k].line < static_cast<int>(_rewardsListOnComplete.size()))
                    _forcedSteps.push_back(steps[k]);
            }
        }
        // Put back after the whole loop, not after each line, so that two lines of the same random
        // resource draw successive outcomes and not the same one twice.
        converter->SetEntities(before);
        converter->OnUpdated.Raise();
    }
    // Lines without a resource are dropped; the forced steps follow their lines.
    std::vector<int> newIndex(_rewardsListOnComplete.size(), -1);
    std::vector<ResourceAmountData> kept;
    for (std::size_t i = 0; i < _rewardsListOnComplete.size(); ++i) {
        if (!_rewardsListOnComplete[i].resourceData) continue;
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(_rewardsListOnComplete[i]);
    }
    _rewardsListOnComplete = std::move(kept);
    std::erase_if(_forcedSteps, [&newIndex](ForcedStep& step) {
        step.line = newIndex[static_cast<std::size_t>(step.line)];
        return step.line < 0;
    });
}

// Clears the silver coins for the new battle. The wallet takes its amounts as a whole, so the full
// dictionary is handed back with one entry changed and the other resources keep theirs.
void LevelManager::ResetSilverCoins() {
    PlayerResource* wallet = _playerResource.Get();
    if (!wallet || !silverCoin) return;
    wallet->GainResource(silverCoin, 0.0f);
    ResourceDictionary amounts = wallet->Resources();
    for (auto& [resource, amount] : amounts)
        if (resource == silverCoin) amount = 0.0f;
    wallet->SetResources(std::move(amounts));
}

// Only starts the delay. The wave index is read when it ends, in SpawnWaveNow, and not when the
// board closes.
void LevelManager::SpawnNextWave() {
    engine::Tween::InvokeLater(*this, kWaveStartDelay, &LevelManager::SpawnWaveNow, true);
}

void LevelManager::SpawnWaveNow() {
    WaveSpawner* spawner = _waveSpawner.Get();
    if (!spawner) return;
    const int index = spawner->ActiveWaveIndex();
    // Also covers a level without wave data, where the index 0 meets a total of 0.
    if (index >= TotalWaves()) return;
    spawner->SpawnWave(index);
    _isWaveActive = true;
    OnSkillProgressVisibility.Raise(true);
    // Sets the skill progress back for the new wave; OnWaveUnitRemoved raises it as units go.
    OnSkillProgressed.Raise(0.0f);
    _signal->Fire(CombatSignals::WaveSpawned{});
}

void LevelManager::OpenInventory() {
    _signalBus->Fire(CombatSignals::OpenInventory{});
}

void LevelManager::OnWaveCompleted(int waveIndex, bool isLastWave) {
    // The spawner can still finish its wave after the level was lost; that must not open the board
    // or complete the level.
    if (_failed) return;
    // The base has fallen: the answer to the offer decides, and a revive replays the wave.
    if (_reviveOpen) return;
    // True only during the spawner call in Revive, so this branch depends on the spawner raising
    // its event within that call.
    if (_reviving) {
        // The revive cleared a wave that was not won: nothing is reported, the board opens.
        _isWaveActive = false;
        engine::Tween::InvokeLater(*this, kBoardReopenDelay, &LevelManager::OpenInventory);
        return;
    }
    // The last wave's record with its chests goes to the file with the level's result.
    engine::SaveGroup group;
    WaveSpawner* spawner = _waveSpawner.Get();
    const LevelWaveData* data = spawner ? spawner->levelWaveData : nullptr;
    const int waveCount = data ? static_cast<int>(data->waves.size()) : 0;
    CombatSignals::WaveCompleted signal;
    // The index counts from 0 and the reported number from 1: with 3 waves, index 2 is reported as
    // wave 3 and as the last one.
    signal.WaveNumber = waveIndex + 1;
    // Points into the spawner's wave data and is not a copy. An index outside the waves gives
    // null, so handlers must test it.
    signal.Wave = waveIndex >= 0 && waveIndex < waveCount
                      ? &data->waves[static_cast<std::size_t>(waveIndex)]
                      : nullptr;
    signal.IsLastWave = waveCount == waveIndex + 1;
    signal.LevelSetting = CurrentLevelSetting();
    signal.PlayerCurrentHealth = BaseHealth();
    _signalBus->Fire(signal);
    _isWaveActive = false;
    // The save group opened above is still alive here, which is what joins the wave's record to
    // the level's result.
    if (isLastWave)
        CompleteLevel();
    else
        engine::Tween::InvokeLater(*this, kBoardReopenDelay, &LevelManager::OpenInventory);
}

void LevelManager::OnProgressorPointReached(int, int, int progressPointInLevel) {
    // Once the level is decided no card can matter, and a choice screen would stop the game
    // over the end screen.
    if (_failed || _completed) return;
    WaveSpawner* spawner = _waveSpawner.Get();
    const LevelWaveData* data = spawner ? spawner->levelWaveData : nullptr;
    // The second value is the level's number of points, or 0 when there is no wave data.
    _signalBus->Fire(CombatSignals::SkillPointReached{
        progressPointInLevel, data ? data->waveProgressor.progressionPoints : 0});
}

// The choice screen stops the game, so picking a card sets it going again, whichever card it was.
void LevelManager::OnSkillCardSelected(SkillCard*) {
    if (TimeManager* time = _timeManager.Get()) time->PlayGame();
}

// Raises the share of the wave's power defeated so far. A null unit adds no reward, but the
// progress is still refreshed.
void LevelManager::OnWaveUnitRemoved(CombatUnit* unit) {
    if (unit) _defaultReward += unit->power;
    WaveSpawner* spawner = _waveSpawner.Get();
    OnSkillProgressed.Raise(spawner ? spawner->ActiveWavePowerDefeatedNormalized() : 0.0f);
}

void LevelManager::OnPlayerDeath() {
    // The base may report its fall more than once; further reports are ignored until Revive clears
    // the flag.
    if (_died) return;
    _died = true;
    // Once per battle, and only where the scene carries the offer.
    if (!_reviveOffered && !_failed && !_completed && _reviveOfferView) {
        // Set before the pause and the signals, so that a wave ending from here on is ignored by
        // OnWaveCompleted and FailLevel knows it has an offer to close.
        _reviveOpen = true;
        if (TimeManager* time = _timeManager.Get()) time->PauseGame();
        OfferRevive();
        return;
    }
    FailLevel();
}

// Grants the full rewards, moves the outcome positions and then announces the completion. A second
// call does nothing but log a warning, so the rewards cannot be paid twice by this way.
void LevelManager::CompleteLevel() {
    if (_completed) {
        engine::Log::Warning("LevelManager on '" + sceneObject().name() +
                             "': the level is already completed; nothing more is granted.");
        return;
    }
    _completed = true;
    // The rewards, the outcomes used and the advanced progress reach the file in one write, so
    // a kill can never keep the rewards of a level that is then played again.
    engine::SaveGroup result;
    engine::Log::Info("complete level");
    // Paid before the signal below: its handler moves the loader to the next level, while the
    // hidden extras in GainRewards are read from the current one.
    GainRewards(_rewardsListOnComplete);
    // Reports every line as granted in full. The list must be as long as _rewardsListOnComplete,
    // because steps look up their amount by line number.
    UseForcedOutcomes([this] {
        std::vector<int> granted;
        for (const ResourceAmountData& line : _rewardsListOnComplete)
            granted.push_back(line.amount);
        return granted;
    }());
    _signalBus->Fire(CombatSignals::LevelCompleted{BaseHealth()});
    // The end screen shows these as kept: no part of them waits for the savers' next second.
    EntitySaverBase::WriteAllQueued();
}

void LevelManager::FailLevel() {
    if (_failed) return;
    // Set before the signals, so that OnLevelFailed takes the stored share and a wave ending later
    // is ignored.
    _failed = true;
    // An unanswered offer ends here. The end screen plays on scaled time, as after any fall,
    // so the game runs again for it.
    if (_reviveOpen) {
        _reviveOpen = false;
        if (TimeManager* time = _timeManager.Get()) time->PlayGame();
    }
    // The partial rewards and the counted attempt, in one write.
    engine::SaveGroup result;
    // The share reached at the fall; the spawner may still finish the wave afterwards, and the
    // end screen must show what was granted.
    _failedProgress = ReachedProgress();
    _signalBus->Fire(CombatSignals::PlayerDied{});
    // OnLevelFailed does the paying when this arrives, so _failedProgress has to be stored by now.
    _signalBus->Fire(CombatSignals::LevelFailed{});
    EntitySaverBase::WriteAllQueued();
}

// Skips ahead without CompleteLevel: the player advances and the menu loads, but no rewards are
// granted and no outcomes are used.
void LevelManager::ForceLoadNext() {
    _signalBus->Fire(CombatSignals::LevelCompleted{BaseHealth()});
    EndCombat();
}

void LevelManager::EndCombat() {
    _signalBus->Fire(CombatSignals::EndCombat{});
}

void LevelManager::OnLevelEnd() {}

void LevelManager::OnLevelComplete() {
    // Only the first completion advances the player, whichever path raised it.
    if (_advanced) return;
    _advanced = true;
    // Reported before IncrementLevel, so that the signal carries the progression just finished and
    // not the next one.
    _signalBus->Fire(GameSignals::LevelCompletedSignal{CurrentProgression()});
    if (GameLoader* loader = _gameLoader.Get()) loader->IncrementLevel();
}

// Pays the share of the rewards earned by the waves reached, moves the outcome positions by the
// same amounts and counts the attempt.
void LevelManager::OnLevelFailed() {
    _signalBus->Fire(GameSignals::LevelFailedSignal{CurrentProgression()});
    // When the signal was raised without FailLevel there is no stored share, so it is worked out
    // now.
    const float progress = _failed ? _failedProgress : ReachedProgress();
    GainRewards(GetRewardsPartial(progress));
    std::vector<int> granted;
    // One entry per reward line, with 0 for a rarity that is not paid on a loss. The partial list
    // leaves such lines out, so its indexes would not match the steps. The rounding has to equal
    // that of GetRewardsPartial, or the positions would move by other amounts than were paid: 5
    // units at 0.5 count as 2 in both. The resource needs no null test, since
    // PrepareCompletionRewards dropped the lines without one.
    for (const ResourceAmountData& line : _rewardsListOnComplete)
        granted.push_back(std::find(rewardRarities.begin(), rewardRarities.end(),
                                    line.resourceData->rarity) != rewardRarities.end()
                              ? static_cast<int>(std::floor(line.amount * progress))
                              : 0);
    UseForcedOutcomes(granted);
    if (GameLoader* loader = _gameLoader.Get()) loader->IncrementAttempt();
}

void LevelManager::OnEndCombat() {
    if (GameLoader* loader = _gameLoader.Get())
        loader->LoadSceneWithTransition(loader->MenuSceneName());
}

// Adds the economy's hidden resources in full on every call, whatever share of the visible rewards
// is passed in. Without a level or an economy only the given lines are paid.
void LevelManager::GainRewards(const std::vector<ResourceAmountData>& rewards) {
    const LevelSetting* level = CurrentLevelSetting();
    const LevelEconomy* economy = level ? level->GetActiveLevelEconomy() : nullptr;
    if (economy)
        for (const ResourceAmountData& hidden : economy->hiddenResourcesToAdd) Grant(hidden);
    for (const ResourceAmountData& reward : rewards)
        if (reward.resourceData) Grant(reward);
}

void LevelManager::Grant(const ResourceAmountData& reward) {
    engine::Log::Info("gain reward: " + NameOf(reward.resourceData) + " by" +
                      std::to_string(reward.amount));
    if (PlayerResource* wallet = _playerResource.Get())
        wallet->GainResource(reward.resourceData, static_cast<float>(reward.amount));
}

// Moves each random resource's position to match what was really granted. Take a first step of 3
// units from index 0 with 3 left, leading to index 1 with 2 left. If all 3 were granted the
// position becomes index 1 with 2 left, and the next step is looked at. If 1 was granted it
// becomes index 0 with 2 left, and the later steps of that resource are skipped. Expects an amount
// for every reward line.
void LevelManager::UseForcedOutcomes(const std::vector<int>& grantedPerLine) {
    ConvertibleResources* converter = _convertibleResources.Get();
    if (!converter || _forcedSteps.empty()) return;
    std::vector<ConvertibleResourceEntity> entities = converter->GetEntities();
    // Per random resource, its steps in order; the first one not granted in full is where
    // the next grant goes on.
    std::vector<bool> stopped(entities.size(), false);
    for (const ForcedStep& step : _forcedSteps) {
        const auto at = static_cast<std::size_t>(step.randomIndex);
        if (at >= entities.size() || stopped[at]) continue;
        // Held between 0 and the step's size, so the remainder below cannot grow or drop by more
        // than the step took.
        const int granted =
            std::clamp(grantedPerLine[static_cast<std::size_t>(step.line)], 0, step.take);
        if (granted >= step.take) {
            entities[at] = {step.indexAfter, step.leftAfter};
            continue;
        }
        // With nothing granted this writes back the position before the step, so the same outcome
        // comes up next time.
        entities[at] = {step.indexBefore, step.leftBefore - granted};
        stopped[at] = true;
    }
    // The positions are written in one go after the loop, and listeners are told once they are in
    // place.
    converter->SetEntities(entities);
    converter->OnUpdated.Raise();
}

// The active wave counts as reached: index 1 of 4 waves gives 0.5, and falling in the first of 4
// still gives 0.25.
float LevelManager::ReachedProgress() const {
    const int total = TotalWaves();
    if (total <= 0) return 0.0f;
    return static_cast<float>(ActiveWaveIndex() + 1) / static_cast<float>(total);
}

// After a loss this gives the share stored by FailLevel, the same one that was paid out.
std::vector<ResourceAmountData> LevelManager::GetRewardsPartial() const {
    return GetRewardsPartial(_failed ? _failedProgress : ReachedProgress());
}

std::vector<ResourceAmountData> LevelManager::GetRewardsPartial(float progress) const {
    std::vector<ResourceAmountData> partial;
    for (const ResourceAmountData& line : _rewardsListOnComplete) {
        if (!line.resourceData) continue;
        if (std::find(rewardRarities.begin(), rewardRarities.end(), line.resourceData->rarity) ==
            rewardRarities.end())
            continue;
        partial.emplace_back(
            line.resourceData,
            static_cast<int>(std::floor(static_cast<float>(line.amount) * progress)));
    }
    return partial;
}

void LevelManager::GainRewardsHalf() {
    GainRewards(GetRewardsPartial(0.5f));
}

void LevelManager::OfferRevive() {
    // Used up as soon as the offer is made, so a second fall after a revive goes to FailLevel.
    _reviveOffered = true;
    _signalBus->Fire(CombatSignals::PlayerDied{});
    _signalBus->Fire(CombatSignals::OfferRevive{});
}

// Takes up the battle after a fall. _died is cleared so that the next fall counts, and _reviveOpen
// before the wave is cleared, since OnWaveCompleted would otherwise stop at its check for an open
// offer and the board would not come back.
void LevelManager::Revive() {
    _died = false;
    if (_reviveOpen) {
        _reviveOpen = false;
        if (TimeManager* time = _timeManager.Get()) time->PlayGame();
    }
    _signalBus->Fire(CombatSignals::ActivateReviveStarted{});
    WaveSpawner* spawner = _waveSpawner.Get();
    if (!spawner) return;
    // Marks the wave end caused by the next call as a revert, so OnWaveCompleted reports no win.
    _reviving = true;
    spawner->ForceClearWaveAndRevert();
    _reviving = false;
}

// Fades the old renderer out from its present alpha while the new one fades in from 0. The new
// renderer's tint is reset to white, so a colour set on it before is lost.
void LevelManager::CrossFadeSprites(engine::SpriteRenderer& oldRenderer,
                                    engine::SpriteRenderer& newRenderer,
                                    const engine::Sprite* sprite, float duration) {
    newRenderer.sprite = sprite;
    newRenderer.color = {1.0f, 1.0f, 1.0f, 0.0f};
    // The tweens hold Refs and test them on each use, so a renderer that goes away during the fade
    // is left alone.
    engine::Ref<engine::SpriteRenderer> from(oldRenderer);
    engine::Ref<engine::SpriteRenderer> to(newRenderer);
    engine::Tween::To<float>([from] { return from ? from->color.a : 0.0f; },
                             [from](float alpha) {
                                 if (from) from->color.a = alpha;
                             },
                             0.0f, duration)
        .SetOwner(oldRenderer);
    engine::Tween::To<float>([to] { return to ? to->color.a : 0.0f; },
                             [to](float alpha) {
                                 if (to) to->color.a = alpha;
                             },
                             1.0f, duration)
        .SetOwner(newRenderer);
}

void LevelManager::SetTheme(bool) {}
