/*
 * Collects two sets of physics parts, those of the ragdoll below this object and those on the path
 * up to the scene root, and swaps control between them on death. The first set is filled at set-up
 * time, the second by OnStart, so SetDead needs both to have run.
 */
#include "kit/character/PlayerRagdoll.hpp"

namespace {

template <class T>
void FromChildren(const engine::Component& self, std::vector<engine::Ref<T>>& out) {
    std::vector<T*> found;
    self.GetComponentsInChildren<T>(found, true);
    out.clear();
    for (T* item : found) out.emplace_back(item);
}

}  // namespace

void PlayerRagdoll::OnStart() {
    GatherParents();
}

void PlayerRagdoll::GatherParents() {
    _parentColliders.clear();
    _parentRbs.clear();
    std::vector<engine::Collider*> ownColliders;
    std::vector<engine::Rigidbody*> ownBodies;
    // The walk begins at this object itself, so its own colliders and bodies count among the
    // parents.
    for (engine::SceneObject* object = &sceneObject(); object; object = object->parentObject()) {
        object->GetComponents<engine::Collider>(ownColliders);
        for (engine::Collider* c : ownColliders) _parentColliders.emplace_back(c);
        ownColliders.clear();
        object->GetComponents<engine::Rigidbody>(ownBodies);
        for (engine::Rigidbody* b : ownBodies) _parentRbs.emplace_back(b);
        ownBodies.clear();
    }
}

void PlayerRagdoll::OnValidate() {
    if (!animator.Get()) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (colliders.empty()) FromChildren(*this, colliders);
    if (rigidbodies.empty()) FromChildren(*this, rigidbodies);
}

// Replaces all three references, unlike OnValidate, which keeps whatever is already set.
void PlayerRagdoll::GetReferences() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    FromChildren(*this, colliders);
    FromChildren(*this, rigidbodies);
}

void PlayerRagdoll::SetDead() {
    for (const auto& ref : colliders)
        if (engine::Collider* c = ref.Get()) c->isTrigger = false;
    for (const auto& ref : rigidbodies)
        if (engine::Rigidbody* b = ref.Get()) b->isKinematic = false;
    // Comes after the ragdoll's own parts, so a collider or body held in both sets ends up
    // disabled or kinematic.
    for (const auto& ref : _parentColliders)
        if (engine::Collider* c = ref.Get()) c->SetEnabled(false);
    for (const auto& ref : _parentRbs)
        if (engine::Rigidbody* b = ref.Get()) b->isKinematic = true;
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}
