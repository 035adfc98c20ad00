#pragma once

#include <utility>
#include <vector>

#include "board/FillingUnitBase.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class AudioClip;
class SignalBus;
}  // namespace engine
class Damageable;
class LevelManager;
class Stat;
class TeamData;
class WaveSpawner;

// A power unit that fills at the summed power of the rays reaching it during the fight and,
// when full, sends a friendly unit of its item into the closest lane, within the alive and
// per-wave caps. Its units never outlive their wave.
class UnitSpawnerUnitBase : public FillingUnitBase {
public:
    static inline const engine::Color kRateHighlightColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float kCleanUpDelay = 1.0f;

    // The fill capacity.
    Stat* unitSpawnCooldownStat = nullptr;
    // How many of this spawner's units may be alive at once; none sets no cap.
    Stat* unitSpawnMaxCountStat = nullptr;
    // How many units it may spawn per wave; none sets no cap.
    Stat* unitSpawnMaxCountPerWaveStat = nullptr;
    // Shown while the per-wave cap is reached; may be none.
    engine::Ref<engine::SceneObject> unitLockedView;
    // Where new units and towers appear, from the unit's position.
    engine::Vector3 spawnOffset{0.0f, 0.0f, -0.25f};
    const engine::AudioClip* fillClip = nullptr;
    // This spawner's units that are alive.
    std::vector<engine::Ref<Damageable>> spawnedUnits;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddIncomingRay(RayController* ray) override;
    void AddNeighbour(engine::SceneObject* neighbour) override;

    // Spawns a unit within the caps, else holds just below full.
    void OnUnitValueFilled() override;
    void OnUpdate() override;

    // The label's number moves to the new rate over 0.5 s while the label pulses.
    void UpdateRateText() override;
    // The wave ended or the base fell: the fill restarts and the units go 1 s later.
    void OnWaveCompleted();
    void OnUnitDeath(Damageable* damageable, const TeamData* team, float value);

    float Capacity() const override;
    int CurrentSpawnedCount() const { return _currentSpawnedCount; }

protected:
    // The fight look while rays reach the unit, else the inactive look.
    void ShowLookByRate();

    engine::Ref<LevelManager> _levelManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<WaveSpawner> _waveSpawner;
    engine::TweenHandle _rateTextTween;
    engine::TweenHandle _rateTextScaleTween;
    engine::TweenHandle _rateTextColorTween;
    engine::Color _defaultRateTextColor = engine::Color::white();
    // Units spawned in the current wave.
    int _currentSpawnedCount = 0;

private:
    void SpawnUnit();
    void KillSpawnedUnits();
    void RemoveFromLane(Damageable& damageable) const;
    // Ends this spawner's death handler on the unit.
    void EndUnitDeath(const Damageable& damageable);

    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    // One death handler per spawned unit, ended when the unit dies or is killed.
    using UnitDeath = std::pair<engine::Ref<Damageable>, engine::ScopedConnection>;
    std::vector<UnitDeath> _unitDeaths;
};
