#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ChainFeeds.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/Shape.hpp"
#include "engine/physics/SpatialGrid.hpp"

namespace engine {

class PointJoint;

// Implemented by components that act at each physics step, before the bodies move; they
// enroll with PhysicsWorld::EnrollStep while enabled. `step` is the frame's scaled time (no
// call at time scale 0).
class PhysicsStepListener {
public:
    virtual void OnPhysicsStep(float step) = 0;

protected:
    ~PhysicsStepListener() = default;
};

// Whether a query sees trigger colliders: the world's default (queriesHitTriggers, on unless
// changed), never, or always.
enum class QueryTriggers : std::uint8_t { UseDefault, Ignore, Include };

// The application's physics: the colliders that count (active and enabled), the broad phase
// over them, the queries, and the contact step at FramePhase::Physics. Made on first use
// (PhysicsWorld::Find, Physics's functions, a collider being enabled).
//
// Query freshness. The narrow phase of every query reads each candidate's transform as it is
// now, so a collider moved since the last step is found where it is (and never where it was).
// Candidates are the colliders whose bounds at the step, padded by moveTolerance() (0.5 by
// default), meet the query: a collider none of whose points moved further than that since the
// step (a frame's walk, a small turn) is always found. The grid holds each collider with room to
// spare beyond that and is built again only when a collider's padded bounds leave its entry.
// Colliders enabled since the step are tested where they are, whatever they did since (spawned,
// then placed). A live collider teleported further than the tolerance is found at its new place
// from the next step, or at once after SyncTransforms().
//
// Contacts. At each step every pair of overlapping colliders (touching counts) where
//   - at least one side has an attached Rigidbody (its object's or a parent's, active and
//     enabled), and the two do not share the same one,
//   - the two layers collide (IgnoreLayerCollision),
//   - one side is a trigger (a trigger pair) or, for two solid colliders, at least one side's
//     body is not kinematic or asks for solid contacts (a collision pair; other kinematic
//     bodies against each other or against scenery report nothing),
//   - for two solid colliders, no joint holds their two bodies together,
// is in contact. Against the previous step a pair enters, stays or exits. Events of a step go
// exits first, then enters, then stays; within each, pairs go by the creation order of their
// older collider, then of the other; each pair tells its older collider's side first. A side's
// listeners are the ContactListener components on the collider's object and, when the
// attached body sits on another object, on that object; they hear while their object is
// active in the hierarchy (a disabled listener component still hears, so it can enable itself).
//
// Ending contacts. A collider disabled (or whose object is deactivated) leaves its pairs at
// once, and their exits are told at the next step to both sides (a side whose object is
// inactive hears nothing). A collider destroyed tells the exits of its pairs at once, during
// its destruction, to the surviving side only. Listeners may destroy, disable, enable or move
// colliders during any of these calls.
//
// Dynamics. A step of the frame's scaled time (none at time scale 0) runs, in order: the
// enrolled step listeners, by execution order then creation order; the dynamic bodies'
// forces, gravity and damping; the contacts (a dynamic body's solid contacts are solved:
// pushed apart along the normal, no velocity left into the surface, restitution and Coulomb
// friction at up to four points a pair, a kinematic body or scenery taking none of the push,
// two dynamic bodies sharing it by mass); the bodies moved by their velocities; the joints;
// then the contact events above. A body resting on another keeps its one contact. A world
// without dynamic bodies or joints pays nothing for any of this.
//
// Steps and queries allocate nothing once the buffers have grown to the game's size.
class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(FramePhase phase) override;

    // The current application's world (made if needed); null when no application exists.
    static PhysicsWorld* Find();

    // Side of the grid's columns (4 by default). Refused (logged) unless above 0.
    float cellSize() const { return _grid.cellSize(); }
    void SetCellSize(float size);
    // The broad phase as the last build left it (its plane, its cells).
    const SpatialGrid& broadPhase() const { return _grid; }
    float moveTolerance() const { return _margin; }
    // Refused (logged) when negative.
    void SetMoveTolerance(float distance);
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // Layers collide with every layer unless told otherwise; both orders change together.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    // (0, -9.81, 0) unless changed.
    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity) { _gravity = gravity; }
    // Solver passes over the contacts and joints each step (8 by default, at least 1).
    int solverIterations() const { return _iterations; }
    void SetSolverIterations(int iterations) { _iterations = iterations < 1 ? 1 : iterations; }
    int dynamicBodyCount() const;

    // Step listeners, while enabled: each enrolls once (a second enroll is ignored).
    void EnrollStep(Component& component, PhysicsStepListener& listener);
    void WithdrawStep(PhysicsStepListener& listener);

    // Brings the broad phase up to every transform now (the step does it anyway).
    void SyncTransforms();

    // First hit along the ray. Colliders the origin is strictly inside of are not hit. Ties go
    // to the older collider.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::Everything(),
                                      QueryTriggers triggers = QueryTriggers::UseDefault);
    // Every hit, nearest first (ties: older collider first). The span form keeps the nearest
    // results.size() and returns how many it wrote; the vector form replaces its contents.
    int RaycastInto(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                    float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                    QueryTriggers triggers = QueryTriggers::UseDefault);
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                   float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                   QueryTriggers triggers = QueryTriggers::UseDefault);

    // A sphere swept along the ray: distance is how far its center travelled, point the
    // contact on the collider, normal the collider's surface normal there. Colliders the sphere
    // already overlaps at the origin are not hit.
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                         float maxDistance = kInfinity,
                                         LayerMask mask = LayerMask::Everything(),
                                         QueryTriggers triggers = QueryTriggers::UseDefault);
    int SphereCastInto(Vector3 origin, float radius, Vector3 direction,
                       std::span<RaycastHit> results, float maxDistance = kInfinity,
                       LayerMask mask = LayerMask::Everything(),
                       QueryTriggers triggers = QueryTriggers::UseDefault);
    int SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                      std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggers triggers = QueryTriggers::UseDefault);

    // Colliders touching the sphere, in creation order; the span form keeps the first
    // results.size() of them and returns how many it wrote.
    int OverlapSphereInto(Vector3 center, float radius, std::span<Collider*> results,
                          LayerMask mask = LayerMask::Everything(),
                          QueryTriggers triggers = QueryTriggers::UseDefault);
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggers triggers = QueryTriggers::UseDefault);
    bool OverlapSphereAny(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                          QueryTriggers triggers = QueryTriggers::UseDefault);
    // Colliders touching the axis-aligned box, in creation order, as OverlapSphereInto.
    int OverlapBoxInto(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                       LayerMask mask = LayerMask::Everything(),
                       QueryTriggers triggers = QueryTriggers::UseDefault);

    // Colliders that count now.
    int colliderCount() const { return _liveCount; }
    // Pairs in contact after the last step.
    int contactPairCount() const { return static_cast<int>(_pairs.size()); }
    // Work the steps did so far: shapes made afresh from a changed transform or field (a
    // collider whose transforms were not set to other values is not re-shaped), and builds of
    // the broad phase (none while no collider came, went or changed its layer, and the few that
    // walked out of their entries wait outside the grid).
    std::int64_t shapesMade() const { return _shapesMade; }
    // Colliders looked at again by the steps: those whose transforms, settings or body changed
    // since, and those placed by a chain of transforms too deep to keep (a changed layer is read
    // apart from these).
    std::int64_t refreshes() const { return _refreshes; }
    std::int64_t gridBuilds() const { return _gridBuilds; }
    // Steps that ran the dynamics (none while no body is dynamic and no joint holds).
    std::int64_t dynamicsSteps() const { return _dynamicsSteps; }

    // Engine-internal: colliders and bodies report their enabling and destruction.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);
    void OnBodyChanged(Rigidbody& body);
    // The collider at `index` is looked at again at the next step, and by queries until then.
    void MarkStale(std::uint32_t index) {
        Proxy& p = _proxies[index];
        if (p.stale) return;
        p.stale = true;
        _stale.push_back(index);
    }
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(PointJoint& joint);
    void RemoveJoint(PointJoint& joint);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kCachedListeners = 4;
    static constexpr int kLocalListeners = 8;

    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    // The listeners found on a collider's object, kept while its component list is unchanged
    // (same length, same last component).
    struct ListenerCache {
        std::size_t componentCount = 0;
        std::uint64_t lastComponentId = 0;
        bool valid = false;
        bool overflow = false;
        std::uint8_t count = 0;
        ContactListener* items[kCachedListeners] = {};
    };

    // What the pair search and the query filters read for every candidate, packed apart from
    // the rest so a candidate costs one cache line.
    struct alignas(64) ProxyHot {
        Aabb tight;           // the shape's bounds at the last refresh
        bool finite = false;  // tight's, as the refresh found it
        Collider* collider = nullptr;
        std::uint64_t order = 0;
        const Rigidbody* body = nullptr;  // compared only
        std::uint8_t layer = 0;
        bool live = false;
        bool trigger = false;
        bool hasBody = false;
        bool dynamicBody = false;  // hears solid contacts
        bool simulated = false;    // moved by the solver
        bool placed = false;       // in the grid (or outside it) of the last build
    };

    // What a collider's shape was made from at the last refresh: its object's transform and
    // each parent's up to the root, each with its change count then, and its own fields. When
    // all of it is still the same, so is the shape.
    static constexpr int kSourceDepth = 4;
    struct ShapeSource {
        std::uint8_t depth = 0;  // levels kept; 0 when not kept (a deeper hierarchy)
        Collider::ShapeParams params;
        struct Level {
            const Transform* transform = nullptr;
            std::uint32_t changes = 0;
        } chain[kSourceDepth];
    };

    struct Proxy {
        Collider* collider = nullptr;
        ShapeSource source;
        WorldShape shape;  // at the last refresh
        Ref<Rigidbody> body;
        std::uint32_t nextFree = kNone;
        std::int32_t pairCount = 0;
        bool recent = false;
        // Something it is made from may have changed since its last refresh (it is in _stale).
        bool stale = false;
        bool warnedInvalid = false;
        ListenerCache listeners;
    };

    struct Pair {
        std::uint32_t a = 0;  // the older collider
        std::uint32_t b = 0;
        std::uint64_t orderA = 0;
        std::uint64_t orderB = 0;
        bool trigger = false;
        ShapeContact contact;  // normal from b towards a
        // As when the pair began, so the objects told of the enter are told of the exit.
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
    };

    struct ContactEvent {
        Phase phase = Phase::Enter;
        bool trigger = false;
        std::uint64_t orderA = 0;
        std::uint64_t orderB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        ShapeContact contact;
    };

    // A dynamic body as the solver sees it during one step.
    struct BodyState {
        Rigidbody* body = nullptr;
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
        Vector3 angular;
        float inverseMass = 0.0f;
        float volume = 0.0f;  // of its solid colliders
        // World-space inverse inertia, row by row.
        Vector3 inverseInertia[3];
    };
    struct ContactPoint {
        Vector3 rA;  // from body a's centre
        Vector3 rB;
        float penetration = 0.0f;
        float normalMass = 0.0f;
        float tangentMass[2] = {};
        float bounce = 0.0f;  // target separating speed
        float normalImpulse = 0.0f;
        float tangentImpulse[2] = {};
    };
    struct Manifold {
        std::int32_t a = -1;  // body state indices; -1 for a kinematic body or scenery
        std::int32_t b = -1;
        Vector3 normal;  // from b towards a
        Vector3 tangent[2];
        float staticFriction = 0.0f;
        float dynamicFriction = 0.0f;
        int count = 0;
        ContactPoint points[4];
    };
    struct JointState {
        PointJoint* joint = nullptr;
        std::int32_t a = -1;
        std::int32_t b = -1;
        Vector3 rA;
        Vector3 rB;
        Vector3 fixedB;  // world point when b is kinematic or the world
        Vector3 accumulated;
    };
    struct StepEntry {
        int order = 0;
        std::uint64_t sequence = 0;
        PhysicsStepListener* listener = nullptr;
    };

    void RunStepListeners(float step);
    bool HasDynamics() const;
    void IntegrateForces(float step);
    void BuildManifolds(float step);
    void SolveContacts();
    void IntegratePositions(float step);
    void CorrectPositions();
    void PrepareJoints(float step);
    void SolveJoints();
    void ProjectJoints();
    void WriteBodies();
    std::int32_t StateOf(const Rigidbody* body) const;
    bool Joined(const Rigidbody* a, const Rigidbody* b) const;

    struct OrderedCollider {
        std::uint64_t order;
        Collider* collider;
    };
    struct OrderedHit {
        std::uint64_t order;
        RaycastHit hit;
    };

    static bool PairBefore(const Pair& x, const Pair& y);
    static bool EventBefore(const ContactEvent& x, const ContactEvent& y);

    bool HitsTriggers(QueryTriggers triggers) const;
    // No object's layer changed since the last sync: the entries' layers are the objects'.
    bool LayersCurrent() const;
    // The collider at `index` when this query has not looked at it yet, it is live, and the
    // query's trigger rule and layer mask take it; else null. Marks it looked at.
    Collider* Candidate(std::uint32_t index, std::uint32_t stamp, bool hitTriggers, LayerMask mask);
    // A fresh mark for the candidates one query (or one body's pair search) has looked at.
    std::uint32_t NextStamp() {
        if (++_stamp == 0) {
            std::fill(_stamps.begin(), _stamps.end(), 0u);
            _stamp = 1;
        }
        return _stamp;
    }
    // readLayer: the object's layer may differ from the one kept.
    void Refresh(std::uint32_t index, bool readLayer = true);
    // Whether the collider's shape is made from what it was made from at the last refresh.
    bool SourceUnchanged(const Proxy& proxy) const;
    // Keeps what the shape was made from, and links the chain's levels to their transforms.
    void KeepSource(std::uint32_t index);
    void DropSource(std::uint32_t index);
    // Marks stale the colliders fed by the watched transforms that changed since the last take
    // (a parent set or dropped changes the child, so each chain's change shows on its levels).
    void TakeChangedTransforms();
    // The collider's shape now: the refreshed one when nothing it is made from changed since
    // (not stale, or its source the same), else made afresh into `scratch`. After
    // TakeChangedTransforms().
    const WorldShape& ShapeNow(std::uint32_t index, WorldShape& scratch) const;
    void RefreshAll();
    void ChoosePlane();
    void Rebuild();

    // The grid's entries of `layers` (bits) along the cast, and every large collider.
    template <class F>
    void VisitAlongCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                        const float* stopBeyond, std::uint32_t layers, F&& visit);
    // Every entry of the last build: the grid's, then those kept outside it.
    template <class F>
    void VisitAll(F&& visit) {
        for (const GridEntry& e : _grid.entries()) visit(e);
        for (const GridEntry& e : _outside) visit(e);
    }
    // The collider's bounds at the step, padded by the move tolerance: what a query's candidate
    // must meet (the grid's entries, roomier, only narrow the search).
    Aabb StepBounds(std::uint32_t index) const { return _hot[index].tight.Expanded(_margin); }
    // The collider's padded bounds left its entry: it takes a new one outside the grid, or the
    // grid is built again.
    void LeaveEntry(std::uint32_t index);

    int CollectOverlaps(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers);
    int CollectBoxOverlaps(Vector3 center, Vector3 halfExtents, LayerMask mask,
                           QueryTriggers triggers);
    int CollectCastHits(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                        LayerMask mask, QueryTriggers triggers, bool firstOnly);
    int CopyHits(std::span<RaycastHit> results);
    // The oldest of the `count` overlaps collected, as many as `results` holds, oldest first.
    int CopyOldestOverlaps(int count, std::span<Collider*> results);

    void FindPairs();
    void BuildEvents();
    void MakeEvent(ContactEvent& event, Phase phase, const Pair& pair);
    void Deliver(const ContactEvent& event, bool toA, bool toB);
    void DeliverSide(Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                     const ContactEvent& event, float normalSign);
    void TellObject(SceneObject& object, const ListenerCache* cache, Collider& other,
                    const Collision& collision, const ContactEvent& event);
    const ListenerCache* CacheFor(Collider& collider);

    SpatialGrid _grid;
    float _margin = 0.5f;
    bool _queriesHitTriggers = true;
    std::array<std::uint32_t, 32> _layerCollides;

    std::vector<Proxy> _proxies;
    std::vector<ProxyHot> _hot;  // same indices as _proxies
    // Which query last looked at each collider; dense, so turning away repeats stays in cache.
    std::vector<std::uint32_t> _stamps;
    std::uint32_t _freeProxy = kNone;
    int _liveCount = 0;
    // Entries every query and pair search reads besides the grid's columns: colliders too large
    // for the columns, and colliders whose padded bounds left their grid entry since the build
    // (each with a new entry; the old one stays in the grid until the next build).
    std::vector<GridEntry> _outside;
    int _leftEntries = 0;  // of _outside's entries
    // Each collider's entry in the last build, or the newer one it took outside the grid.
    std::vector<Aabb> _entryBounds;  // same indices as _proxies
    std::vector<std::uint32_t> _recent;
    Aabb _worldBounds;
    bool _hasWorldBounds = false;
    // A collider came or went, or some bounds or layer changed, since the last build.
    bool _gridDirty = true;
    // SceneObject::layerChanges() when every entry's layer was last made current: while it
    // stays the same, the entries' layers are the objects' own and turn candidates away.
    std::uint64_t _layersAtSync = ~std::uint64_t{0};
    // The kept chains' levels by transform, and the colliders to look at again at the next step.
    ChainFeeds _feeds;
    std::vector<std::uint32_t> _stale;
    std::int64_t _shapesMade = 0;
    std::int64_t _refreshes = 0;
    std::int64_t _gridBuilds = 0;
    std::int64_t _dynamicsSteps = 0;
    std::uint32_t _stamp = 0;

    std::vector<Pair> _pairs;
    std::vector<Pair> _newPairs;
    std::vector<ContactEvent> _pendingExits;
    std::vector<ContactEvent> _exits;
    std::vector<ContactEvent> _enters;
    std::vector<ContactEvent> _stays;
    std::vector<ContactEvent> _dyingExits;
    bool _flushing = false;

    // A query's shape made afresh for a candidate that changed since the step, one at a time
    // (kept here so a query does not clear one of its own each time).
    WorldShape _queryShape;
    std::vector<OrderedCollider> _overlapScratch;
    std::vector<OrderedHit> _hitScratch;
    std::vector<ContactListener*> _listenerScratch;
    std::vector<Collider*> _colliderScratch;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    int _iterations = 8;
    float _step = 0.0f;
    std::vector<Rigidbody*> _bodies;  // enabled bodies, kinematic or not
    std::vector<PointJoint*> _joints;
    std::vector<BodyState> _states;
    std::vector<Manifold> _manifolds;
    std::vector<JointState> _jointStates;
    std::vector<StepEntry> _stepListeners;
    bool _stepListenersDirty = false;
    bool _steppingListeners = false;

    static inline PhysicsWorld* _current = nullptr;
};

}  // namespace engine
