/*
 * Hides a model on creation and reveals it when its trigger reports payment. Both trigger events
 * lead to Unlock and differ only in the flag for effects.
 */
#include "kit/buildings/TriggeredUnlockable.hpp"

void TriggeredUnlockable::OnCreate() {
    if (model) model->SetActive(false);
}

void TriggeredUnlockable::OnEnable() {
    // A repeated enable must not connect the handlers twice.
    if (!trigger || !_subscriptions.empty()) return;
    _subscriptions +=
        trigger->OnTriggerSatisfied.Connect(this, &TriggeredUnlockable::UnlockWithEffects);
    _subscriptions +=
        trigger->OnPreviouslySatisfied.Connect(this, &TriggeredUnlockable::UnlockWithoutEffects);
}

void TriggeredUnlockable::OnDisable() {
    _subscriptions.Clear();
}

void TriggeredUnlockable::Unlock(bool withEffects) {
    if (!model) return;
    model->SetActive(true);
    if (!withEffects || !tweenAnimation) return;
    // The model may be gone when the animation ends, so the callback checks a Ref and uses nothing
    // of this component.
    engine::Ref<engine::SceneObject> shown(model);
    const engine::ObjectTemplate* effect = spawnEffectPrefab;
    tweenAnimation->DoAnimate(*model, [shown, effect] {
        if (shown && effect)
            engine::Spawn(*effect, shown->transform().position(), engine::Quaternion{});
    });
}
