/*
 * Flies resource units into and out of the carried storage and changes the amounts when they land.
 * Incoming units are credited on arrival by GainResource. Outgoing ones pass through LaunchUnit,
 * either all at once or one by one from the RunSeries routine. Their amount is booked as owed at
 * launch and debited at landing, so Spendable already leaves out what is in the air. The landing
 * callback then hands the debited amount to the zone.
 */
#include "kit/storage/PlayerStorage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/audio/SoundManager.hpp"
#include "kit/zones/ResourceTriggerBase.hpp"

namespace {

// A resource without a preview still flies: as a bare object.
const engine::ObjectTemplate kBareUnit{"Unit", [](engine::SceneObject&) {}};

engine::SceneObject* MakeUnit(const ResourceData* resource, engine::Vector3 at) {
    const engine::ObjectTemplate& recipe =
        resource && resource->unitPreviewObject ? *resource->unitPreviewObject : kBareUnit;
    return engine::Spawn(recipe, at, engine::Quaternion{});
}

// Tests for an entry, not an amount: a resource held at zero still counts.
bool Holds(const ResourceDictionary& resources, const ResourceData* resource) {
    return std::any_of(resources.begin(), resources.end(),
                       [resource](const auto& entry) { return entry.first == resource; });
}

}  // namespace

void PlayerStorage::Inject(engine::Resolver& resolver) {
    PlayerResource::Inject(resolver);
    _soundManager = resolver.TryResolve<SoundManager>();
}

void PlayerStorage::OnStart() {
    if (addFundsOnStart) GetDebugResources();
}

void PlayerStorage::GetDebugResources() {
    Debug_AddResources(1000);
}

void PlayerStorage::Debug_AddResources(int amount) {
    for (const ResourceData* resource : possibleResources)
        GainResource(resource, static_cast<float>(amount));
}

engine::Vector3 PlayerStorage::GetSourcePosition(const ResourceData*) {
    return transform().position() + engine::Vector3::up();
}

engine::Vector3 PlayerStorage::GetReceiveOffset() {
    return engine::Vector3::zero();
}

// Adds a zero entry on first use. Use the reference at once, since another call may grow the
// container.
float& PlayerStorage::Owed(const ResourceData* resource) {
    for (auto& entry : _owed)
        if (entry.first == resource) return entry.second;
    _owed.emplace_back(resource, 0.0f);
    return _owed.back().second;
}

float PlayerStorage::Spendable(const ResourceData* resource) const {
    float owed = 0.0f;
    for (const auto& entry : _owed)
        if (entry.first == resource) owed = entry.second;
    // With 5 held and 2 in flight, 3 can be spent. The clamp covers a held amount that drops below
    // what is owed.
    return std::max(0.0f, GetResourceAmount(resource) - owed);
}

float PlayerStorage::AmountPerSend() const {
    return _series ? _series->amountPerSend : 1.0f;
}

void PlayerStorage::GainResource(const ResourceData* resourceData, float value) {
    if (!resourceData) return;
    PlayerResource::GainResource(resourceData, value);
    if (_soundManager && resourceData->sfxClip) {
        _soundManager->Play(resourceData->sfxClip, transform().position(), 0.5f,
                            engine::Random::Range(0.8f, 1.2f));
    }
    // Raised just for gains of about one unit: 0.95 qualifies, 2 does not.
    if (std::abs(value - 1.0f) < 0.1f)
        OnGainUnit.Raise(resourceData, GetResourceAmount(resourceData));
    // A virtual call, so a derived storage's update runs here, before its own GainResource
    // continues.
    ResourceUpdateEvent();
}

void PlayerStorage::ResourceUpdateEvent() {
    PlayerResource::ResourceUpdateEvent();
    OnSave.Raise();
}

void PlayerStorage::GetResourceFromTarget(const ResourceData* resource, engine::Vector3 sourcePos,
                                          float value, std::function<void()> onComplete) {
    engine::SceneObject* unit = MakeUnit(resource, transform().position() + engine::Vector3::up());
    // The completion callback runs before the credit, so it still sees the old amount.
    auto arrive = [this, resource, value, unit, done = std::move(onComplete)] {
        if (done) done();
        engine::Destroy(unit);
        GainResource(resource, value);
    };
    // The callback has already been moved into arrive, so running arrive directly keeps both the
    // completion and the credit.
    if (!unit || !toStorageSeries) {
        engine::Log::Warning("PlayerStorage: no flight into the storage, credited at once");
        arrive();
        return;
    }
    toStorageSeries->DoAnimation(sourcePos, transform(), GetReceiveOffset(), *unit,
                                 std::move(arrive));
}

void PlayerStorage::LaunchUnit(const ResourceData* resource, engine::Vector3 p,
                               MoveStaticBase& move, engine::Transform& target, float amount,
                               std::function<void(float)> onLanded) {
    // Booked before the flight, so the next Spendable call cannot offer the same amount twice.
    Owed(resource) += amount;
    engine::SceneObject* unit = MakeUnit(resource, p);
    // The storage can go while a unit flies (a scene change): the landing then does nothing.
    engine::Ref<PlayerStorage> self(this);
    auto land = [self, resource, amount, unit, landed = std::move(onLanded)] {
        // Comes ahead of the storage check, so the flying object goes even when the storage is
        // gone.
        engine::Destroy(unit);
        PlayerStorage* storage = self.Get();
        if (!storage) return;
        // The debit and the delivery reach the save in one write: a save of half a landing
        // would lose the unit or pay it twice.
        engine::SaveGroup landing;
        float& owed = storage->Owed(resource);
        owed = std::max(0.0f, owed - amount);
        // If 3 were launched but 2 are left, 2 are debited and 2 reported, so the zone never
        // receives more than was taken.
        const float debit = std::min(amount, storage->GetResourceAmount(resource));
        // The qualified name calls the base version directly and bypasses overrides.
        storage->PlayerResource::ReduceResourceBy(resource, debit);
        if (landed) landed(debit);
    };
    // With nothing to fly, the landing runs at once, which also takes back the amount booked
    // above.
    if (!unit) {
        land();
        return;
    }
    move.DoAnimation(p, target, *unit, std::move(land));
}

void PlayerStorage::SendResourceToTargetInstant(ResourceTriggerBase& zone,
                                                std::function<void()> onComplete) {
    const ResourceData* resource = zone.RequiredResource();
    if (!Holds(Resources(), resource) || !fromStorageParallel) return;
    const float amount = zone.GetAmountToReceive(Spendable(resource));
    if (!(amount > 0.0f)) return;
    engine::Ref<ResourceTriggerBase> zoneRef(zone);
    // The amount is fixed before the loop: 2.5 launches three units carrying 1, 1 and 0.5.
    for (int i = 0; static_cast<float>(i) < amount; ++i) {
        const float carry = std::min(1.0f, amount - static_cast<float>(i));
        // The source position is asked for once per unit, because an override may take a preview
        // off its pile.
        LaunchUnit(resource, GetSourcePosition(resource), *fromStorageParallel, zone.ReceiveRoot(),
                   carry, [this, zoneRef, resource, onComplete](float debited) {
                       if (zoneRef) zoneRef->ReceiveResource(resource, debited);
                       if (_soundManager && resource->sfxClip) {
                           _soundManager->Play(resource->sfxClip, transform().position(),
                                               engine::Random::Range(0.9f, 1.1f),
                                               engine::Random::Range(0.9f, 1.1f));
                       }
                       // Runs for each landed unit, not once for the whole transfer.
                       if (onComplete) onComplete();
                   });
    }
}

bool PlayerStorage::CanSendResourceToTarget(ResourceTriggerBase& zone) const {
    const ResourceData* resource = zone.RequiredResource();
    if (!Holds(Resources(), resource)) return false;
    return zone.GetAmountToReceive(Spendable(resource)) > 0.0f;
}

bool PlayerStorage::IsSendingSerially() const {
    // The routine can finish while its last units are still in the air, so the count of flying
    // units matters as well as the flag.
    const bool sending = _sending || _sendingAmountSerially > 0;
    if (sending) {
        engine::Log::Info("IsSendingSerially");
    } else {
        engine::Log::Info("Is not SendingSerially: _sendingAmountSerially: " +
                          std::to_string(_sendingAmountSerially));
    }
    return sending;
}

// Stops further launches only. Units already flying land through their own callbacks, which do not
// use the series.
void PlayerStorage::EndSeries() {
    if (_sending) engine::StopRoutine(_seriesRoutine);
    _sending = false;
    _series.reset();
}

void PlayerStorage::SendResourceToTargetSerially(ResourceTriggerBase& zone) {
    const ResourceData* resource = zone.RequiredResource();
    if (!Holds(Resources(), resource) || !fromStorageSeries) return;
    // A series plans whole units: 3.7 becomes 3, and zero lets the routine end on its first check.
    const int amount = static_cast<int>(std::floor(zone.GetAmountToReceive(Spendable(resource))));
    EndSeries();
    auto series = std::make_shared<Series>();
    series->zone = engine::Ref<ResourceTriggerBase>(zone);
    series->resource = resource;
    series->units = amount;
    // 50 units with a limit of 20 become 20 sends of 2.5 each; the test above zero also guards the
    // division.
    if (amount > maxSendWithAnimation && maxSendWithAnimation > 0) {
        series->amountPerSend =
            static_cast<float>(amount) / static_cast<float>(maxSendWithAnimation);
        series->units = maxSendWithAnimation;
    }
    _series = series;
    // Set before the routine starts: should it end at once, setting the flag afterwards would
    // leave it stuck on.
    _sending = true;
    _currentSendDelay = seriesSendDelay.y;
    _seriesRoutine = engine::StartRoutine(*this, RunSeries(series));
}

void PlayerStorage::StopResourceToTargetSerially() {
    // Just raises a flag that the routine reads before its next launch; a unit already sent is not
    // called back.
    if (_sending && _series) _series->stop = true;
}

engine::Routine PlayerStorage::RunSeries(std::shared_ptr<Series> series) {
    while (true) {
        if (series->units <= 0) break;
        // The delay starts at seriesSendDelay.y and drops by 0.001 per step, but not below x, so
        // sends speed up.
        _currentSendDelay = std::max(_currentSendDelay - 0.001f, seriesSendDelay.x);
        if (series->stop) break;
        // Read again at each step, since the amount may have changed during the wait; the last
        // send can carry less.
        const float carry = std::min(series->amountPerSend, Spendable(series->resource));
        if (!(carry > 0.0f) || !series->zone) break;
        // Counted before LaunchUnit, which may land the unit at once and run the decrement inside
        // the call.
        ++_sendingAmountSerially;
        if (_soundManager && series->resource->sfxClip) {
            _soundManager->Play(series->resource->sfxClip, transform().position(),
                                engine::Random::Range(0.9f, 1.1f),
                                engine::Random::Range(0.9f, 1.1f));
        }
        const engine::Vector3 p = GetSourcePosition(series->resource);
        --series->units;
        // Copied so that the landing does not depend on the series, which may have been replaced
        // by then.
        engine::Ref<ResourceTriggerBase> zone = series->zone;
        const ResourceData* resource = series->resource;
        LaunchUnit(resource, p, *fromStorageSeries, zone->transform(), carry,
                   [this, zone, resource](float debited) {
                       // Done before the zone check, so the count comes back down even when the
                       // zone is gone.
                       --_sendingAmountSerially;
                       if (!zone) return;
                       zone->ReceiveResource(resource, debited);
                       if (_soundManager && resource->sfxClip) {
                           _soundManager->Play(resource->sfxClip, zone->transform().position(),
                                               1.0f, engine::Random::Range(0.8f, 1.2f));
                       }
                   });
        co_await engine::WaitForSeconds(_currentSendDelay);
    }
    // Only the current series clears the shared state; otherwise an older one could reset its
    // successor.
    if (_series == series) {
        _sending = false;
        _series.reset();
    }
}
