// The queries: sphere overlaps, ray and sphere casts, over the grid and the colliders enabled
// since its last build, with each candidate tested at its shape as it is now.

#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace {

// Answers each query in two passes: the recently enabled colliders are tested directly, then grid
// and outside entries are narrowed by layer and box before the exact shape test. Both passes go
// through Candidate, whose stamps let a collider through once per query. The collecting methods
// leave their finds unsorted in _overlapScratch or _hitScratch, and the public methods sort and
// copy them out. These lists, the stamps and _queryShape belong to the world, so one query has to
// finish, and its result be copied, before the next begins on the same world.
bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Get(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// A ray (unit direction) from 0 to some length, set up once per query for many box tests.
struct RayBoxTest {
    // The divisions are done here once, so that each box test needs just subtractions and
    // multiplications.
    RayBoxTest(Vector3 origin, Vector3 direction) : o(origin) {
        for (int i = 0; i < 3; ++i) {
            const float d = Get(direction, i);
            // An axis the ray hardly moves along gets no reciprocal: it would be huge or infinite,
            // and an origin exactly on a face would then give 0 times infinity, which is NaN.
            // Range compares the origin with the box on such an axis instead.
            parallel[i] = std::fabs(d) < 1e-12f;
            inverse[i] = parallel[i] ? 0.0f : 1.0f / d;
        }
    }

    // The part [t0, t1] of the ray between 0 and length that lies in the box.
    bool Range(const Aabb& box, float length, float& t0, float& t1) const {
        // Starting from [0, length] keeps boxes behind the origin or past the end from counting.
        // From x = 0 along +x with length 4, a box from x = 2 to 5 gives ta = 2 and tb = 5, so the
        // range is [2, 4].
        float lo = 0.0f;
        float hi = length;
        for (int i = 0; i < 3; ++i) {
            const float oi = Get(o, i);
            const float min = Get(box.min, i);
            const float max = Get(box.max, i);
            if (parallel[i]) {
                if (oi < min || oi > max) return false;
                continue;
            }
            float ta = (min - oi) * inverse[i];
            float tb = (max - oi) * inverse[i];
            // Against an axis the ray enters by the max face. From x = 10 along -x, a box from 2
            // to 5 gives ta = 8 and tb = 5, swapped to enter at 5 and leave at 8.
            if (ta > tb) std::swap(ta, tb);
            lo = std::max(lo, ta);
            hi = std::min(hi, tb);
            // Strictly greater, so a ray that only touches an edge or a face still counts.
            if (lo > hi) return false;
        }
        t0 = lo;
        t1 = hi;
        return true;
    }

    // Does the ray meet the box grown by `grow` on every side?
    bool Hits(const Aabb& box, float grow, float length) const {
        float t0 = 0.0f;
        float t1 = 0.0f;
        // Growing the box keeps its corners square, so a sphere passing just off a corner may be
        // let through. That errs on the side of keeping a candidate; the shape's own cast decides.
        return Range(box.Expanded(grow), length, t0, t1);
    }

    Vector3 o;
    // Holds 0 on a parallel axis, where Range does not read it.
    float inverse[3];
    bool parallel[3];
};

// Nearest first, and at equal distances the lower order first. Without the second rule, hits at
// the same distance would come out in whatever order the grid was walked.
bool HitBefore(const auto& x, const auto& y) {
    if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
    return x.order < y.order;
}

}  // namespace

// Decides whether the collider in a slot may be tested in this query, and returns null if not. It
// marks the slot as seen, so a second call with the same stamp gets null even if the first one
// found the collider suitable.
Collider* PhysicsWorld::Candidate(std::uint32_t index, std::uint32_t stamp, bool hitTriggers,
                                  LayerMask mask) {
    if (_stamps[index] == stamp) return nullptr;
    // Marked before the other checks, so a collider turned down by its layer or as a trigger is
    // not looked at again from the next column it lies in.
    _stamps[index] = stamp;
    const ProxyHot& h = _hot[index];
    // Grid entries outlive an unregistered collider until the next build, and its collider pointer
    // is null by then.
    if (!h.live) return nullptr;
    Collider& collider = *h.collider;
    // Read from the collider rather than from the kept h.trigger, which is only as new as the last
    // Refresh.
    if (!hitTriggers && collider.isTrigger) return nullptr;
    // While no object's layer changed since the sync, the kept layer is the object's: the
    // collider's object is not read.
    const int layer = LayersCurrent() ? h.layer : collider.sceneObject().layer();
    if (!mask.Contains(layer)) return nullptr;
    return &collider;
}

// Compares a count shared by all scene objects with the one kept by SyncTransforms. One change of
// layer anywhere makes this false for the whole world until the next sync, and queries then read
// layers from the objects.
bool PhysicsWorld::LayersCurrent() const {
    return SceneObject::layerChanges() == _layersAtSync;
}

// An explicit Ignore or Include wins; anything else follows the world's own setting.
bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore) return false;
    if (triggers == QueryTriggers::Include) return true;
    return _queriesHitTriggers;
}

const WorldShape& PhysicsWorld::ShapeNow(std::uint32_t index, WorldShape& scratch) const {
    const Proxy& p = _proxies[index];
    // The flag is checked first because it is cheap; SourceUnchanged walks the parent chain. A
    // collider whose chain is too deep to keep has depth 0, fails that check and has its shape
    // made again.
    if (!p.stale || SourceUnchanged(p)) return p.shape;
    // The fresh shape is not stored in the proxy, which stays stale until the next sync. The
    // reference returned here holds only until the same scratch is filled again.
    scratch = p.collider->worldShape();
    return scratch;
}

// Calls visit for the entries a cast might touch, walking the columns roughly from near to far. An
// entry may come more than once, and not every one is of a wanted layer, so visit has to filter
// for itself. The direction must have unit length.
template <class F>
void PhysicsWorld::VisitAlongCast(Vector3 origin, Vector3 direction, float radius,
                                  float maxDistance, const float* stopBeyond, std::uint32_t layers,
                                  F&& visit) {
    // Read before the world bounds are looked at: a collider that left its entry since the build
    // may lie beyond them, as LeaveEntry does not grow them.
    for (const GridEntry& e : _outside) visit(e);
    if (!_hasWorldBounds) return;
    float t0 = 0.0f;
    float t1 = 0.0f;
    // Clipping to the built world also turns an endless maxDistance into a finite stretch to walk.
    if (!RayBoxTest(origin, direction).Range(_worldBounds.Expanded(radius), maxDistance, t0, t1))
        return;
    const float cell = _grid.cellSize();
    const float da = _grid.First(direction);
    const float db = _grid.Second(direction);
    const float horizontal = std::sqrt(da * da + db * db);
    // An estimate of the columns to be read, with 2 added each way for partly covered ones. With a
    // cell of 4, a radius of 0.5 and a level ray of 40, it is 12 along by 2.25 across, or 27.
    const double along = static_cast<double>(t1 - t0) * horizontal / cell + 2.0;
    const double across = 2.0 * radius / cell + 2.0;
    // Past twice the number of colliders (counted as 16 at least), reading the flat list of
    // entries once is less work than walking columns. With 10 colliders the limit is 32, so the 27
    // above would still walk.
    if (along * across > 2.0 * std::max(_liveCount, 16)) {
        for (const GridEntry& e : _grid.entries()) visit(e);
        return;
    }
    // Stretches of the ray that cross one column's width each; a stretch's columns (grown by the
    // radius) hold everything the cast can touch along it. Columns the previous stretch already
    // went through are skipped: along a straight ray they can only repeat from one stretch to the
    // next.
    const float stretch = horizontal > 1e-6f ? cell / horizontal : 0.0f;
    const Vector3 grow{radius, radius, radius};
    // Must contain no column at first, or the first stretch would skip columns nobody has read.
    CellRect previous;
    for (int k = 0;; ++k) {
        // Multiplied out from k instead of added up, so rounding does not build up over a long
        // ray.
        const float ts = t0 + stretch * static_cast<float>(k);
        if (ts > t1) break;
        // Read anew for each stretch, since visit may have brought the value down. With stretches
        // of 4 from 0 and a hit at 7, those starting at 0 and 4 are walked and the one at 8 is
        // not. An equal start is still walked, because a tie there may win by order.
        if (stopBeyond && ts > *stopBeyond) break;
        const float te = stretch > 0.0f ? std::min(ts + stretch, t1) : t1;
        const Vector3 pa = origin + direction * ts;
        const Vector3 pb = origin + direction * te;
        const CellRect rect =
            _grid.RectOf({Vector3::Min(pa, pb) - grow, Vector3::Max(pa, pb) + grow});
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
            for (std::int32_t z = rect.z0; z <= rect.z1; ++z)
                if (!previous.Contains(x, z)) _grid.VisitCell(x, z, layers, visit);
        previous = rect;
        // Also what ends the loop for a ray along the columns: its stretch is 0, so ts would stay
        // at t0 for good.
        if (te >= t1) break;
    }
}

// Leaves every collider that touches the sphere in _overlapScratch, in no set order, and returns
// how many. A radius of 0 asks about a single point.
int PhysicsWorld::CollectOverlaps(Vector3 center, float radius, LayerMask mask,
                                  QueryTriggers triggers) {
    // Emptied before the input is checked, so that a refused query leaves nothing for callers that
    // read the list and not the count.
    _overlapScratch.clear();
    // A candidate's kept shape is used unless it is stale.
    TakeChangedTransforms();
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning("Sphere overlap needs a finite center and a radius of 0 or more; none found.");
        return 0;
    }
    const bool hitTriggers = HitsTriggers(triggers);
    const Vector3 reach{radius, radius, radius};
    const Aabb region{center - reach, center + reach};
    const std::uint32_t stamp = NextStamp();
    WorldShape& scratch = _queryShape;
    const auto test = [&](std::uint32_t index) {
        Collider* collider = Candidate(index, stamp, hitTriggers, mask);
        if (!collider) return;
        if (!geometry::OverlapsSphere(ShapeNow(index, scratch), center, radius)) return;
        _overlapScratch.push_back({_hot[index].order, collider});
    };
    // Colliders enabled since the build are looked at where they are now, wherever that is.
    for (const std::uint32_t i : _recent) test(i);
    const float radiusSqr = radius * radius;
    const bool layersCurrent = LayersCurrent();
    // Entries made before some object's layer changed sit under their old layer: all are read.
    const std::uint32_t layers = layersCurrent ? mask.value : ~0u;
    // The sphere against a box, not the sphere's box: corners turn away.
    const auto reaches = [&](const Aabb& box) {
        // The box's point nearest to the center, found by clamping. For a center at 0, a radius of
        // 1 and a box starting at (0.8, 0.8, 0), the squared distance is 1.28, so it is turned
        // away though it overlaps the sphere's box.
        const Vector3 nearest = Vector3::Min(Vector3::Max(center, box.min), box.max);
        return (nearest - center).SqrMagnitude() <= radiusSqr;
    };
    const auto visit = [&](const GridEntry& e) {
        if (layersCurrent && !mask.Contains(e.layer)) return;
        // The entry's own bounds come first, as they are already at hand. A collider that left its
        // entry has an old one in the grid and a new one outside; turning the old one away here
        // leaves the stamp unset, so the new one can still be tested.
        if (reaches(e.bounds) && reaches(StepBounds(e.id))) test(e.id);
    };
    const CellRect rect = _grid.RectOf(region);
    // A sphere covering more columns than there are colliders reads all entries instead: 20 by 20
    // columns with 50 colliders would mean 400 columns for 50 candidates.
    if (rect.CellCount() > std::max<std::int64_t>(_liveCount, 16)) {
        VisitAll(visit);
    } else {
        // Only columns the sphere reaches: whatever touches the sphere sits in one of those.
        // A hair of slack keeps rounding at a column's edge from dropping one.
        const float cell = _grid.cellSize();
        const float reachSqr = (radius + cell * 1e-4f) * (radius + cell * 1e-4f);
        const float ca = _grid.First(center);
        const float cb = _grid.Second(center);
        // The columns a row reaches are side by side (nearest to the center's own), so each
        // row is read as one run.
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x) {
            // Distance from the center to the column's span along the first axis, 0 inside it.
            // With a cell of 4 and ca = 5, column 1 (4 to 8) gives 0, column 0 gives 1 and column
            // 3 (12 to 16) gives 7.
            const float dx = std::max(
                {static_cast<float>(x) * cell - ca, 0.0f, ca - static_cast<float>(x + 1) * cell});
            // Starts as an empty run, first past last, so a row whose columns are all too far is
            // not visited.
            std::int32_t first = rect.z1 + 1;
            std::int32_t last = rect.z0 - 1;
            for (std::int32_t z = rect.z0; z <= rect.z1; ++z) {
                const float dz = std::max({static_cast<float>(z) * cell - cb, 0.0f,
                                           cb - static_cast<float>(z + 1) * cell});
                if (dx * dx + dz * dz > reachSqr) continue;
                first = std::min(first, z);
                last = z;
            }
            if (first <= last) _grid.VisitRow(x, first, last, layers, visit);
        }
        // These entries are in no column, so the rows above cannot find them.
        for (const GridEntry& e : _outside) visit(e);
    }
    return static_cast<int>(_overlapScratch.size());
}

// Returns how many were written, not how many were found: when results is too small, those with
// the lowest order are kept and the rest dropped without notice.
int PhysicsWorld::OverlapSphereInto(Vector3 center, float radius, std::span<Collider*> results,
                                    LayerMask mask, QueryTriggers triggers) {
    return CopyOldestOverlaps(CollectOverlaps(center, radius, mask, triggers), results);
}

// Works on what the last collecting call left in _overlapScratch, and count must be that list's
// size. Elements of results past the returned number are not touched.
int PhysicsWorld::CopyOldestOverlaps(int count, std::span<Collider*> results) {
    const int n = std::min(count, static_cast<int>(results.size()));
    if (n <= 0) return 0;
    const auto older = [](const OrderedCollider& x, const OrderedCollider& y) {
        return x.order < y.order;
    };
    // With 10 found and room for 4, only the first 4 places need sorting.
    if (n < count)
        std::partial_sort(_overlapScratch.begin(), _overlapScratch.begin() + n,
                          _overlapScratch.end(), older);
    else
        std::sort(_overlapScratch.begin(), _overlapScratch.end(), older);
    for (int i = 0; i < n; ++i)
        results[static_cast<std::size_t>(i)] =
            _overlapScratch[static_cast<std::size_t>(i)].collider;
    return n;
}

// Not on a hot path: every entry's box is tested, then the shapes whose boxes touch.
int PhysicsWorld::CollectBoxOverlaps(Vector3 center, Vector3 halfExtents, LayerMask mask,
                                     QueryTriggers triggers) {
    _overlapScratch.clear();
    // A candidate's kept shape is used unless it is stale.
    TakeChangedTransforms();
    if (!IsFinite(center) || !IsFinite(halfExtents) || !(halfExtents.x >= 0.0f) ||
        !(halfExtents.y >= 0.0f) || !(halfExtents.z >= 0.0f)) {
        Log::Warning(
            "Box overlap needs a finite center and half extents of 0 or more; none found.");
        return 0;
    }
    const bool hitTriggers = HitsTriggers(triggers);
    const Aabb region{center - halfExtents, center + halfExtents};
    // The query box has no rotation, so region is exactly the same box and can serve as the quick
    // test before the shapes.
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const WorldShape box = WorldShape::Box(center, axes, halfExtents);
    const std::uint32_t stamp = NextStamp();
    WorldShape& scratch = _queryShape;
    const auto test = [&](std::uint32_t index) {
        Collider* collider = Candidate(index, stamp, hitTriggers, mask);
        if (!collider) return;
        if (!geometry::Overlap(ShapeNow(index, scratch), box, nullptr)) return;
        _overlapScratch.push_back({_hot[index].order, collider});
    };
    // These come before the grid so that their stamps are set. A new collider may have taken over
    // the slot of one that left, and the old entry's bounds say nothing about where it is.
    for (const std::uint32_t i : _recent) test(i);
    const bool layersCurrent = LayersCurrent();
    VisitAll([&](const GridEntry& e) {
        if (layersCurrent && !mask.Contains(e.layer)) return;
        if (e.bounds.Overlaps(region) && StepBounds(e.id).Overlaps(region)) test(e.id);
    });
    return static_cast<int>(_overlapScratch.size());
}

int PhysicsWorld::OverlapBoxInto(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                 LayerMask mask, QueryTriggers triggers) {
    return CopyOldestOverlaps(CollectBoxOverlaps(center, halfExtents, mask, triggers), results);
}

// Unlike the span version it returns everything found, and a refused query leaves results empty.
int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                LayerMask mask, QueryTriggers triggers) {
    results.clear();
    CollectOverlaps(center, radius, mask, triggers);
    std::sort(_overlapScratch.begin(), _overlapScratch.end(),
              [](const OrderedCollider& x, const OrderedCollider& y) { return x.order < y.order; });
    for (const OrderedCollider& found : _overlapScratch) results.push_back(found.collider);
    return static_cast<int>(results.size());
}

// Gathers all overlaps just to compare the count with 0; it does not stop at the first, but it
// saves the sorting.
bool PhysicsWorld::OverlapSphereAny(Vector3 center, float radius, LayerMask mask,
                                    QueryTriggers triggers) {
    return CollectOverlaps(center, radius, mask, triggers) > 0;
}

// Leaves hits in _hitScratch: at most the nearest one with firstOnly, otherwise all of them
// unsorted, for CopyHits to order. Distances are measured along the normalized direction, so the
// length of the one passed in does not matter.
int PhysicsWorld::CollectCastHits(Vector3 origin, float radius, Vector3 direction,
                                  float maxDistance, LayerMask mask, QueryTriggers triggers,
                                  bool firstOnly) {
    _hitScratch.clear();
    // A candidate's kept shape is used unless it is stale.
    TakeChangedTransforms();
    const Vector3 unit = direction.Normalized();
    // An infinite maxDistance passes, while NaN fails the negated comparison.
    if (!IsFinite(origin) || unit == Vector3::zero() || !(maxDistance >= 0.0f) ||
        !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning(
            "A cast needs a finite origin, a non-zero direction, a distance and a radius of 0 or "
            "more; nothing hit.");
        return 0;
    }
    const bool hitTriggers = HitsTriggers(triggers);
    const std::uint32_t stamp = NextStamp();
    float best = maxDistance;  // shrinks as the first hit gets nearer
    bool haveBest = false;
    std::uint64_t bestOrder = 0;
    RaycastHit bestHit;
    WorldShape& scratch = _queryShape;
    const auto test = [&](std::uint32_t index) {
        Collider* found = Candidate(index, stamp, hitTriggers, mask);
        if (!found) return;
        Collider& collider = *found;
        const ProxyHot& h = _hot[index];
        const float reach = firstOnly ? best : maxDistance;
        ShapeHit shapeHit;
        if (!geometry::Cast(ShapeNow(index, scratch), origin, unit, radius, reach, shapeHit))
            return;
        if (!firstOnly) {
            _hitScratch.push_back(
                {h.order, {&collider, shapeHit.point, shapeHit.normal, shapeHit.distance}});
            return;
        }
        // A tie goes to the lower order, matching HitBefore. With a hit at 5 of order 12 kept,
        // another at 5 replaces it if its order is 7 but not if it is 20.
        if (haveBest && (shapeHit.distance > bestHit.distance ||
                         (shapeHit.distance == bestHit.distance && h.order > bestOrder)))
            return;
        haveBest = true;
        bestOrder = h.order;
        bestHit = {&collider, shapeHit.point, shapeHit.normal, shapeHit.distance};
        // Shortens the rest of the query: later box tests and casts reach only this far, and
        // VisitAlongCast sees it through the pointer it was given.
        best = shapeHit.distance;
    };
    // Tested first for their stamps, as in the overlaps; a hit here also shortens the walk that
    // follows.
    for (const std::uint32_t i : _recent) test(i);
    const RayBoxTest ray(origin, unit);
    const bool layersCurrent = LayersCurrent();
    VisitAlongCast(
        origin, unit, radius, maxDistance, firstOnly ? &best : nullptr,
        layersCurrent ? mask.value : ~0u, [&](const GridEntry& e) {
            // Needed although the layers are passed along too: the outside entries and the flat
            // list reach this point unfiltered.
            if (layersCurrent && !mask.Contains(e.layer)) return;
            // The entry's bounds turn most candidates away before their stamp is
            // even read.
            const float reach = firstOnly ? best : maxDistance;
            if (ray.Hits(e.bounds, radius, reach) && ray.Hits(StepBounds(e.id), radius, reach))
                test(e.id);
        });
    if (haveBest) _hitScratch.push_back({bestOrder, bestHit});
    return static_cast<int>(_hitScratch.size());
}

// Sorts the hits of the last cast and copies as many of the nearest as fit, returning that number.
int PhysicsWorld::CopyHits(std::span<RaycastHit> results) {
    const int count = static_cast<int>(_hitScratch.size());
    const int n = std::min(count, static_cast<int>(results.size()));
    if (n <= 0) return 0;
    const auto nearer = [](const OrderedHit& x, const OrderedHit& y) { return HitBefore(x, y); };
    if (n < count)
        std::partial_sort(_hitScratch.begin(), _hitScratch.begin() + n, _hitScratch.end(), nearer);
    else
        std::sort(_hitScratch.begin(), _hitScratch.end(), nearer);
    for (int i = 0; i < n; ++i)
        results[static_cast<std::size_t>(i)] = _hitScratch[static_cast<std::size_t>(i)].hit;
    return n;
}

// A sphere cast of radius 0 that keeps only the nearest hit. Refused input gives no value, just
// like a miss.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    if (CollectCastHits(origin, 0.0f, direction, maxDistance, mask, triggers, true) == 0)
        return std::nullopt;
    return _hitScratch[0].hit;
}

int PhysicsWorld::RaycastInto(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                              float maxDistance, LayerMask mask, QueryTriggers triggers) {
    CollectCastHits(origin, 0.0f, direction, maxDistance, mask, triggers, false);
    return CopyHits(results);
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                             float maxDistance, LayerMask mask, QueryTriggers triggers) {
    results.clear();
    const int count = CollectCastHits(origin, 0.0f, direction, maxDistance, mask, triggers, false);
    // Sized to the full count first, since CopyHits writes only into the room it is given.
    results.resize(static_cast<std::size_t>(count));
    return CopyHits(results);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, LayerMask mask,
                                                   QueryTriggers triggers) {
    if (CollectCastHits(origin, radius, direction, maxDistance, mask, triggers, true) == 0)
        return std::nullopt;
    return _hitScratch[0].hit;
}

// The cast still gathers every hit; a small results only limits how many of the nearest are
// copied.
int PhysicsWorld::SphereCastInto(Vector3 origin, float radius, Vector3 direction,
                                 std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                                 QueryTriggers triggers) {
    CollectCastHits(origin, radius, direction, maxDistance, mask, triggers, false);
    return CopyHits(results);
}

int PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                std::vector<RaycastHit>& results, float maxDistance, LayerMask mask,
                                QueryTriggers triggers) {
    results.clear();
    const int count =
        CollectCastHits(origin, radius, direction, maxDistance, mask, triggers, false);
    results.resize(static_cast<std::size_t>(count));
    return CopyHits(results);
}

}  // namespace engine
