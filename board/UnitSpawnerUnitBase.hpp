#pragma once

#include <utility>
#include <vector>

#include "board/UnitBase.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {
class AudioClip;
class Canvas;
class SignalBus;
}  // namespace engine
class Damageable;
class LevelManager;
class SoundManager;
class Stat;
class TeamData;
class WaveSpawner;

// A power unit that fills at the summed power of the rays reaching it during the fight and,
// when full, sends a friendly unit of its item into the closest lane, within the alive and
// per-wave caps. Its units never outlive their wave.
class UnitSpawnerUnitBase : public UnitBase {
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
    // The first canvas among the children, found when the unit starts.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> UnitIconImageBG;
    engine::Ref<engine::Image> UnitIconImageFill;
    // Showing or hiding it means its parent object.
    engine::Ref<engine::TextLabel> rateText;
    float currentFillValue = 0.0f;
    // Ray power per second: the sum of the incoming rays' powers, never below 0.
    float currentFillRate = 0.0f;
    // Where new units and towers appear, from the unit's position.
    engine::Vector3 spawnOffset{0.0f, 0.0f, -0.25f};
    const engine::AudioClip* fillClip = nullptr;
    // The fill completed.
    engine::Event<> OnValueFill;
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

    virtual void OnUnitValueFilled();
    void OnUpdate() override;
    virtual void FillByValue(float value);
    virtual void UpdateFillRateByValue(float value);

    // The label's number moves to the new rate over 0.5 s while the label pulses.
    void UpdateRateText();
    // The wave ended or the base fell: the fill restarts and the units go 1 s later.
    void OnWaveCompleted();
    void OnUnitDeath(Damageable* damageable, const TeamData* team, float value);

    float CurrentFillRate() const { return currentFillRate; }
    float Capacity() const;
    int CurrentSpawnedCount() const { return _currentSpawnedCount; }

protected:
    // Shows the fill on the fill icon.
    void ShowFill();
    // The fight look while rays reach the unit, else the inactive look.
    void ShowLookByRate();

    engine::Ref<LevelManager> _levelManager;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<SoundManager> _soundManager;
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
    // Ends with the spawner.
    engine::ScopedConnection _valueFilled;
    // One death handler per spawned unit, ended when the unit dies or is killed.
    using UnitDeath = std::pair<engine::Ref<Damageable>, engine::ScopedConnection>;
    std::vector<UnitDeath> _unitDeaths;
};
