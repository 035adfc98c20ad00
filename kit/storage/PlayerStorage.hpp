#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routine/Routine.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "kit/flights/MoveDynamicBase.hpp"
#include "kit/flights/MoveStaticBase.hpp"

class ResourceTriggerBase;
class SoundManager;
class SignalBus;

// The wallet the kit's player carries: resources fly in as units and are credited on arrival;
// payments fly out to a zone and are debited and delivered as each unit lands.
//
// A send never promises more than the wallet can pay: it takes at most what is held less what
// units already flying out will debit, and each landing unit delivers what it debited. There is
// one series at a time; a new one ends the running one, whose flying units still land into their
// own zone.
class PlayerStorage : public PlayerResource {
public:
    MoveStaticBase* fromStorageSeries = nullptr;
    MoveStaticBase* fromStorageParallel = nullptr;
    MoveDynamicBase* toStorageSeries = nullptr;
    int maxSendWithAnimation = 20;
    engine::Vector2 seriesSendDelay{0.05f, 0.2f};
    bool addFundsOnStart = false;

    // A gain of about one unit: the resource and its new total.
    engine::Event<const ResourceData*, float> OnGainUnit;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void GetResourceFromTarget(const ResourceData* resource, engine::Vector3 sourcePos, float value,
                               std::function<void()> onComplete);
    void SendResourceToTargetSerially(ResourceTriggerBase& zone);
    void StopResourceToTargetSerially();
    virtual void SendResourceToTargetInstant(ResourceTriggerBase& zone,
                                             std::function<void()> onComplete);
    bool CanSendResourceToTarget(ResourceTriggerBase& zone) const;
    bool IsSendingSerially() const;

    virtual engine::Vector3 GetSourcePosition(const ResourceData* resource);
    virtual engine::Vector3 GetReceiveOffset();

    void GainResource(const ResourceData* resourceData, float value) override;
    void ResourceUpdateEvent() override;
    void GetDebugResources();
    void Debug_AddResources(int amount);

    // What the wallet can still promise: held less what flying units will debit.
    float Spendable(const ResourceData* resource) const;
    bool Sending() const { return _sending; }
    int SendingAmountSerially() const { return _sendingAmountSerially; }
    float AmountPerSend() const;

protected:
    // One unit leaving: created at p, flown by `move` to `target`, debits and delivers on landing.
    void LaunchUnit(const ResourceData* resource, engine::Vector3 p, MoveStaticBase& move,
                    engine::Transform& target, float amount, std::function<void(float)> onLanded);

    SoundManager* _soundManager = nullptr;

private:
    struct Series {
        engine::Ref<ResourceTriggerBase> zone;
        const ResourceData* resource = nullptr;
        float amountPerSend = 1.0f;
        int units = 0;
        bool stop = false;
    };
    engine::Routine RunSeries(std::shared_ptr<Series> series);
    void EndSeries();
    float& Owed(const ResourceData* resource);

    std::shared_ptr<Series> _series;
    engine::RoutineHandle _seriesRoutine;
    bool _sending = false;
    int _sendingAmountSerially = 0;
    float _currentSendDelay = 0.0f;
    // Per resource: what units flying out will debit when they land.
    std::vector<std::pair<const ResourceData*, float>> _owed;
};
