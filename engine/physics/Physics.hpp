/*
 * Gives callers physics queries and settings without their holding a PhysicsWorld. The class has
 * no data: the default arguments make a short call search all layers at unlimited distance under
 * the world's trigger rule, and the world that World() returns does the work. Span forms write
 * into storage the caller sized, while vector forms replace the contents of a vector the caller
 * can reuse.
 */
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// The current application's physics world, as static calls (see PhysicsWorld for the rules:
// query freshness, triggers, contact order). Without an application a call logs and finds
// nothing.
class Physics {
public:
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = kInfinity,
                                             LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::UseDefault);
    // With hits at 2, 5 and 9 and a span of two, 2 and 5 are written and 2 is returned, so a full
    // span may mean further hits were left out.
    static int RaycastInto(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                           float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                           QueryTriggers triggers = QueryTriggers::UseDefault);
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                          float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                          QueryTriggers triggers = QueryTriggers::UseDefault);

    // The hit's distance is the center's travel: radius 0.5 sent straight at a flat wall 10 away
    // gives 9.5, not 10.
    static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                float maxDistance = kInfinity,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::UseDefault);
    static int SphereCastInto(Vector3 origin, float radius, Vector3 direction,
                              std::span<RaycastHit> results, float maxDistance = kInfinity,
                              LayerMask mask = LayerMask::Everything(),
                              QueryTriggers triggers = QueryTriggers::UseDefault);
    static int SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                             std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                             LayerMask mask = LayerMask::Everything(),
                             QueryTriggers triggers = QueryTriggers::UseDefault);

    // Results are kept by creation order, not nearness, so a span that is too small may leave out
    // the closest collider.
    static int OverlapSphereInto(Vector3 center, float radius, std::span<Collider*> results,
                                 LayerMask mask = LayerMask::Everything(),
                                 QueryTriggers triggers = QueryTriggers::UseDefault);
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                             LayerMask mask = LayerMask::Everything(),
                             QueryTriggers triggers = QueryTriggers::UseDefault);
    static bool OverlapSphereAny(Vector3 center, float radius,
                                 LayerMask mask = LayerMask::Everything(),
                                 QueryTriggers triggers = QueryTriggers::UseDefault);

    // halfExtents run from the center to the faces: (1, 2, 3) covers a box 2 by 4 by 6.
    static int OverlapBoxInto(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                              LayerMask mask = LayerMask::Everything(),
                              QueryTriggers triggers = QueryTriggers::UseDefault);

    // The point itself when inside the collider, else the nearest point of its surface.
    static Vector3 ClosestPoint(const Collider& collider, Vector3 point);

    // Needed after a teleport beyond the move tolerance when a query before the next step must
    // find the collider at its new place.
    static void SyncTransforms();
    // Calling with (3, 5) clears bit 5 of row 3 and bit 3 of row 5; passing false for ignore sets
    // them again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool IsLayerCollisionIgnored(int layerA, int layerB);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

private:
    static PhysicsWorld* World();
};

}  // namespace engine
