#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace {

// A collider whose padded bounds cross more columns than this is kept in a short list that
// every query checks, so a ground plane or a long wall does not fill hundreds of columns.
constexpr std::int64_t kMaxColumnsPerCollider = 64;

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Get(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// The part [t0, t1] of the ray (unit direction) between 0 and maxDistance that lies in the box.
bool SegmentRange(Vector3 origin, Vector3 direction, float maxDistance, const Aabb& box, float& t0,
                  float& t1) {
    float lo = 0.0f;
    float hi = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float o = Get(origin, i);
        const float d = Get(direction, i);
        const float min = Get(box.min, i);
        const float max = Get(box.max, i);
        if (std::fabs(d) < 1e-12f) {
            if (o < min || o > max) return false;
            continue;
        }
        const float inverse = 1.0f / d;
        float ta = (min - o) * inverse;
        float tb = (max - o) * inverse;
        if (ta > tb) std::swap(ta, tb);
        lo = std::max(lo, ta);
        hi = std::min(hi, tb);
        if (lo > hi) return false;
    }
    t0 = lo;
    t1 = hi;
    return true;
}

bool HitBefore(const auto& x, const auto& y) {
    if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
    return x.order < y.order;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Application& app) {
    app.AddPhaseHandler(FramePhase::Physics, *this);
    _layerCollides.fill(0xFFFFFFFFu);
    _current = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (_current == this) _current = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    if (_current) return _current;
    if (!Application::HasCurrent()) return nullptr;
    return &Application::Current().GetSystem<PhysicsWorld>();
}

// ---- settings

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("Physics cell size must be above 0; kept " + std::to_string(cellSize()) + ".");
        return;
    }
    for (Proxy& p : _proxies) p.placement = Placement::None;
    _large.clear();
    _grid.Reset(size);
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        if (_proxies[i].collider && _proxies[i].tight.IsFinite()) Place(i);
    RecomputeWorldBounds();
}

void PhysicsWorld::SetMoveTolerance(float distance) {
    if (!(distance >= 0.0f) || !std::isfinite(distance)) {
        Log::Error("Physics move tolerance must be 0 or more; kept " + std::to_string(_margin) +
                   ".");
        return;
    }
    _margin = distance;
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        if (_proxies[i].collider && _proxies[i].placement != Placement::None) Place(i);
    RecomputeWorldBounds();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Layer collision needs layers 0-31 (got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + ").");
        return;
    }
    const auto set = [&](int row, int column) {
        const std::uint32_t bit = 1u << column;
        _layerCollides[static_cast<std::size_t>(row)] =
            ignore ? (_layerCollides[static_cast<std::size_t>(row)] & ~bit)
                   : (_layerCollides[static_cast<std::size_t>(row)] | bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (_layerCollides[static_cast<std::size_t>(layerA)] >> layerB & 1u) == 0;
}

bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore) return false;
    if (triggers == QueryTriggers::Include) return true;
    return _queriesHitTriggers;
}

std::uint32_t PhysicsWorld::NextStamp() {
    if (++_stamp == 0) {
        for (Proxy& p : _proxies) p.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

// ---- registration and the broad phase

Rigidbody* PhysicsWorld::ResolveBody(const Collider& collider) const {
    return collider.attachedRigidbody();
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._proxy != Collider::kNoProxy) return;
    std::uint32_t index = _freeProxy;
    if (index != kNone) {
        _freeProxy = _proxies[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(_proxies.size());
        _proxies.emplace_back();
    }
    Proxy& p = _proxies[index];
    p.collider = &collider;
    p.order = collider.InstanceId();
    p.body = ResolveBody(collider);
    p.stamp = 0;
    p.nextFree = kNone;
    p.pairCount = 0;
    p.placement = Placement::None;
    p.recent = true;
    p.warnedInvalid = false;
    p.listeners = ListenerCache{};
    collider._proxy = index;
    collider._world = this;
    ++_liveCount;
    _recent.push_back(index);
    Refresh(index);
}

void PhysicsWorld::Unregister(Collider& collider) {
    const std::uint32_t index = collider._proxy;
    if (index == Collider::kNoProxy || index >= _proxies.size() ||
        _proxies[index].collider != &collider)
        return;
    if (_proxies[index].pairCount > 0) {
        // Its pairs end now; both sides hear the exits at the next step.
        std::size_t kept = 0;
        for (std::size_t r = 0; r < _pairs.size(); ++r) {
            Pair& pair = _pairs[r];
            if (pair.a == index || pair.b == index) {
                _pendingExits.emplace_back();
                MakeEvent(_pendingExits.back(), Phase::Exit, pair);
                --_proxies[pair.a == index ? pair.b : pair.a].pairCount;
            } else {
                if (kept != r) _pairs[kept] = std::move(pair);
                ++kept;
            }
        }
        _pairs.resize(kept);
    }
    Unplace(index);
    Proxy& p = _proxies[index];
    if (p.recent) {
        const auto it = std::find(_recent.begin(), _recent.end(), index);
        if (it != _recent.end()) {
            *it = _recent.back();
            _recent.pop_back();
        }
    }
    p.collider = nullptr;
    p.body.Reset();
    p.listeners = ListenerCache{};
    p.pairCount = 0;
    p.recent = false;
    p.nextFree = _freeProxy;
    _freeProxy = index;
    collider._proxy = Collider::kNoProxy;
    --_liveCount;
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider._proxy != Collider::kNoProxy) Unregister(collider);
    const auto involves = [&collider](const ContactEvent& e) {
        return e.a.Get() == &collider || e.b.Get() == &collider;
    };
    if (std::none_of(_pendingExits.begin(), _pendingExits.end(), involves)) return;
    // A listener cannot destroy anything at once, but a nested call must not reuse the list.
    std::vector<ContactEvent> nested;
    const bool outer = !_flushing;
    std::vector<ContactEvent>& dying = outer ? _dyingExits : nested;
    _flushing = true;
    dying.clear();
    std::size_t kept = 0;
    for (std::size_t r = 0; r < _pendingExits.size(); ++r) {
        ContactEvent& e = _pendingExits[r];
        if (involves(e)) {
            dying.push_back(std::move(e));
        } else {
            if (kept != r) _pendingExits[kept] = std::move(e);
            ++kept;
        }
    }
    _pendingExits.resize(kept);
    std::sort(dying.begin(), dying.end(), EventBefore);
    for (std::size_t i = 0; i < dying.size(); ++i)
        Deliver(dying[i], dying[i].a.Get() != &collider, dying[i].b.Get() != &collider);
    dying.clear();
    if (outer) _flushing = false;
}

void PhysicsWorld::OnBodyChanged(Rigidbody& body) {
    _colliderScratch.clear();
    body.gameObject().GetComponentsInChildren<Collider>(_colliderScratch, true);
    for (Collider* collider : _colliderScratch) {
        if (collider->_world != this || collider->_proxy == Collider::kNoProxy) continue;
        _proxies[collider->_proxy].body = ResolveBody(*collider);
    }
    _colliderScratch.clear();
}

void PhysicsWorld::Refresh(std::uint32_t index) {
    Proxy& p = _proxies[index];
    const Collider& collider = *p.collider;
    p.shape = collider.worldShape();
    p.tight = geometry::BoundsOf(p.shape);
    p.layer = collider.gameObject().layer();
    p.trigger = collider.isTrigger;
    Rigidbody* body = p.body.Get();
    if (body && !body->isActiveAndEnabled()) body = nullptr;
    p.hasBody = body != nullptr;
    p.dynamicBody = body && !body->isKinematic;
    if (!p.tight.IsFinite()) {
        if (!p.warnedInvalid) {
            Log::Warning("Collider on '" + collider.name() +
                         "' has no finite place (check its transform); it is left out.");
            p.warnedInvalid = true;
        }
        Unplace(index);
        return;
    }
    if (p.placement == Placement::None || !p.fat.Contains(p.tight)) Place(index);
}

void PhysicsWorld::Place(std::uint32_t index) {
    Proxy& p = _proxies[index];
    const Aabb fat = p.tight.Expanded(_margin);
    const CellRect rect = _grid.RectOf(fat);
    const bool large = rect.CellCount() > kMaxColumnsPerCollider;
    if (!large && p.placement == Placement::Grid && rect == p.rect) {
        p.fat = fat;
    } else {
        Unplace(index);
        p.fat = fat;
        if (large) {
            p.placement = Placement::Large;
            _large.push_back(index);
        } else {
            p.placement = Placement::Grid;
            p.rect = rect;
            _grid.Insert(index, rect);
        }
    }
    if (_hasWorldBounds) {
        _worldBounds.Encapsulate(fat);
    } else {
        _worldBounds = fat;
        _hasWorldBounds = true;
    }
}

void PhysicsWorld::Unplace(std::uint32_t index) {
    Proxy& p = _proxies[index];
    if (p.placement == Placement::Grid) {
        _grid.Remove(index, p.rect);
    } else if (p.placement == Placement::Large) {
        const auto it = std::find(_large.begin(), _large.end(), index);
        if (it != _large.end()) {
            *it = _large.back();
            _large.pop_back();
        }
    }
    p.placement = Placement::None;
}

void PhysicsWorld::RecomputeWorldBounds() {
    _hasWorldBounds = false;
    for (const Proxy& p : _proxies) {
        if (!p.collider || p.placement == Placement::None) continue;
        if (_hasWorldBounds) {
            _worldBounds.Encapsulate(p.fat);
        } else {
            _worldBounds = p.fat;
            _hasWorldBounds = true;
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        if (_proxies[i].collider) Refresh(i);
    for (const std::uint32_t i : _recent) _proxies[i].recent = false;
    _recent.clear();
    RecomputeWorldBounds();
}

template <class F>
void PhysicsWorld::VisitAllPlaced(F&& visit) {
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        if (_proxies[i].collider && _proxies[i].placement != Placement::None) visit(i);
}

template <class F>
void PhysicsWorld::VisitRegion(const Aabb& region, F&& visit) {
    const CellRect rect = _grid.RectOf(region);
    // Past this many columns, looking at every collider once is cheaper.
    if (rect.CellCount() > std::max<std::int64_t>(_liveCount, 16)) {
        VisitAllPlaced(visit);
        return;
    }
    _grid.Visit(rect, visit);
    for (const std::uint32_t i : _large) visit(i);
}

template <class F>
void PhysicsWorld::VisitAlongCast(Vector3 origin, Vector3 direction, float radius,
                                  float maxDistance, const float* stopBeyond, F&& visit) {
    for (const std::uint32_t i : _large) visit(i);
    if (!_hasWorldBounds) return;
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (!SegmentRange(origin, direction, maxDistance, _worldBounds.Expanded(radius), t0, t1))
        return;
    const float cell = _grid.cellSize();
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    const double along = static_cast<double>(t1 - t0) * horizontal / cell + 2.0;
    const double across = 2.0 * radius / cell + 2.0;
    if (along * across > 2.0 * std::max(_liveCount, 16)) {
        VisitAllPlaced(visit);
        return;
    }
    // Pieces of the ray that cross one column's width each; a piece's columns (grown by the
    // radius) hold everything the cast can touch along it. Columns the previous piece already
    // went through are skipped: along a straight ray they can only repeat from one piece to the
    // next.
    const float piece = horizontal > 1e-6f ? cell / horizontal : 0.0f;
    const Vector3 grow{radius, radius, radius};
    CellRect previous;
    for (int k = 0;; ++k) {
        const float ts = t0 + piece * static_cast<float>(k);
        if (ts > t1) break;
        if (stopBeyond && ts > *stopBeyond) break;
        const float te = piece > 0.0f ? std::min(ts + piece, t1) : t1;
        const Vector3 pa = origin + direction * ts;
        const Vector3 pb = origin + direction * te;
        const CellRect rect =
            _grid.RectOf({Vector3::Min(pa, pb) - grow, Vector3::Max(pa, pb) + grow});
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x)
            for (std::int32_t z = rect.z0; z <= rect.z1; ++z)
                if (!previous.Contains(x, z)) _grid.VisitCell(x, z, visit);
        previous = rect;
        if (te >= t1) break;
    }
}

// ---- queries

int PhysicsWorld::CollectOverlaps(Vector3 center, float radius, LayerMask mask,
                                  QueryTriggers triggers) {
    _overlapScratch.clear();
    if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Warning("Sphere overlap needs a finite center and a radius of 0 or more; none found.");
        return 0;
    }
    const bool hitTriggers = HitsTriggers(triggers);
    const Vector3 reach{radius, radius, radius};
    const Aabb region{center - reach, center + reach};
    const std::uint32_t stamp = NextStamp();
    const auto test = [&](std::uint32_t index, bool useBounds) {
        Proxy& p = _proxies[index];
        if (p.stamp == stamp) return;
        p.stamp = stamp;
        if (useBounds && !p.fat.Overlaps(region)) return;
        Collider& collider = *p.collider;
        if (collider.isTrigger && !hitTriggers) return;
        if (!mask.Contains(collider.gameObject().layer())) return;
        if (!geometry::OverlapsSphere(collider.worldShape(), center, radius)) return;
        _overlapScratch.push_back({p.order, &collider});
    };
    // Colliders enabled since the step are looked at where they are now, wherever that is.
    for (const std::uint32_t i : _recent) test(i, false);
    VisitRegion(region, [&](std::uint32_t i) { test(i, true); });
    return static_cast<int>(_overlapScratch.size());
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                        LayerMask mask, QueryTriggers triggers) {
    const int count = CollectOverlaps(center, radius, mask, triggers);
    const int n = std::min(count, static_cast<int>(results.size()));
    if (n <= 0) return 0;
    const auto older = [](const OrderedCollider& x, const OrderedCollider& y) {
        return x.order < y.order;
    };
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

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                LayerMask mask, QueryTriggers triggers) {
    results.clear();
    CollectOverlaps(center, radius, mask, triggers);
    std::sort(_overlapScratch.begin(), _overlapScratch.end(),
              [](const OrderedCollider& x, const OrderedCollider& y) { return x.order < y.order; });
    for (const OrderedCollider& found : _overlapScratch) results.push_back(found.collider);
    return static_cast<int>(results.size());
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, LayerMask mask,
                               QueryTriggers triggers) {
    return CollectOverlaps(center, radius, mask, triggers) > 0;
}

int PhysicsWorld::CollectCastHits(Vector3 origin, float radius, Vector3 direction,
                                  float maxDistance, LayerMask mask, QueryTriggers triggers,
                                  bool firstOnly) {
    _hitScratch.clear();
    const Vector3 unit = direction.Normalized();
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
    const auto test = [&](std::uint32_t index, bool useBounds) {
        Proxy& p = _proxies[index];
        if (p.stamp == stamp) return;
        p.stamp = stamp;
        const float reach = firstOnly ? best : maxDistance;
        float t0 = 0.0f;
        float t1 = 0.0f;
        if (useBounds && !SegmentRange(origin, unit, reach, p.fat.Expanded(radius), t0, t1)) return;
        Collider& collider = *p.collider;
        if (collider.isTrigger && !hitTriggers) return;
        if (!mask.Contains(collider.gameObject().layer())) return;
        ShapeHit shapeHit;
        if (!geometry::Cast(collider.worldShape(), origin, unit, radius, reach, shapeHit)) return;
        if (!firstOnly) {
            _hitScratch.push_back(
                {p.order, {&collider, shapeHit.point, shapeHit.normal, shapeHit.distance}});
            return;
        }
        if (haveBest && (shapeHit.distance > bestHit.distance ||
                         (shapeHit.distance == bestHit.distance && p.order > bestOrder)))
            return;
        haveBest = true;
        bestOrder = p.order;
        bestHit = {&collider, shapeHit.point, shapeHit.normal, shapeHit.distance};
        best = shapeHit.distance;
    };
    for (const std::uint32_t i : _recent) test(i, false);
    VisitAlongCast(origin, unit, radius, maxDistance, firstOnly ? &best : nullptr,
                   [&](std::uint32_t i) { test(i, true); });
    if (haveBest) _hitScratch.push_back({bestOrder, bestHit});
    return static_cast<int>(_hitScratch.size());
}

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

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    if (CollectCastHits(origin, 0.0f, direction, maxDistance, mask, triggers, true) == 0)
        return std::nullopt;
    return _hitScratch[0].hit;
}

int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                                  float maxDistance, LayerMask mask, QueryTriggers triggers) {
    CollectCastHits(origin, 0.0f, direction, maxDistance, mask, triggers, false);
    return CopyHits(results);
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                             float maxDistance, LayerMask mask, QueryTriggers triggers) {
    results.clear();
    const int count = CollectCastHits(origin, 0.0f, direction, maxDistance, mask, triggers, false);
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

int PhysicsWorld::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                     std::span<RaycastHit> results, float maxDistance,
                                     LayerMask mask, QueryTriggers triggers) {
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

// ---- the contact step

bool PhysicsWorld::PairBefore(const Pair& x, const Pair& y) {
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    if (x.orderB != y.orderB) return x.orderB < y.orderB;
    return x.trigger < y.trigger;
}

bool PhysicsWorld::EventBefore(const ContactEvent& x, const ContactEvent& y) {
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    if (x.orderB != y.orderB) return x.orderB < y.orderB;
    return x.trigger < y.trigger;
}

void PhysicsWorld::Step(FramePhase phase) {
    (void)phase;
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        if (_proxies[i].collider) Refresh(i);
    for (const std::uint32_t i : _recent) _proxies[i].recent = false;
    _recent.clear();
    RecomputeWorldBounds();
    FindPairs();
    BuildEvents();
    // Delivery works on these lists alone: listeners that end or start contacts only touch the
    // pair list and the exits waiting for the next step.
    for (std::size_t i = 0; i < _exits.size(); ++i) Deliver(_exits[i], true, true);
    for (std::size_t i = 0; i < _enters.size(); ++i) Deliver(_enters[i], true, true);
    for (std::size_t i = 0; i < _stays.size(); ++i) Deliver(_stays[i], true, true);
    _exits.clear();
    _enters.clear();
    _stays.clear();
}

void PhysicsWorld::FindPairs() {
    _newPairs.clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        Proxy& p = _proxies[i];
        if (!p.collider || !p.hasBody || p.placement == Placement::None) continue;
        const std::uint32_t stamp = NextStamp();
        p.stamp = stamp;
        const Rigidbody* body = p.body.Get();
        const std::uint32_t collides = _layerCollides[static_cast<std::size_t>(p.layer)];
        VisitRegion(p.tight, [&](std::uint32_t j) {
            Proxy& q = _proxies[j];
            if (q.stamp == stamp) return;
            q.stamp = stamp;
            // Two bodies meet once: from the older one.
            if (q.hasBody && q.order < p.order) return;
            if (!p.tight.Overlaps(q.tight)) return;
            if (q.hasBody && q.body.Get() == body) return;
            if ((collides >> q.layer & 1u) == 0) return;
            const bool trigger = p.trigger || q.trigger;
            if (!trigger && !p.dynamicBody && !q.dynamicBody) return;
            const bool pOlder = p.order < q.order;
            Pair pair;
            pair.a = pOlder ? i : j;
            pair.b = pOlder ? j : i;
            pair.orderA = pOlder ? p.order : q.order;
            pair.orderB = pOlder ? q.order : p.order;
            pair.trigger = trigger;
            const Proxy& older = pOlder ? p : q;
            const Proxy& newer = pOlder ? q : p;
            if (!geometry::Overlap(older.shape, newer.shape, trigger ? nullptr : &pair.contact))
                return;
            pair.bodyA = older.body;
            pair.bodyB = newer.body;
            _newPairs.push_back(std::move(pair));
        });
    }
    std::sort(_newPairs.begin(), _newPairs.end(), PairBefore);
}

void PhysicsWorld::MakeEvent(ContactEvent& event, Phase phase, const Pair& pair) {
    const Proxy& a = _proxies[pair.a];
    const Proxy& b = _proxies[pair.b];
    event.phase = phase;
    event.trigger = pair.trigger;
    event.orderA = pair.orderA;
    event.orderB = pair.orderB;
    event.a = Ref<Collider>(a.collider);
    event.b = Ref<Collider>(b.collider);
    event.bodyA = pair.bodyA;
    event.bodyB = pair.bodyB;
    event.contact = pair.contact;
}

void PhysicsWorld::BuildEvents() {
    _exits.clear();
    _enters.clear();
    _stays.clear();
    for (ContactEvent& e : _pendingExits) _exits.push_back(std::move(e));
    _pendingExits.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _pairs.size() || j < _newPairs.size()) {
        if (j == _newPairs.size() || (i < _pairs.size() && PairBefore(_pairs[i], _newPairs[j]))) {
            _exits.emplace_back();
            MakeEvent(_exits.back(), Phase::Exit, _pairs[i++]);
        } else if (i == _pairs.size() || PairBefore(_newPairs[j], _pairs[i])) {
            _enters.emplace_back();
            MakeEvent(_enters.back(), Phase::Enter, _newPairs[j++]);
        } else {
            _stays.emplace_back();
            MakeEvent(_stays.back(), Phase::Stay, _newPairs[j++]);
            ++i;
        }
    }
    std::sort(_exits.begin(), _exits.end(), EventBefore);
    for (Proxy& p : _proxies) p.pairCount = 0;
    for (const Pair& pair : _newPairs) {
        ++_proxies[pair.a].pairCount;
        ++_proxies[pair.b].pairCount;
    }
    _pairs.swap(_newPairs);
}

void PhysicsWorld::Deliver(const ContactEvent& event, bool toA, bool toB) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) return;
    if (toA) DeliverSide(*a, event.bodyA.Get(), *b, event.bodyB.Get(), event, 1.0f);
    if (toB) DeliverSide(*b, event.bodyB.Get(), *a, event.bodyA.Get(), event, -1.0f);
}

void PhysicsWorld::DeliverSide(Collider& self, Rigidbody* selfBody, Collider& other,
                               Rigidbody* otherBody, const ContactEvent& event, float normalSign) {
    Collision collision;
    if (!event.trigger) {
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.thisCollider = &self;
        collision.point = event.contact.point;
        collision.normal = event.contact.normal * normalSign;
        collision.penetration = event.contact.penetration;
    }
    SceneObject& object = self.gameObject();
    TellObject(object, CacheFor(self), other, collision, event);
    if (selfBody && &selfBody->gameObject() != &object)
        TellObject(selfBody->gameObject(), nullptr, other, collision, event);
}

const PhysicsWorld::ListenerCache* PhysicsWorld::CacheFor(Collider& collider) {
    // While colliders are being destroyed, components that already went may still be listed.
    if (_flushing || collider._world != this || collider._proxy == Collider::kNoProxy)
        return nullptr;
    Proxy& p = _proxies[collider._proxy];
    if (p.collider != &collider) return nullptr;
    ListenerCache& cache = p.listeners;
    const auto components = collider.gameObject().components();
    const std::size_t count = components.size();
    const std::uint64_t lastId = count ? components[count - 1]->InstanceId() : 0;
    if (!cache.valid || cache.componentCount != count || cache.lastComponentId != lastId) {
        _listenerScratch.clear();
        collider.gameObject().GetComponents<ContactListener>(_listenerScratch);
        cache.valid = true;
        cache.componentCount = count;
        cache.lastComponentId = lastId;
        cache.overflow = _listenerScratch.size() > static_cast<std::size_t>(kCachedListeners);
        cache.count = static_cast<std::uint8_t>(
            std::min(_listenerScratch.size(), static_cast<std::size_t>(kCachedListeners)));
        for (int i = 0; i < cache.count; ++i)
            cache.items[i] = _listenerScratch[static_cast<std::size_t>(i)];
        _listenerScratch.clear();
    }
    return &cache;
}

void PhysicsWorld::TellObject(SceneObject& object, const ListenerCache* cache, Collider& other,
                              const Collision& collision, const ContactEvent& event) {
    if (!object.activeInHierarchy()) return;
    // Copied out first: a listener may add components or colliders while it runs.
    std::array<ContactListener*, kLocalListeners> local{};
    std::vector<ContactListener*> many;
    std::span<ContactListener* const> listeners;
    if (cache && !cache->overflow) {
        if (cache->count == 0) return;
        std::copy(cache->items, cache->items + cache->count, local.begin());
        listeners = std::span<ContactListener* const>(local.data(), cache->count);
    } else {
        _listenerScratch.clear();
        object.GetComponents<ContactListener>(_listenerScratch);
        if (_listenerScratch.size() <= local.size()) {
            std::copy(_listenerScratch.begin(), _listenerScratch.end(), local.begin());
            listeners = std::span<ContactListener* const>(local.data(), _listenerScratch.size());
        } else {
            many = _listenerScratch;
            listeners = many;
        }
        _listenerScratch.clear();
    }
    for (ContactListener* listener : listeners) {
        // An earlier listener may have switched the object off.
        if (!object.activeInHierarchy()) return;
        if (event.trigger) {
            switch (event.phase) {
                case Phase::Enter:
                    listener->OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    listener->OnTriggerStay(other);
                    break;
                case Phase::Exit:
                    listener->OnTriggerExit(other);
                    break;
            }
        } else {
            switch (event.phase) {
                case Phase::Enter:
                    listener->OnCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    listener->OnCollisionStay(collision);
                    break;
                case Phase::Exit:
                    listener->OnCollisionExit(collision);
                    break;
            }
        }
    }
}

}  // namespace engine
