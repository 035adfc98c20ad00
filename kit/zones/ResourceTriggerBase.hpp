/*
 * Declares the paid zone and the hooks its subclasses extend. The missing amount is the working
 * value, while the record is the form that is loaded and handed out. Two flags tell whether a
 * record has been loaded and whether the missing amount means anything yet.
 */
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/zones/TriggerBase.hpp"
#include "kit/zones/TriggerEntity.hpp"

// A zone that asks for an amount of one resource. It is satisfied at every receipt that leaves
// less than 1 missing.
class ResourceTriggerBase : public TriggerBase {
public:
    engine::Transform* root = nullptr;
    bool initiateAutomatically = true;
    engine::Transform* receiveRoot = nullptr;
    engine::Transform* animationRoot = nullptr;
    const ResourceData* requiredResource = nullptr;
    float requiredAmount = 0.0f;

    // Raised after a receipt or a new price, once the missing amount is up to date.
    engine::Event<> OnSave;
    engine::Event<> OnResourceDrop;
    engine::Event<> OnPreviouslySatisfied;

    engine::Transform& ReceiveRoot() { return receiveRoot ? *receiveRoot : transform(); }
    const ResourceData* RequiredResource() const { return requiredResource; }
    float RequiredAmount() const { return requiredAmount; }
    void SetRequiredAmount(float amount);
    float CurrentRequiredAmount() const { return _currentRequiredAmount; }
    void SetCurrentRequiredAmount(float amount);
    // The part already paid: a price of 10 with 6 missing gives 4.
    float AvailableAmount() const { return requiredAmount - _currentRequiredAmount; }
    const TriggerEntity& GetTriggerEntity() const { return _triggerEntity; }

    void OnValidate() override;
    void OnCreate() override;
    void OnStart() override;

    virtual void Init();
    virtual void SetEntity(const TriggerEntity& record);
    virtual void ReceiveResource(const ResourceData* resource, float amount);
    // Caps an offer at what is missing: 8 offered with 3 missing gives 3.
    virtual float GetAmountToReceive(float max) const;
    virtual void PostReceiveResource(const ResourceData* resource, float amount);

    TriggerEntity GetEntity();
    void UpdateRequired(float totalRequired);
    void Editor_SetRequiredAmount(float) {}

protected:
    // What is still missing, not what was paid; it can drop below zero when a receipt exceeds it.
    float _currentRequiredAmount = 0.0f;
    engine::Vector3 _rootScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 _animationScale{1.0f, 1.0f, 1.0f};
    TriggerEntity _triggerEntity;
    // Set by SetEntity alone; it keeps OnStart from opening the account afresh.
    bool _loadedValues = false;
    // Until the zone is priced (started, loaded or re-priced) nothing counts as paid.
    bool _priced = false;
};
