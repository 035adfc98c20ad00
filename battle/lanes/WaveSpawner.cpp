/*
 * Turns wave data into a timed stream of enemies and decides when a wave is over. SpawnWave resets
 * the wave's counters and starts CR_SpawnWave, which takes the order built by GetUnitsForWave and
 * hands it to SpawnUnit one unit at a time; SpawnUnit hooks each unit's death to
 * OnHealthEndOfUnit. The end of spawning, a death and settled offspring each call
 * CompleteWaveWhenCleared, whose conditions hold the wave open until nothing is left to wait for.
 * SetUpLanesForActiveWave has to run before the spawning it is meant to steer, since SpawnUnit
 * reads the lane weights and boss lane it stores.
 */
#include "battle/lanes/WaveSpawner.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/PvELaneManager.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitData.hpp"
#include "battle/views/EnemyFeedback2D.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/scenes/GameLoader.hpp"

namespace {
// Bounds the pick loop in GetUnitsForWave, which could otherwise run forever when the picks add no
// power.
constexpr int kMaxBudgetPicks = 10001;
// For an active lane whose index lies past the wave's weight list, or when no random weight could
// be drawn.
constexpr float kDefaultLaneWeight = 0.5f;
constexpr float kLaneSetUpDelay = 0.25f;
constexpr float kCompleteVfxDelay = 0.5f;
constexpr float kCompleteVfxDuration = 1.0f;

// Tests the pointer first, because a weight entry may carry no unit at all.
bool HasTemplate(const UnitData* unit) {
    return unit && unit->combatUnit;
}

// The shortest text that reads back as the same float ("12.5", "0").
std::string FloatText(float value) {
    // The shortest form of a float needs at most 15 characters ("-1.17549435e-38"), so the
    // conversion can't run out of room and its error code needs no check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void WaveSpawner::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _signalBus = &resolver.signalBus();
    _gameLoader = resolver.Resolve<GameLoader>();
}

void WaveSpawner::OnCreate() {
    engine::Component::OnCreate();
    _activeUnits.clear();
}

void WaveSpawner::OnEnable() {
    engine::Component::OnEnable();
    // Inject has to come first: without the bus nothing is connected, and that is not tried again
    // until the next enable.
    if (!_signalBus) return;
    using S = CombatSignals;
    // The signal type comes from the handler's parameter here; the next two handlers take none, so
    // their signals are named explicitly.
    _subscriptions += _signalBus->Connect(this, &WaveSpawner::OnInGameProgressFound);
    _subscriptions += _signalBus->Connect<S::OpenInventory>(this, &WaveSpawner::OnOpenInventory);
    _subscriptions += _signalBus->Connect<S::InventoryModificationCompleted>(
        this, &WaveSpawner::OnInventoryModificationCompleted);
}

void WaveSpawner::OnDisable() {
    engine::Component::OnDisable();
    // Pairs with OnEnable, so that a component switched off and on again does not handle each
    // signal twice.
    _subscriptions.Clear();
}

void WaveSpawner::SetLevelWaveData(::LevelWaveData* waveData) {
    // The flag starts out true, so a level's asset is taken only after the flag has been cleared.
    if (keepOverridenWave) return;
    levelWaveData = waveData;
}

int WaveSpawner::WaveCount() const {
    // A missing asset counts as zero waves, so a range check against this count also protects the
    // levelWaveData accesses that follow it.
    return levelWaveData ? static_cast<int>(levelWaveData->waves.size()) : 0;
}

// --- Spawn order -------------------------------------------------------------------------------

const UnitData* WaveSpawner::PickRandomEnemy(const std::vector<UnitWeight>& unitProbabilities) {
    if (unitProbabilities.empty()) return nullptr;
    float total = 0.0f;
    for (const UnitWeight& entry : unitProbabilities) total += entry.weight;
    // With weights 1 and 3 and a random value of 0.5 the target is 2: the running sum 1 falls
    // short, 4 reaches it, and the second entry is picked. A target of 0 picks the first entry
    // even if its weight is 0.
    const float target = total * engine::Random::Value();
    float running = 0.0f;
    for (const UnitWeight& entry : unitProbabilities) {
        running += entry.weight;
        if (running >= target) return entry.unitData;
    }
    // Rounding can leave the last sum a hair below the target.
    return unitProbabilities.back().unitData;
}

// More than a query: it replaces _activeWave, which the death count divides by, and
// _activeBossUnits, which SpawnUnit checks. A bad index empties the boss list but leaves the
// active wave as it was.
std::vector<const UnitData*> WaveSpawner::GetUnitsForWave(int waveIndex) {
    std::vector<const UnitData*> units;
    _activeBossUnits.clear();
    if (waveIndex < 0 || waveIndex >= WaveCount()) {
        engine::Log::Error("WaveSpawner: no wave " + std::to_string(waveIndex) + " to spawn.");
        return units;
    }
    _activeWave =
        ::LevelWaveData::NormalizeWave(levelWaveData->waves[static_cast<std::size_t>(waveIndex)]);

    const bool anyTemplate =
        std::any_of(_activeWave.unitWeights.begin(), _activeWave.unitWeights.end(),
                    [](const UnitWeight& entry) { return HasTemplate(entry.unitData); });
    // Without a template no pick adds power, so the loop below would run up to its cap and queue
    // thousands of units that can't spawn.
    if (_activeWave.wavePower > 0.0f && !anyTemplate) {
        engine::Log::Error("WaveSpawner: wave " + std::to_string(waveIndex + 1) +
                           " has power but no unit with a template; it completes at once.");
    } else {
        float totalPower = 0.0f;
        int picks = 0;
        // The last pick may overshoot the budget: with a wave power of 10 and units worth 4 the
        // sum runs 4, 8, 12, and three units are queued.
        while (totalPower < _activeWave.wavePower) {
            // Giving up keeps the units picked so far, so the wave still runs with them.
            if (picks == kMaxBudgetPicks) {
                engine::Log::Warning("max iterations reach inside for loop with totalPower " +
                                     FloatText(totalPower));
                break;
            }
            ++picks;
            const UnitData* unit = PickRandomEnemy(_activeWave.unitWeights);
            // A missing pick is skipped; a kind without a template stays in the order, worth
            // nothing, and is skipped when its turn comes.
            if (!unit) continue;
            units.push_back(unit);
            if (unit->combatUnit) totalPower += unit->combatUnit->Power();
        }
    }

    // Shuffled before the forced units go in, so that those keep the place their spawn time asks
    // for.
    ShuffleList(units);

    if (_activeWave.hasForcedUnits) {
        for (const ForcedUnit& forced : _activeWave.forcedUnits) {
            if (!forced.unitData) continue;
            const float at = std::clamp(forced.nSpawnTime, 0.0f, 1.0f);
            // The place is a share of the current list: with 8 units, 0.5 gives index 4 and 1.0
            // appends. The list grows with each insertion, so a second 0.5 also gives 4 (4.5 cut
            // down) and lands in front of the first.
            const auto index = static_cast<std::size_t>(at * static_cast<float>(units.size()));
            units.insert(units.begin() + static_cast<std::ptrdiff_t>(std::min(index, units.size())),
                         forced.unitData);
            _activeBossUnits.push_back(forced.unitData);
        }
    }
    return units;
}

void WaveSpawner::LoadsUnitsForWave(int waveIndex) {
    // A later SpawnWave does not play this order: CR_SpawnWave rolls a new one into the same list.
    _unitsForWave = GetUnitsForWave(waveIndex);
}

const UnitData* WaveSpawner::GetFirstForcedUnitForWave(int waveIndex) {
    if (waveIndex < 0 || waveIndex >= WaveCount()) return nullptr;
    // Also makes this wave, as stored in the asset, the active one; GetLane(true) draws on its
    // weights until GetUnitsForWave puts a normalised copy in its place.
    _activeWave = levelWaveData->waves[static_cast<std::size_t>(waveIndex)];
    if (!_activeWave.hasForcedUnits) return nullptr;
    for (const ForcedUnit& forced : _activeWave.forcedUnits)
        if (forced.unitData) return forced.unitData;
    return nullptr;
}

// --- A wave's run ------------------------------------------------------------------------------

void WaveSpawner::SpawnWave(int waveIndex) {
    if (waveIndex < 0 || waveIndex >= WaveCount()) {
        engine::Log::Error("WaveSpawner: no wave " + std::to_string(waveIndex) + " to spawn.");
        return;
    }
    // Reset ahead of OnWaveStarted, so that its listeners read a progress of zero and not the last
    // wave's.
    _activeWavePowerDefeated = 0.0f;
    _activeWavePowerDefeatedNormalized = 0.0f;
    _activeProgressorPointIndex = 0;
    _currentProgressorPoints.clear();
    const std::vector<int>& perWave = levelWaveData->waveProgressor.waveBasedPoints;
    if (static_cast<std::size_t>(waveIndex) < perWave.size()) {
        const int count = perWave[static_cast<std::size_t>(waveIndex)];
        // Spreads the points evenly strictly between 0 and 1: a count of 3 gives a step of 0.25
        // and points at 0.25, 0.5 and 0.75. They are stored in ascending order, which lets
        // OnHealthEndOfUnit look at the front one only.
        const float step = 1.0f / static_cast<float>(count + 1);
        for (int i = 1; i <= count; ++i) {
            _currentProgressorPoints.push_back(step * static_cast<float>(i));
            _progressorPoints.push_back(step * static_cast<float>(i));
        }
    }
    // Has to be set before the routine runs, because CompleteWaveWhenCleared ignores a wave that
    // is not in progress.
    _waveInProgress = true;
    OnWaveStarted.Raise();
    // Two routines would share _unitsForWave and _isSpawning, so an earlier one is stopped before
    // the new one starts.
    engine::StopRoutine(_spawnWaveRoutine);
    _spawnWaveRoutine = engine::StartRoutine(*this, CR_SpawnWave(waveIndex));
}

// Makes one pass of the loop per frame and spawns at most one unit in it, however long the frame
// took.
engine::Routine WaveSpawner::CR_SpawnWave(int waveIndex) {
    _unitsForWave = GetUnitsForWave(waveIndex);
    float elapsed = 0.0f;
    float delay = 0.0f;
    std::size_t next = 0;
    _isSpawning = true;
    const LevelSetting* level = _gameLoader ? _gameLoader->CurrentLevelSetting() : nullptr;
    if (!level) engine::Log::Warning("WaveSpawner: no current level; enemies spawn without delay.");
    // An empty wave still ends a frame after it began, as a spawned one would.
    if (_unitsForWave.empty()) co_await engine::NextFrame();

    while (true) {
        const std::size_t length = _unitsForWave.size();
        if (next >= length) {
            // Cleared before the check, which refuses to complete a wave that is still spawning.
            // If units are still alive here, a later death or settled offspring completes the wave
            // instead.
            _isSpawning = false;
            CompleteWaveWhenCleared();
            co_return;
        }
        // Both values start at 0 and the test is strict, so the first unit waits until some frame
        // time has been added.
        if (elapsed > delay) {
            // The square root moves the delay towards the end range early in the wave: with 4
            // units t is 0, 0.5, 0.71 and 0.87.
            const float t =
                std::min(std::sqrt(static_cast<float>(next) / static_cast<float>(length)), 1.0f);
            // The current level's ranges, read at each spawn.
            engine::Vector2 start;
            engine::Vector2 end;
            level = _gameLoader ? _gameLoader->CurrentLevelSetting() : nullptr;
            if (level) {
                start = level->enemySpawnDelayRangeStart;
                end = level->enemySpawnDelayRangeEnd;
            }
            // Blends the two ranges, then draws from the result: from (1, 2) to (0.5, 1) at t =
            // 0.5 the delay lies between 0.75 and 1.5. It is the wait after this unit, not before
            // it.
            delay = engine::Random::Range(start.x + t * (end.x - start.x),
                                          start.y + t * (end.y - start.y));
            elapsed = 0.0f;
            const UnitData* unit = _unitsForWave[next];
            // Replaces the drawn delay. _lastSpawnedUnit outlives the wave, so a wave's first unit
            // is compared with the last one of the wave before.
            if (unit != _lastSpawnedUnit) delay = delayBetweenUnitType;
            SpawnUnit(unit, length > 1, fadeInEnemies, unit ? unit->forcedEnemyevolutionLevel : 0);
            // Advances even when nothing was spawned, so an entry without a template uses up its
            // turn but can't stall the wave.
            ++next;
            _lastSpawnedUnit = unit;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

CombatUnit* WaveSpawner::SpawnUnit(const UnitData* unitData, bool randomPosition, bool fadeIn,
                                   int evolutionLevel) {
    SpawnZoneBase* zone = nullptr;
    PvELane* lane = nullptr;
    // With lanes in use spawnZone is no fallback: if no lane or no zone is found, no unit is made.
    if (PvELaneManager* manager = LaneManager.Get()) {
        // Bosses are matched by kind, so a weighted pick of the same kind as a forced unit goes to
        // the boss lane as well.
        const bool isBoss = unitData && std::find(_activeBossUnits.begin(), _activeBossUnits.end(),
                                                  unitData) != _activeBossUnits.end();
        lane = isBoss && _activeBossLane ? _activeBossLane.Get()
                                         : manager->GetLaneWeighted(&_activeLaneWeights);
        if (lane) zone = lane->GetSpawnZone(false);
    } else {
        zone = spawnZone.Get();
    }
    if (!zone) {
        engine::Log::Error("WaveSpawner: no spawn zone to spawn an enemy in.");
        return nullptr;
    }
    return SpawnUnit(unitData, zone->GetSpawnPosition(unitData, randomPosition), fadeIn,
                     evolutionLevel, lane);
}

CombatUnit* WaveSpawner::SpawnUnit(const UnitData* unitData, engine::Vector3 position, bool fadeIn,
                                   int evolutionLevel, PvELane* assignedLane) {
    if (!unitData || !unitData->combatUnit) {
        engine::Log::Info("UnitData combatUnit is null for " +
                          (unitData ? unitData->name : std::string("a missing unit")));
        return nullptr;
    }
    engine::SceneObject* object =
        engine::Spawn(*unitData->combatUnit, position, engine::Quaternion::Identity());
    if (!object) return nullptr;
    CombatUnit* unit = object->GetComponent<CombatUnit>();
    if (!unit) {
        engine::Log::Error("WaveSpawner: the template of " + unitData->name +
                           " has no CombatUnit.");
        return nullptr;
    }
    if (fadeIn)
        if (EnemyFeedback2D* feedback = object->GetComponentInChildren<EnemyFeedback2D>())
            feedback->FadeIn(fadeInEnemiesDuration);
    // Handed over to the unit's entry in _activeUnits below; left in this local, the connection
    // would end with the function.
    engine::ScopedConnection death =
        unit->OnUnitDeath.Connect(this, &WaveSpawner::OnHealthEndOfUnit);
    unit->ForceEvolveUnit(evolutionLevel);
    // The link is made both ways: the lane lists the unit, and the unit names the lane, which is
    // how its death or a forced clear finds the lane to remove it from.
    if (assignedLane && IsLaneSpawner()) {
        assignedLane->AddUnit(unit);
        unit->SetAssignedLane(assignedLane);
    }
    // From here on the unit holds the wave open until it dies or the wave is force-cleared.
    _activeUnits.push_back({engine::Ref<CombatUnit>(unit), std::move(death)});
    return unit;
}

void WaveSpawner::OnHealthEndOfUnit(CombatUnit* combatUnit) {
    auto listed =
        std::find_if(_activeUnits.begin(), _activeUnits.end(),
                     [combatUnit](const ActiveUnit& active) { return active.unit == combatUnit; });
    // A unit that is not (or no longer) ours counts nothing, however often it reports.
    if (!combatUnit || listed == _activeUnits.end()) return;
    // Kept until the unit's reports are done with below.
    engine::ScopedConnection death = std::move(listed->death);
    // Taken off the list before any event is raised, so that a repeated report finds nothing and
    // the final check no longer counts this unit.
    _activeUnits.erase(listed);
    // Counted before the notice, so that listeners showing the wave's progress see this death.
    _activeWavePowerDefeated += combatUnit->Power();
    // Offspring of splitting enemies can take this past 1.
    _activeWavePowerDefeatedNormalized =
        _activeWave.wavePower > 0.0f ? _activeWavePowerDefeated / _activeWave.wavePower : 0.0f;
    OnWaveUnitRemoved.Raise(combatUnit);
    // A death hands out one point at most: going from 0.2 to 0.6 with points at 0.25 and 0.5
    // reports 0.25 now and leaves 0.5 for the next death.
    if (!_currentProgressorPoints.empty() &&
        _activeWavePowerDefeatedNormalized >= _currentProgressorPoints.front()) {
        // The level's count goes up before the event and the wave's index after it: if the first
        // wave gave 3 points, the second wave's first point is reported as (1, 0, 4).
        ++_progressorPointInLevel;
        OnProgressorPointReached.Raise(_activeWaveIndex, _activeProgressorPointIndex,
                                       _progressorPointInLevel);
        ++_activeProgressorPointIndex;
        _currentProgressorPoints.erase(_currentProgressorPoints.begin());
    }

    if (IsLaneSpawner())
        if (PvELane* lane = combatUnit->AssignedLane()) lane->RemoveUnit(combatUnit);
    death.Reset();

    // Comes last, so that listeners to the wave's completion find the dead unit already gone from
    // its lane.
    CompleteWaveWhenCleared();
}

void WaveSpawner::AddPendingOffspring() {
    // Needs a matching SettlePendingOffspring, since any count above zero blocks completion.
    ++_pendingOffspring;
}

void WaveSpawner::SettlePendingOffspring() {
    // The offspring must already be spawned when this is called; with an empty unit list the check
    // below could complete the wave ahead of them. The count never drops below zero.
    if (_pendingOffspring > 0) --_pendingOffspring;
    // A scene going away settles its splitters too; a spawner already gone reports nothing.
    if (enabledInHierarchy()) CompleteWaveWhenCleared();
}

void WaveSpawner::CompleteWaveWhenCleared() {
    // Units spawned between waves (offspring of the last enemy) complete nothing.
    if (!_waveInProgress || !_activeUnits.empty() || _isSpawning || _pendingOffspring > 0) return;
    // Cleared before the report, so that a listener that triggers this check again can't complete
    // the same wave twice.
    _waveInProgress = false;
    ReportWaveCompleted();
    ++_activeWaveIndex;
}

void WaveSpawner::ReportWaveCompleted() {
    CallOnWaveCompleted();
    // The index has not advanced yet: with 5 waves, index 4 is reported as the last.
    OnWaveCompleted.Raise(_activeWaveIndex, WaveCount() == _activeWaveIndex + 1);
}

void WaveSpawner::CallOnWaveCompleted() {
    engine::Tween::InvokeLater(
        *this, kCompleteVfxDelay,
        [](WaveSpawner& spawner) {
            // The references are looked up when each callback runs, so an effect destroyed during
            // the wait is skipped.
            for (const engine::Ref<engine::ParticleSystem>& vfx : spawner.waveCompleteVFX)
                if (engine::ParticleSystem* particles = vfx.Get()) particles->Play();
            engine::Tween::InvokeLater(
                spawner, kCompleteVfxDuration,
                [](WaveSpawner& owner) {
                    for (const engine::Ref<engine::ParticleSystem>& vfx : owner.waveCompleteVFX)
                        if (engine::ParticleSystem* particles = vfx.Get()) particles->Stop();
                },
                true);
        },
        true);
}

void WaveSpawner::ForceClearWave() {
    // Stopped first, so that the routine can't add units to a wave that is being cleared.
    engine::StopRoutine(_spawnWaveRoutine);
    // Lanes never keep units that are about to go.
    for (ActiveUnit& listed : _activeUnits) {
        CombatUnit* unit = listed.unit.Get();
        if (!unit) continue;
        if (PvELane* lane = unit->AssignedLane()) lane->RemoveUnit(unit);
        // Disconnected before the unit is destroyed, so that its going is not counted as defeated
        // power and can't complete the wave a second time.
        listed.death.Reset();
        engine::Destroy(&unit->sceneObject());
    }
    _activeUnits.clear();
    _waveInProgress = false;
    ReportWaveCompleted();
}

void WaveSpawner::ForceClearWaveAndRevert() {
    // Goes first so that the report carries the lowered index: with wave 3 active, listeners are
    // told of wave 2, and 2 stays the active index.
    RevertWave();
    ForceClearWave();
}

void WaveSpawner::RevertWave() {
    _activeWaveIndex = std::max(0, _activeWaveIndex - 1);
}

// --- Lane questions ----------------------------------------------------------------------------

SpawnZoneBase* WaveSpawner::SpawnZone() const {
    if (!IsLaneSpawner()) return spawnZone.Get();
    PvELane* lane = GetLane(false);
    return lane ? lane->GetSpawnZone(false) : nullptr;
}

PvELane* WaveSpawner::GetLane(bool weighted) const {
    PvELaneManager* manager = LaneManager.Get();
    if (!manager) return nullptr;
    // These are the weights configured in the wave; SpawnUnit draws with _activeLaneWeights
    // instead, where lanes left out of the wave have 0.
    if (weighted) return manager->GetLaneWeighted(&_activeWave.laneWeights);
    const engine::Ref<PvELane>* lane = engine::Random::Element(manager->Lanes());
    return lane ? lane->Get() : nullptr;
}

engine::Vector3 WaveSpawner::GetRandomEnemySpawnPoint() const {
    SpawnZoneBase* zone = SpawnZone();
    if (!zone) {
        engine::Log::Error("WaveSpawner: no spawn zone for a random enemy spawn point.");
        // The caller gets a usable point even without a zone: the spawner's own position.
        return transform().position();
    }
    return zone->GetSpawnPosition(nullptr, true);
}

PvELane* WaveSpawner::GetSafestLane(const std::vector<engine::Ref<PvELane>>* traveledLanes,
                                    bool includeAllLanes) const {
    PvELaneManager* manager = LaneManager.Get();
    return manager ? manager->GetLowestDifficultyLane(&_activeLaneWeights, traveledLanes,
                                                      includeAllLanes)
                   : nullptr;
}

PvELane* WaveSpawner::GetClosestLane(engine::Vector3 position) const {
    PvELaneManager* manager = LaneManager.Get();
    return manager ? manager->GetClosestLane(position) : nullptr;
}

// --- Between waves -----------------------------------------------------------------------------

void WaveSpawner::SetUpLanesForActiveWave() {
    // Emptied before the early returns, because OnInGameProgressFound takes an empty list to mean
    // that no lanes have been chosen yet.
    _activeWaveLaneIndexes.clear();
    PvELaneManager* manager = LaneManager.Get();
    if (!manager || manager->Lanes().empty()) return;
    if (_activeWaveIndex < 0 || _activeWaveIndex >= WaveCount()) return;
    const Wave& wave = levelWaveData->waves[static_cast<std::size_t>(_activeWaveIndex)];
    manager->SetLaneLasers(&wave.ActiveLaneLasers);

    const int laneCount = static_cast<int>(manager->Lanes().size());
    for (int i = 0; i < laneCount; ++i) _activeWaveLaneIndexes.push_back(i);
    if (wave.randomLanePick) {
        // With 5 lanes and a count of 3, two are dropped. A count of 5 or more drops none, and 0
        // or less drops all of them.
        const int drop = std::clamp(laneCount - wave.randomLaneCount, 0, laneCount);
        for (int k = 0; k < drop; ++k) {
            const int at =
                engine::Random::Range(0, static_cast<int>(_activeWaveLaneIndexes.size()));
            // Erasing from a list of distinct indexes leaves the remaining lanes in ascending
            // order without duplicates.
            _activeWaveLaneIndexes.erase(_activeWaveLaneIndexes.begin() + at);
        }
    } else {
        // Only a listed weight of 0 or less closes a lane. With 4 lanes and weights {1, 0}, lanes
        // 0, 2 and 3 stay, weighted 1, 0.5 and 0.5.
        std::erase_if(_activeWaveLaneIndexes, [&wave](int i) {
            return static_cast<std::size_t>(i) < wave.laneWeights.size() &&
                   wave.laneWeights[static_cast<std::size_t>(i)] <= 0.0f;
        });
    }
    // No lane left: the previous wave's weights and boss lane stay.
    if (_activeWaveLaneIndexes.empty()) return;

    // Lanes left out keep a slot with weight 0, so that a position in this list is still the
    // lane's index in the manager.
    _activeLaneWeights.assign(static_cast<std::size_t>(laneCount), 0.0f);
    for (int i : _activeWaveLaneIndexes) {
        float weight = kDefaultLaneWeight;
        if (wave.randomLanePick) {
            // Drawn anew for each lane, so several lanes can end up with the same weight.
            if (const float* drawn = engine::Random::Element(wave.randomLaneWeights))
                weight = *drawn;
        } else if (static_cast<std::size_t>(i) < wave.laneWeights.size()) {
            weight = wave.laneWeights[static_cast<std::size_t>(i)];
        }
        _activeLaneWeights[static_cast<std::size_t>(i)] = weight;
    }
    manager->HightlightLanes(&_activeLaneWeights);

    if (const UnitData* boss = GetFirstForcedUnitForWave(_activeWaveIndex)) {
        // Drawn once and stored, so that the lane marked with the indicator is the one SpawnUnit
        // later sends the boss to.
        _activeBossLane = manager->GetLaneWeighted(&_activeLaneWeights);
        if (PvELane* lane = _activeBossLane.Get())
            lane->SetEnemyIndicator(1.0f, boss->unitLaneIndicator);
    } else {
        // Otherwise ActiveBossLane would go on naming the lane of an earlier wave.
        _activeBossLane = nullptr;
    }
}

void WaveSpawner::OnInGameProgressFound(const CombatSignals::InGameProgressFound& signal) {
    _activeWaveIndex = signal.LastPlayedWaveNumber;
    // The board's lanes were already chosen for the first wave: the next one is another.
    if (!_activeWaveLaneIndexes.empty()) SetUpLanesForActiveWave();
}

void WaveSpawner::OnOpenInventory() {
    engine::Tween::InvokeLater(*this, kLaneSetUpDelay, &WaveSpawner::SetUpLanesForActiveWave);
}

void WaveSpawner::OnInventoryModificationCompleted() {
    // Only the manager's highlight is passed null; _activeLaneWeights stays in place for the
    // spawns to come.
    if (PvELaneManager* manager = LaneManager.Get()) manager->HightlightLanes(nullptr);
}
