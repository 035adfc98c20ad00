#pragma once

#include <utility>
#include <vector>

#include "battle/lanes/Wave.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"
#include "framework/signals/CombatSignals.hpp"

class CombatUnit;
class GameLoader;
class LevelWaveData;
class PvELane;
class PvELaneManager;
class SpawnZoneBase;
class UnitData;

namespace engine {
class ParticleSystem;
class SignalBus;
}  // namespace engine

// The battle's wave engine. It spends each wave's power budget on weighted enemies, puts the
// wave's forced units (bosses) at their place in the spawn order, and spawns the list over time
// into weighted lanes (a lane spawner, with LaneManager set) or into one spawn zone. Between
// waves it sets up the lanes of the coming wave; during a wave it counts the enemy power
// defeated, hands out the wave's progress points and reports the wave completed once spawning
// is over and no spawned unit is left.
class WaveSpawner : public engine::Component {
public:
    // Played when a wave is completed.
    std::vector<engine::Ref<engine::ParticleSystem>> waveCompleteVFX;
    // Keep the wave asset set here and ignore the level's.
    bool keepOverridenWave = true;
    ::LevelWaveData* levelWaveData = nullptr;
    // The single spawn zone of a level without lanes.
    engine::Ref<SpawnZoneBase> spawnZone;
    // Optional; when set the spawner works with lanes.
    engine::Ref<PvELaneManager> LaneManager;
    // Where the arena's bosses roam.
    engine::Ref<SpawnZoneBase> bossMovementZone;
    // The gap after a unit of another kind than the one before it.
    float delayBetweenUnitType = 1.0f;
    bool fadeInEnemies = true;
    float fadeInEnemiesDuration = 0.25f;

    // A spawned unit died.
    engine::Event<CombatUnit*> OnWaveUnitRemoved;
    engine::Event<> OnWaveStarted;
    // (wave index, is last wave); the index is still the completed wave's.
    engine::Event<int, bool> OnWaveCompleted;
    // (wave index, point index within the wave from 0, points reached in the level so far).
    engine::Event<int, int, int> OnProgressorPointReached;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Takes the asset unless keepOverridenWave is set.
    void SetLevelWaveData(::LevelWaveData* waveData);
    // Starts the wave: its progress points, OnWaveStarted, then the spawn routine.
    void SpawnWave(int waveIndex);
    // Ends the active wave at once and reports it completed without advancing the index.
    void ForceClearWave();
    // Moves the index back one (not below 0), then ForceClearWave.
    void ForceClearWaveAndRevert();
    // The index back one, not below 0.
    void RevertWave();

    bool IsLaneSpawner() const { return static_cast<bool>(LaneManager); }
    // With lanes, the enemy zone of a uniformly random lane (a new draw on every call).
    SpawnZoneBase* SpawnZone() const;
    // Weighted by the active wave's configured lane weights, or uniformly random; null
    // without lanes.
    PvELane* GetLane(bool weighted) const;
    engine::Vector3 GetRandomEnemySpawnPoint() const;
    SpawnZoneBase* BossMovementZone() const { return bossMovementZone.Get(); }
    ::LevelWaveData* LevelWaveData() const { return levelWaveData; }
    int ActiveWaveIndex() const { return _activeWaveIndex; }
    float ActiveWavePowerDefeatedNormalized() const { return _activeWavePowerDefeatedNormalized; }
    // Every progress point handed out in the scene, wave after wave.
    const std::vector<float>& ProgressorPoints() const { return _progressorPoints; }
    // The spawn routine still has units to place.
    bool IsSpawning() const { return _isSpawning; }
    int ActiveUnitCount() const { return static_cast<int>(_activeUnits.size()); }
    // Dying splitters whose offspring are still to come; the wave waits for them.
    int PendingOffspring() const { return _pendingOffspring; }
    // A splitter's health ended: its offspring belong to this wave, which waits for them.
    void AddPendingOffspring();
    // The splitter's offspring are out (counted as active units), or will never come.
    void SettlePendingOffspring();
    // The active lane weights of the coming or current wave, one per lane.
    const std::vector<float>& ActiveLaneWeights() const { return _activeLaneWeights; }
    const std::vector<int>& ActiveWaveLaneIndexes() const { return _activeWaveLaneIndexes; }
    PvELane* ActiveBossLane() const { return _activeBossLane.Get(); }

    // The least crowded active lane for an escaping unit; null without lanes.
    PvELane* GetSafestLane(const std::vector<engine::Ref<PvELane>>* traveledLanes,
                           bool includeAllLanes) const;
    PvELane* GetClosestLane(engine::Vector3 position) const;

    // Chooses a lane (the boss lane for the wave's forced kinds) and a point, and spawns.
    CombatUnit* SpawnUnit(const UnitData* unitData, bool randomPosition, bool fadeIn,
                          int evolutionLevel);
    // Spawns at a point, into the lane when one is given and this is a lane spawner; the unit
    // counts among the wave's active units. Returns the unit, or null when none was made.
    CombatUnit* SpawnUnit(const UnitData* unitData, engine::Vector3 position, bool fadeIn,
                          int evolutionLevel, PvELane* assignedLane);

    // The spawn order of a wave: the budget spent on weighted picks, shuffled, with the forced
    // units inserted. Sets the active wave to its normalised copy.
    std::vector<const UnitData*> GetUnitsForWave(int waveIndex);
    void LoadsUnitsForWave(int waveIndex);
    // Roulette over the weights; null for an empty list.
    static const UnitData* PickRandomEnemy(const std::vector<UnitWeight>& unitProbabilities);
    // The unit of the wave's first forced entry, when it has forced units.
    const UnitData* GetFirstForcedUnitForWave(int waveIndex);
    // Fisher-Yates from the front.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
    // The completion effects: they play half a second later and stop a second after that.
    void CallOnWaveCompleted();

private:
    // A spawned unit still counted in the wave, with the spawner's handler of its death.
    struct ActiveUnit {
        engine::Ref<CombatUnit> unit;
        engine::ScopedConnection death;
    };

    engine::Routine CR_SpawnWave(int waveIndex);
    void OnHealthEndOfUnit(CombatUnit* combatUnit);
    // Completes the active wave once spawning is over and no spawned unit is left or to come.
    void CompleteWaveWhenCleared();
    void ReportWaveCompleted();
    int WaveCount() const;
    void SetUpLanesForActiveWave();

    void OnInGameProgressFound(const CombatSignals::InGameProgressFound& signal);
    void OnOpenInventory();
    void OnInventoryModificationCompleted();

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;

    int _activeWaveIndex = 0;
    float _activeWavePowerDefeated = 0.0f;
    Wave _activeWave;
    std::vector<const UnitData*> _unitsForWave;
    std::vector<ActiveUnit> _activeUnits;
    std::vector<float> _currentProgressorPoints;
    std::vector<float> _progressorPoints;
    float _activeWavePowerDefeatedNormalized = 0.0f;
    std::vector<int> _activeWaveLaneIndexes;
    std::vector<float> _activeLaneWeights;
    engine::Ref<PvELane> _activeBossLane;
    std::vector<const UnitData*> _activeBossUnits;
    int _activeProgressorPointIndex = 0;
    int _progressorPointInLevel = 0;
    engine::RoutineHandle _spawnWaveRoutine;
    const UnitData* _lastSpawnedUnit = nullptr;
    bool _isSpawning = false;
    int _pendingOffspring = 0;
    // From SpawnWave until the wave is reported completed.
    bool _waveInProgress = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
