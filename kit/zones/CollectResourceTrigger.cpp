/*
 * Lets a pickup be taken once: entering it starts a flight into the storage and hides the pickup,
 * and the landing callback raises OnCollect, gives a light haptic and destroys it. When the
 * collider is hidden at start, Activate has to enable it before the player can enter.
 */
#include "kit/zones/CollectResourceTrigger.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/audio/HapticManager.hpp"
#include "kit/storage/PlayerStorage.hpp"

void CollectResourceTrigger::Inject(engine::Resolver& resolver) {
    TriggerBase::Inject(resolver);
    _playerStorage = resolver.TryResolve<PlayerStorage>();
    _hapticManager = resolver.TryResolve<HapticManager>();
}

void CollectResourceTrigger::OnStart() {
    if (hideColliderOnStart && Collider) Collider->SetEnabled(false);
}

void CollectResourceTrigger::Activate() {
    if (Collider) Collider->SetEnabled(true);
}

void CollectResourceTrigger::OnPlayerEnter(PlayerResource*) {
    // A pickup is taken on the move: no stand-still gate.
    if (_playerInteractingTrigger) return;
    // Set before the flight starts, so that entering again cannot credit the amount twice.
    _playerInteractingTrigger = true;
    if (!_playerStorage) return;
    // The pickup may be destroyed before the flight lands; the Ref then reads as null and the
    // callback stops, where a captured this would dangle.
    engine::Ref<CollectResourceTrigger> self(this);
    HapticManager* haptics = _hapticManager;
    _playerStorage->GetResourceFromTarget(resource, transform().position(),
                                          static_cast<float>(amount), [self, haptics] {
                                              if (!self) return;
                                              self->OnCollect.Raise();
                                              if (haptics)
                                                  haptics->HapticImpact(HapticImpactType::Light);
                                              engine::Destroy(&self->sceneObject());
                                          });
    // Only deactivated for now, because the callback still needs the object to raise OnCollect.
    sceneObject().SetActive(false);
}
