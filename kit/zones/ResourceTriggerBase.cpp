/*
 * Keeps the account of a zone that is paid in parts: the state is the amount still missing, and
 * the paid part is derived as price minus missing. The account is opened by Init, by a loaded
 * record or by a new price. Each receipt lowers it, may satisfy the zone, plays a pop and then
 * asks for a save.
 */
#include "kit/zones/ResourceTriggerBase.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"

void ResourceTriggerBase::OnValidate() {
    TriggerBase::OnValidate();
    // Has to be filled first, because animationRoot falls back to it.
    if (!receiveRoot) receiveRoot = &transform();
    if (!animationRoot) animationRoot = receiveRoot;
}

void ResourceTriggerBase::OnCreate() {
    OnValidate();
}

void ResourceTriggerBase::OnStart() {
    // A record loaded before the start wins; Init would set the missing amount back to the full
    // price.
    if (initiateAutomatically && !_loadedValues) Init();
    engine::Transform* parent = transform().parent();
    root = parent ? parent : &transform();
    _rootScale = root->localScale();
    _animationScale = animationRoot->localScale();
}

void ResourceTriggerBase::SetRequiredAmount(float amount) {
    requiredAmount = amount;
    UpdateView();
}

void ResourceTriggerBase::SetCurrentRequiredAmount(float amount) {
    _priced = true;
    _currentRequiredAmount = amount;
    UpdateView();
}

void ResourceTriggerBase::Init() {
    _priced = true;
    _currentRequiredAmount = requiredAmount;
    UpdateView();
}

void ResourceTriggerBase::ReceiveResource(const ResourceData* resource, float amount) {
    if (resource != requiredResource)
        engine::Log::Error("Trying to send wrong resource to the trigger");
    _currentRequiredAmount -= amount;
    // Runs before the pop and the save, so both see whatever the subclass did on satisfaction,
    // such as a reset. With 3 missing, a receipt of 2.5 leaves 0.5 and satisfies.
    if (_currentRequiredAmount < 1.0f) TriggerSatisfied();
    PostReceiveResource(resource, amount);
    OnSave.Raise();
}

float ResourceTriggerBase::GetAmountToReceive(float max) const {
    return std::min(max, _currentRequiredAmount);
}

void ResourceTriggerBase::PostReceiveResource(const ResourceData*, float) {
    OnResourceDrop.Raise();
    if (!animationRoot) return;
    engine::Transform& pop = *animationRoot;
    engine::Tween::KillOn(&pop);
    // Back to the resting scale first, so quick receipts do not start from a half-grown size.
    pop.SetLocalScale(_animationScale);
    const engine::Vector3 rest = _animationScale;
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(pop, rest * 1.2f, 0.15f).SetEase(engine::Ease::OutBounce))
        .Append(engine::Tween::Scale(pop, rest, 0.15f).SetEase(engine::Ease::OutBounce));
}

void ResourceTriggerBase::SetEntity(const TriggerEntity& record) {
    _triggerEntity = record;
    _loadedValues = true;
    _priced = true;
    _currentRequiredAmount = requiredAmount - record.submittedAmount;
    UpdateView();
    // Raises its own event instead of calling TriggerSatisfied, so loading does not repeat the
    // satisfaction steps.
    if (_currentRequiredAmount < 1.0f) OnPreviouslySatisfied.Raise();
}

TriggerEntity ResourceTriggerBase::GetEntity() {
    // Before pricing the missing amount is still 0, and the subtraction below would report the
    // full price as paid.
    if (!_priced) return _triggerEntity;
    _triggerEntity.submittedAmount = requiredAmount - _currentRequiredAmount;
    return _triggerEntity;
}

void ResourceTriggerBase::UpdateRequired(float totalRequired) {
    requiredAmount = totalRequired;
    if (!_loadedValues)
        engine::Log::Info(
            "ResourceTriggerBase: re-priced before any record, nothing counted as paid");
    _priced = true;
    // Works from the record, which SetEntity and GetEntity refresh: a new price of 15 with 4
    // submitted leaves 11.
    _currentRequiredAmount = totalRequired - _triggerEntity.submittedAmount;
    UpdateView();
    OnSave.Raise();
}
