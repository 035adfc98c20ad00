/*
 * Answers static physics calls by looking up the current PhysicsWorld each time and handing the
 * arguments on unchanged. When World() finds none, queries give an empty answer (no hit, 0 or
 * false) and setters do nothing, so callers need no check of their own. ClosestPoint alone skips
 * the lookup, since the collider it is given is enough. Nothing is kept here between calls;
 * settings live in the world and result buffers belong to the caller.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/Log.hpp"

namespace engine {

// Find() makes the world when an application exists but has none yet, so even a plain query can be
// the call that constructs it. Null is left for the case of neither a world nor an application,
// and that is logged on each call, not once.
PhysicsWorld* Physics::World() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) Log::Error("Physics used without an application; nothing found.");
    return world;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->Raycast(origin, direction, maxDistance, mask, triggers) : std::nullopt;
}

// Without a world the span is left as it was, so only the returned count tells which elements are
// hits.
int Physics::RaycastInto(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->RaycastInto(origin, direction, results, maxDistance, mask, triggers) : 0;
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                        float maxDistance, LayerMask mask, QueryTriggers triggers) {
    // Cleared before the lookup: without a world the call returns 0, and hits from an earlier call
    // must not remain in a reused vector.
    results.clear();
    PhysicsWorld* world = World();
    return world ? world->RaycastAll(origin, direction, results, maxDistance, mask, triggers) : 0;
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, LayerMask mask,
                                              QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->SphereCast(origin, radius, direction, maxDistance, mask, triggers)
                 : std::nullopt;
}

int Physics::SphereCastInto(Vector3 origin, float radius, Vector3 direction,
                            std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                            QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->SphereCastInto(origin, radius, direction, results, maxDistance, mask,
                                         triggers)
                 : 0;
}

int Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                           std::vector<RaycastHit>& results, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    results.clear();
    PhysicsWorld* world = World();
    return world ? world->SphereCastAll(origin, radius, direction, results, maxDistance, mask,
                                        triggers)
                 : 0;
}

int Physics::OverlapSphereInto(Vector3 center, float radius, std::span<Collider*> results,
                               LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->OverlapSphereInto(center, radius, results, mask, triggers) : 0;
}

int Physics::OverlapBoxInto(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                            LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->OverlapBoxInto(center, halfExtents, results, mask, triggers) : 0;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                           LayerMask mask, QueryTriggers triggers) {
    results.clear();
    PhysicsWorld* world = World();
    return world ? world->OverlapSphere(center, radius, results, mask, triggers) : 0;
}

bool Physics::OverlapSphereAny(Vector3 center, float radius, LayerMask mask,
                               QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world && world->OverlapSphereAny(center, radius, mask, triggers);
}

Vector3 Physics::ClosestPoint(const Collider& collider, Vector3 point) {
    return collider.ClosestPoint(point);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = World()) world->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

// False without a world, which matches a fresh world, whose layer rows start with every bit set.
bool Physics::IsLayerCollisionIgnored(int layerA, int layerB) {
    PhysicsWorld* world = World();
    return world && world->IsLayerCollisionIgnored(layerA, layerB);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = World();
    // True is the value a new world starts with, so the answer is the same before and after one is
    // made.
    return world ? world->queriesHitTriggers() : true;
}

// Without a world the value is dropped, not saved for later: a world made afterwards starts at
// true.
void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = World()) world->SetQueriesHitTriggers(hit);
}

}  // namespace engine
