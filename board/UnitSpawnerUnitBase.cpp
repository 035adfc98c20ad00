/*
 * Turns light power into spawned combat units. Rays and pipe neighbours raise currentFillRate,
 * OnUpdate feeds that rate into the fill once the fight has begun, and OnUnitValueFilled either
 * spawns a unit or holds the fill just below full when a cap is reached. Each spawned Damageable
 * is tracked twice, as a reference in spawnedUnits for the alive cap and as a death connection in
 * _unitDeaths, and both entries go when it dies or the wave's units are killed. Inject must run
 * before OnEnable, or the wave signals are not connected.
 */
#include "board/UnitSpawnerUnitBase.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/lanes/PvELane.hpp"
#include "battle/lanes/SpawnZoneBase.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitController.hpp"
#include "battle/units/UnitData.hpp"
#include "board/PipeSourceUnit.hpp"
#include "board/RayController.hpp"
#include "board/UnitFill.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/LevelManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr float kRateTweenDuration = 0.5f;
constexpr float kPulseHalfDuration = 0.2f;
constexpr float kPulseScale = 1.25f;

// The number a rate label shows ("0.50/s" → 0.5); `fallback` when it shows none.
float ShownRate(const std::string& text, float fallback) {
    std::string number = text;
    if (const std::size_t at = number.find("/s"); at != std::string::npos) number.erase(at, 2);
    const std::size_t first = number.find_first_not_of(" \t");
    if (first == std::string::npos) return fallback;
    const std::size_t last = number.find_last_not_of(" \t");
    number = number.substr(first, last - first + 1);
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    // The whole trimmed text must parse: "0/s" gives 0, while "1.2x" stops strtof early and yields
    // the fallback.
    return end == number.c_str() + number.size() ? value : fallback;
}
}  // namespace

void UnitSpawnerUnitBase::Inject(engine::Resolver& resolver) {
    FillingUnitBase::Inject(resolver);
    _levelManager = resolver.TryResolve<LevelManager>();
    _signalBus = &resolver.signalBus();
    _waveSpawner = resolver.TryResolve<WaveSpawner>();
}

void UnitSpawnerUnitBase::OnEnable() {
    UnitBase::OnEnable();
    // A second enable without a disable in between must not connect again, or each wave end would
    // be handled twice.
    if (!_signalBus || !_subscriptions.empty()) return;
    using S = CombatSignals;
    _subscriptions +=
        _signalBus->Connect<S::WaveCompleted>(this, &UnitSpawnerUnitBase::OnWaveCompleted);
    _subscriptions +=
        _signalBus->Connect<S::PlayerDied>(this, &UnitSpawnerUnitBase::OnWaveCompleted);
}

void UnitSpawnerUnitBase::OnDisable() {
    _subscriptions.Clear();
    UnitBase::OnDisable();
}

// Units still alive never call back into a spawner that is gone: their death handlers end
// with it.
void UnitSpawnerUnitBase::OnDestroy() {
    spawnedUnits.clear();
    UnitBase::OnDestroy();
}

void UnitSpawnerUnitBase::OnStart() {
    FillingUnitBase::OnStart();
    if (unitLockedView) unitLockedView->SetActive(false);
    // Kept as the colour every pulse returns to; reading it later could catch the label in
    // mid-highlight.
    if (rateText) _defaultRateTextColor = rateText->color;
}

float UnitSpawnerUnitBase::Capacity() const {
    return UnitFill::Capacity(unitSpawnCooldownStat);
}

void UnitSpawnerUnitBase::ShowLookByRate() {
    if (currentFillRate > 0.0f)
        ShowActiveLook();
    else
        ShowInactiveLook();
}

// ---- States ---------------------------------------------------------------------------------

void UnitSpawnerUnitBase::OnActivated() {
    UnitBase::OnActivated();
    currentFillRate = 0.0f;
    UnitFill::ShowActivated(UnitIconImageFill.Get(), rateText.Get(), true);
}

void UnitSpawnerUnitBase::OnDeactivated() {
    UnitBase::OnDeactivated();
    currentFillRate = 0.0f;
    UnitFill::ShowDeactivated(UnitIconImageFill.Get(), rateText.Get());
}

void UnitSpawnerUnitBase::OnBattleStart() {
    StartBattle(currentFillRate > 0.0f);
    ShowLabel(rateText.Get(), false);
    ShowFill();
}

void UnitSpawnerUnitBase::AddIncomingRay(RayController* ray) {
    // The duplicate check comes before anything is added, so a ray reported twice contributes its
    // power once.
    if (!ray || HasIncomingRay(ray)) return;
    UnitBase::AddIncomingRay(ray);
    UpdateFillRateByValue(ray->RayPower());
    UpdateRateText();
    // Rays that arrive during the fight (after a blocker broke) bring the fight look with them.
    if (battleReady) ShowLookByRate();
}

void UnitSpawnerUnitBase::AddNeighbour(engine::SceneObject* neighbour) {
    const PipeSourceUnit* pipe = neighbour ? neighbour->GetComponent<PipeSourceUnit>() : nullptr;
    if (!pipe) return;
    UpdateFillRateByValue(pipe->SourcePower);
    UpdateRateText();
}

// ---- Fill -----------------------------------------------------------------------------------

void UnitSpawnerUnitBase::OnUpdate() {
    UnitBase::OnUpdate();
    if (!UnitFill::Fills(*this, currentFillRate)) return;
    // The rate is fill per second, so the frame time scales it: rate 2 at capacity 4 fills in 2 s
    // and shows as "0.50/s".
    FillByValue(currentFillRate * engine::Time::deltaTime());
}

void UnitSpawnerUnitBase::UpdateRateText() {
    engine::TextLabel* label = rateText.Get();
    if (!label) return;
    const float target = UnitFill::Ratio(currentFillRate, Capacity());
    // Older tweens are stopped before the label is read, so a change in mid-count continues from
    // the number on screen and no two tweens write the label at once.
    _rateTextTween.Kill();
    _rateTextScaleTween.Kill();
    _rateTextColorTween.Kill();
    const float start = ShownRate(label->text, target);
    // Every tween here is linked to the label, so none runs once the label is gone.
    _rateTextTween = engine::Tween::Value<float>(
                         start, target, kRateTweenDuration,
                         [label](float shown) { label->text = UnitFill::RateText(shown); })
                         .SetEase(engine::Ease::OutCubic)
                         .SetOwner(*label);
    engine::Transform& labelTransform = label->transform();
    // Grows for 0.2 s and shrinks for 0.2 s, ending at scale 1 whatever scale an interrupted pulse
    // left behind.
    _rateTextScaleTween =
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(labelTransform, kPulseScale, kPulseHalfDuration)
                        .SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::Scale(labelTransform, 1.0f, kPulseHalfDuration)
                        .SetEase(engine::Ease::InBack))
            .SetOwner(*label);
    auto getColor = [label]() { return label->color; };
    auto setColor = [label](engine::Color color) { label->color = color; };
    // Ends at the stored default colour, not the colour found at the start, so an interrupted
    // pulse cannot make the highlight permanent.
    _rateTextColorTween = engine::Tween::Sequence()
                              .Append(engine::Tween::To<engine::Color>(
                                  getColor, setColor, kRateHighlightColor, kPulseHalfDuration))
                              .Append(engine::Tween::To<engine::Color>(
                                  getColor, setColor, _defaultRateTextColor, kPulseHalfDuration))
                              .SetOwner(*label);
}

// ---- Action ---------------------------------------------------------------------------------

void UnitSpawnerUnitBase::OnUnitValueFilled() {
    const BagItemData* data = ItemData();
    if (!data || !data->spawnableUnitData) return;
    // Destroyed units are dropped first, because the size of spawnedUnits is what the alive cap is
    // compared with.
    std::erase_if(spawnedUnits, [](const engine::Ref<Damageable>& unit) { return !unit; });
    std::erase_if(_unitDeaths, [](const UnitDeath& death) { return !death.first; });
    const float capacity = Capacity();
    const bool perWaveOk =
        !unitSpawnMaxCountPerWaveStat ||
        unitSpawnMaxCountPerWaveStat->CurrentValue() > static_cast<float>(_currentSpawnedCount);
    const bool aliveOk = !unitSpawnMaxCountStat || unitSpawnMaxCountStat->CurrentValue() >
                                                       static_cast<float>(spawnedUnits.size());
    // When blocked, the fill goes to capacity minus 0.1: capacity 5 gives 4.9, and at rate 0.5 the
    // next try comes about 0.2 s later. A unit that died by then frees a place under the alive
    // cap, whereas the count against the per-wave cap is reset only in OnWaveCompleted.
    if (perWaveOk && aliveOk)
        SpawnUnit();
    else
        currentFillValue = capacity - UnitFill::kRetryGap;
    // Compared again after SpawnUnit, which may just have raised the count: with a cap of 3, the
    // third spawn shows the locked view at once. Later calls skip this step, as the view is
    // already active.
    if (unitSpawnMaxCountPerWaveStat &&
        unitSpawnMaxCountPerWaveStat->CurrentValue() <= static_cast<float>(_currentSpawnedCount) &&
        unitLockedView && !unitLockedView->active()) {
        unitLockedView->SetActive(true);
        currentFillValue = capacity - UnitFill::kRetryGap;
    }
}

// Expects the caller to have checked ItemData() and its spawnableUnitData, since neither is tested
// here.
void UnitSpawnerUnitBase::SpawnUnit() {
    const UnitData* unitData = ItemData()->spawnableUnitData;
    // Returns before the count goes up, so a missing template uses up none of the wave's
    // allowance.
    if (!unitData->combatUnit) {
        engine::Log::Warning("The unit '" + unitData->name + "' of the board unit '" +
                             sceneObject().name() + "' has no combat unit template.");
        return;
    }
    ++_currentSpawnedCount;
    if (fillClip && _soundManager) _soundManager->Play(fillClip);
    if (_signalBus) _signalBus->Fire(SparkwardInstaller::PlayerUnitSpawned{});

    engine::SceneObject* object =
        engine::Spawn(*unitData->combatUnit, transform().position() + spawnOffset,
                      engine::Quaternion::Identity());
    if (!object) return;
    // Only an object with a Damageable counts towards the alive cap; both lists gain their entry
    // together so the death handler can be ended later.
    if (Damageable* damageable = object->GetComponent<Damageable>()) {
        spawnedUnits.emplace_back(damageable);
        _unitDeaths.emplace_back(
            damageable, damageable->OnHealthEnd.Connect(this, &UnitSpawnerUnitBase::OnUnitDeath));
    }
    CombatUnit* unit = object->GetComponent<CombatUnit>();
    if (unit) unit->EvolveUnit(ItemData());

    SpawnZoneBase* zone = nullptr;
    if (_waveSpawner && _waveSpawner->IsLaneSpawner()) {
        if (PvELane* lane = _waveSpawner->GetClosestLane(object->transform().position())) {
            lane->AddUnit(unit);
            if (unit) unit->SetAssignedLane(lane);
            zone = lane->spawnZonePlayer.Get();
        }
    }
    // Falls back to the level's zone when there is no lane spawner, no closest lane or no player
    // zone on that lane.
    if (!zone && _levelManager) zone = _levelManager->PlayerUnitSpawnZone();
    const engine::Vector3 position = object->transform().position();
    const engine::Vector3 target = zone ? zone->GetSpawnPosition(unitData, true) : position;
    if (!zone)
        engine::Log::Warning("The board unit '" + sceneObject().name() +
                             "' found no spawn zone for its unit.");
    if (::UnitController* controller = unit ? unit->UnitController() : nullptr)
        controller->SpawnFromPosition(position, target, [] {});
}

// ---- Bookkeeping ----------------------------------------------------------------------------

void UnitSpawnerUnitBase::RemoveFromLane(Damageable& damageable) const {
    if (!_waveSpawner || !_waveSpawner->IsLaneSpawner()) return;
    CombatUnit* unit = damageable.GetComponent<CombatUnit>();
    if (PvELane* lane = unit ? unit->AssignedLane() : nullptr) lane->RemoveUnit(unit);
}

void UnitSpawnerUnitBase::OnUnitDeath(Damageable* damageable, const TeamData*, float) {
    if (!damageable) return;
    RemoveFromLane(*damageable);
    EndUnitDeath(*damageable);
    // Frees the unit's place under the alive cap, so a blocked spawner can succeed on its next
    // try; _currentSpawnedCount stays, as deaths do not give back the per-wave allowance.
    std::erase_if(spawnedUnits, [damageable](const engine::Ref<Damageable>& unit) {
        return !unit || unit == damageable;
    });
}

void UnitSpawnerUnitBase::OnWaveCompleted() {
    currentFillValue = 0.0f;
    // Count and locked view are reset together: a view left active would make OnUnitValueFilled
    // skip its lock step in the next wave.
    _currentSpawnedCount = 0;
    if (unitLockedView) unitLockedView->SetActive(false);
    engine::Tween::InvokeLater(*this, kCleanUpDelay, &UnitSpawnerUnitBase::KillSpawnedUnits);
}

void UnitSpawnerUnitBase::KillSpawnedUnits() {
    for (std::size_t i = 0; i < spawnedUnits.size(); ++i) {
        Damageable* damageable = spawnedUnits[i].Get();
        if (!damageable) continue;
        RemoveFromLane(*damageable);
        // The death handler ends before ForceKill, since OnUnitDeath would erase from spawnedUnits
        // while this loop walks it. That is also why the lane removal is done by hand here.
        EndUnitDeath(*damageable);
        damageable->ForceKill();
    }
    spawnedUnits.clear();
    _unitDeaths.clear();
}

void UnitSpawnerUnitBase::EndUnitDeath(const Damageable& damageable) {
    const auto death =
        std::find_if(_unitDeaths.begin(), _unitDeaths.end(),
                     [&](const UnitDeath& entry) { return entry.first == &damageable; });
    // A unit without an entry is left alone, so a second call for it changes nothing.
    if (death == _unitDeaths.end()) return;
    death->second.Reset();
    _unitDeaths.erase(death);
}
