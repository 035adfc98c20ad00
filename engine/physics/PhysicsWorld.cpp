#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// A ray (unit direction) from 0 to some length, set up once per query for many box tests.
struct RayBoxTest {
    RayBoxTest(Vector3 origin, Vector3 direction) : o(origin) {
        for (int i = 0; i < 3; ++i) {
            const float d = Get(direction, i);
            parallel[i] = std::fabs(d) < 1e-12f;
            inverse[i] = parallel[i] ? 0.0f : 1.0f / d;
        }
    }

    // The part [t0, t1] of the ray between 0 and length that lies in the box.
    bool Range(const Aabb& box, float length, float& t0, float& t1) const {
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
            if (ta > tb) std::swap(ta, tb);
            lo = std::max(lo, ta);
            hi = std::min(hi, tb);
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
        return Range(box.Expanded(grow), length, t0, t1);
    }

    Vector3 o;
    float inverse[3];
    bool parallel[3];
};

bool HitBefore(const auto& x, const auto& y) {
    if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
    return x.order < y.order;
}

// Pairs and their events go by the older collider, then the other, then solid before trigger.
bool ContactBefore(const auto& x, const auto& y) {
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    if (x.orderB != y.orderB) return x.orderB < y.orderB;
    return x.trigger < y.trigger;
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
    _grid.SetCellSize(size);
    Rebuild();
}

void PhysicsWorld::SetMoveTolerance(float distance) {
    if (!(distance >= 0.0f) || !std::isfinite(distance)) {
        Log::Error("Physics move tolerance must be 0 or more; kept " + std::to_string(_margin) +
                   ".");
        return;
    }
    _margin = distance;
    Rebuild();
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

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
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
        std::fill(_stamps.begin(), _stamps.end(), 0u);
        _stamp = 1;
    }
    return _stamp;
}

// ---- registration and the broad phase

void PhysicsWorld::Register(Collider& collider) {
    if (collider._proxy != Collider::kNoProxy) return;
    std::uint32_t index = _freeProxy;
    if (index != kNone) {
        _freeProxy = _proxies[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(_proxies.size());
        _proxies.emplace_back();
        _hot.emplace_back();
        _stamps.push_back(0);
    }
    Proxy& p = _proxies[index];
    p.collider = &collider;
    p.body = collider.attachedRigidbody();
    p.nextFree = kNone;
    p.pairCount = 0;
    p.recent = true;
    p.warnedInvalid = false;
    p.listeners = ListenerCache{};
    ProxyHot& h = _hot[index];
    h.collider = &collider;
    h.order = collider.InstanceId();
    _stamps[index] = 0;
    h.live = true;
    h.placed = false;
    collider._proxy = index;
    collider._world = this;
    ++_liveCount;
    // Until the next build it is looked at where it is, wherever it goes meanwhile.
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
                ++_proxies[pair.a].collider->_pendingExits;
                ++_proxies[pair.b].collider->_pendingExits;
                --_proxies[pair.a == index ? pair.b : pair.a].pairCount;
            } else {
                if (kept != r) _pairs[kept] = std::move(pair);
                ++kept;
            }
        }
        _pairs.resize(kept);
    }
    Proxy& p = _proxies[index];
    if (p.recent) {
        const auto it = std::find(_recent.begin(), _recent.end(), index);
        if (it != _recent.end()) {
            *it = _recent.back();
            _recent.pop_back();
        }
    }
    // Its grid entries stay until the next build; nothing reads a proxy that is not live.
    p.collider = nullptr;
    p.body.Reset();
    p.listeners = ListenerCache{};
    p.pairCount = 0;
    p.recent = false;
    p.nextFree = _freeProxy;
    _hot[index].live = false;
    _hot[index].collider = nullptr;
    _hot[index].body = nullptr;
    _freeProxy = index;
    collider._proxy = Collider::kNoProxy;
    --_liveCount;
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider._proxy != Collider::kNoProxy) Unregister(collider);
    if (collider._pendingExits == 0) return;
    const auto involves = [&collider](const ContactEvent& e) {
        return e.a.Get() == &collider || e.b.Get() == &collider;
    };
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
    collider._pendingExits = 0;
    for (const ContactEvent& e : dying) {
        Collider* survivor = e.a.Get() == &collider ? e.b.Get() : e.a.Get();
        if (survivor && survivor->_pendingExits > 0) --survivor->_pendingExits;
    }
    std::sort(dying.begin(), dying.end(), EventBefore);
    for (std::size_t i = 0; i < dying.size(); ++i)
        Deliver(dying[i], dying[i].a.Get() != &collider, dying[i].b.Get() != &collider);
    dying.clear();
    if (outer) _flushing = false;
}

void PhysicsWorld::OnBodyChanged(Rigidbody& body) {
    _colliderScratch.clear();
    body.sceneObject().GetComponentsInChildren<Collider>(_colliderScratch, true);
    for (Collider* collider : _colliderScratch) {
        if (collider->_world != this || collider->_proxy == Collider::kNoProxy) continue;
        _proxies[collider->_proxy].body = collider->attachedRigidbody();
    }
    _colliderScratch.clear();
}

void PhysicsWorld::Refresh(std::uint32_t index) {
    Proxy& p = _proxies[index];
    ProxyHot& h = _hot[index];
    const Collider& collider = *p.collider;
    p.shape = collider.worldShape();
    const Transform& t = collider.transform();
    p.source.valid = t.parent() == nullptr;
    if (p.source.valid) {
        p.source.local = {t.localPosition(), t.localRotation(), t.localScale()};
        p.source.params = collider.shapeParams();
    }
    h.tight = geometry::BoundsOf(p.shape);
    h.layer = static_cast<std::uint8_t>(collider.sceneObject().layer());
    h.trigger = collider.isTrigger;
    Rigidbody* body = p.body.Get();
    if (body && !body->enabledInHierarchy()) body = nullptr;
    h.body = body;
    h.hasBody = body != nullptr;
    h.dynamicBody = body && !body->isKinematic;
    if (!h.tight.IsFinite() && !p.warnedInvalid) {
        Log::Warning("Collider on '" + collider.name() +
                     "' has no finite place (check its transform); it is left out.");
        p.warnedInvalid = true;
    }
}

const WorldShape& PhysicsWorld::ShapeNow(std::uint32_t index, WorldShape& scratch) const {
    const Proxy& p = _proxies[index];
    const Collider& collider = *p.collider;
    const Transform& t = collider.transform();
    // Bit for bit: the very same inputs make the very same shape (anything else, even -0 for 0,
    // is made afresh).
    if (p.source.valid && t.parent() == nullptr) {
        const ShapeSource::Local local{t.localPosition(), t.localRotation(), t.localScale()};
        const Collider::ShapeParams params = collider.shapeParams();
        if (std::memcmp(&local, &p.source.local, sizeof local) == 0 &&
            std::memcmp(&params, &p.source.params, sizeof params) == 0)
            return p.shape;
    }
    scratch = collider.worldShape();
    return scratch;
}

void PhysicsWorld::RefreshAll() {
    for (std::uint32_t i = 0; i < _proxies.size(); ++i)
        if (_hot[i].live) Refresh(i);
}

void PhysicsWorld::ChoosePlane() {
    // The columns stand along the axis the world is thinnest in; the current choice stays until
    // another axis is clearly thinner, so a world near square does not flip between builds.
    Aabb all;
    bool any = false;
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        const ProxyHot& h = _hot[i];
        if (!h.live || !h.tight.IsFinite()) continue;
        if (any) {
            all.Encapsulate(h.tight);
        } else {
            all = h.tight;
            any = true;
        }
    }
    if (!any) return;
    const Vector3 size = all.max - all.min;
    const int current = 3 - _grid.firstAxis() - _grid.secondAxis();
    int thinnest = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (SpatialGrid::Component(size, axis) < SpatialGrid::Component(size, thinnest))
            thinnest = axis;
    if (thinnest == current ||
        SpatialGrid::Component(size, current) <= 2.0f * SpatialGrid::Component(size, thinnest))
        return;
    if (thinnest == 0)
        _grid.SetPlane(1, 2);
    else if (thinnest == 1)
        _grid.SetPlane(0, 2);
    else
        _grid.SetPlane(0, 1);
}

void PhysicsWorld::Rebuild() {
    ChoosePlane();
    _grid.BeginBuild();
    _large.clear();
    _hasWorldBounds = false;
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        ProxyHot& h = _hot[i];
        h.placed = false;
        if (!h.live || !h.tight.IsFinite()) continue;
        const Aabb fat = h.tight.Expanded(_margin);
        const CellRect rect = _grid.RectOf(fat);
        if (rect.CellCount() > kMaxColumnsPerCollider)
            _large.push_back({fat, i});
        else
            _grid.Add(i, rect, fat);
        h.placed = true;
        if (_hasWorldBounds) {
            _worldBounds.Encapsulate(fat);
        } else {
            _worldBounds = fat;
            _hasWorldBounds = true;
        }
    }
    _grid.EndBuild();
}

void PhysicsWorld::SyncTransforms() {
    RefreshAll();
    Rebuild();
    for (const std::uint32_t i : _recent) _proxies[i].recent = false;
    _recent.clear();
}

template <class F>
void PhysicsWorld::VisitAll(F&& visit) {
    for (const GridEntry& e : _grid.entries()) visit(e);
    for (const GridEntry& e : _large) visit(e);
}

template <class F>
void PhysicsWorld::VisitAlongCast(Vector3 origin, Vector3 direction, float radius,
                                  float maxDistance, const float* stopBeyond, F&& visit) {
    for (const GridEntry& e : _large) visit(e);
    if (!_hasWorldBounds) return;
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (!RayBoxTest(origin, direction).Range(_worldBounds.Expanded(radius), maxDistance, t0, t1))
        return;
    const float cell = _grid.cellSize();
    const float da = _grid.First(direction);
    const float db = _grid.Second(direction);
    const float horizontal = std::sqrt(da * da + db * db);
    const double along = static_cast<double>(t1 - t0) * horizontal / cell + 2.0;
    const double across = 2.0 * radius / cell + 2.0;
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
    CellRect previous;
    for (int k = 0;; ++k) {
        const float ts = t0 + stretch * static_cast<float>(k);
        if (ts > t1) break;
        if (stopBeyond && ts > *stopBeyond) break;
        const float te = stretch > 0.0f ? std::min(ts + stretch, t1) : t1;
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
    WorldShape scratch;  // for shapes made afresh, one candidate at a time
    const auto test = [&](std::uint32_t index) {
        if (_stamps[index] == stamp) return;
        _stamps[index] = stamp;
        const ProxyHot& h = _hot[index];
        if (!h.live) return;
        Collider& collider = *h.collider;
        if (collider.isTrigger && !hitTriggers) return;
        if (!mask.Contains(collider.sceneObject().layer())) return;
        if (!geometry::OverlapsSphere(ShapeNow(index, scratch), center, radius)) return;
        _overlapScratch.push_back({h.order, &collider});
    };
    // Colliders enabled since the build are looked at where they are now, wherever that is.
    for (const std::uint32_t i : _recent) test(i);
    const float radiusSqr = radius * radius;
    const auto visit = [&](const GridEntry& e) {
        // The sphere against the entry's box, not the sphere's box: corners turn away.
        const Vector3 nearest = Vector3::Min(Vector3::Max(center, e.bounds.min), e.bounds.max);
        if ((nearest - center).SqrMagnitude() <= radiusSqr) test(e.id);
    };
    const CellRect rect = _grid.RectOf(region);
    if (rect.CellCount() > std::max<std::int64_t>(_liveCount, 16)) {
        VisitAll(visit);
    } else {
        // Only columns the sphere reaches: whatever touches the sphere sits in one of those.
        // A hair of slack keeps rounding at a column's edge from dropping one.
        const float cell = _grid.cellSize();
        const float reachSqr = (radius + cell * 1e-4f) * (radius + cell * 1e-4f);
        const float ca = _grid.First(center);
        const float cb = _grid.Second(center);
        for (std::int32_t x = rect.x0; x <= rect.x1; ++x) {
            const float dx = std::max(
                {static_cast<float>(x) * cell - ca, 0.0f, ca - static_cast<float>(x + 1) * cell});
            for (std::int32_t z = rect.z0; z <= rect.z1; ++z) {
                const float dz = std::max({static_cast<float>(z) * cell - cb, 0.0f,
                                           cb - static_cast<float>(z + 1) * cell});
                if (dx * dx + dz * dz <= reachSqr) _grid.VisitCell(x, z, visit);
            }
        }
        for (const GridEntry& e : _large) visit(e);
    }
    return static_cast<int>(_overlapScratch.size());
}

int PhysicsWorld::OverlapSphereInto(Vector3 center, float radius, std::span<Collider*> results,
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

bool PhysicsWorld::OverlapSphereAny(Vector3 center, float radius, LayerMask mask,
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
    WorldShape scratch;  // for shapes made afresh, one candidate at a time
    const auto test = [&](std::uint32_t index) {
        if (_stamps[index] == stamp) return;
        _stamps[index] = stamp;
        const ProxyHot& h = _hot[index];
        if (!h.live) return;
        const float reach = firstOnly ? best : maxDistance;
        Collider& collider = *h.collider;
        if (collider.isTrigger && !hitTriggers) return;
        if (!mask.Contains(collider.sceneObject().layer())) return;
        ShapeHit shapeHit;
        if (!geometry::Cast(ShapeNow(index, scratch), origin, unit, radius, reach, shapeHit))
            return;
        if (!firstOnly) {
            _hitScratch.push_back(
                {h.order, {&collider, shapeHit.point, shapeHit.normal, shapeHit.distance}});
            return;
        }
        if (haveBest && (shapeHit.distance > bestHit.distance ||
                         (shapeHit.distance == bestHit.distance && h.order > bestOrder)))
            return;
        haveBest = true;
        bestOrder = h.order;
        bestHit = {&collider, shapeHit.point, shapeHit.normal, shapeHit.distance};
        best = shapeHit.distance;
    };
    for (const std::uint32_t i : _recent) test(i);
    const RayBoxTest ray(origin, unit);
    VisitAlongCast(origin, unit, radius, maxDistance, firstOnly ? &best : nullptr,
                   [&](const GridEntry& e) {
                       // The entry's bounds turn most candidates away before their stamp is
                       // even read.
                       if (ray.Hits(e.bounds, radius, firstOnly ? best : maxDistance)) test(e.id);
                   });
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

int PhysicsWorld::RaycastInto(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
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

// ---- the contact step

bool PhysicsWorld::PairBefore(const Pair& x, const Pair& y) {
    return ContactBefore(x, y);
}

bool PhysicsWorld::EventBefore(const ContactEvent& x, const ContactEvent& y) {
    return ContactBefore(x, y);
}

void PhysicsWorld::Step(FramePhase phase) {
    (void)phase;
    SyncTransforms();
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
        const ProxyHot& p = _hot[i];
        if (!p.live || !p.hasBody || !p.placed) continue;
        const std::uint32_t stamp = NextStamp();
        _stamps[i] = stamp;
        const std::uint32_t collides = _layerCollides[p.layer];
        const auto consider = [&](const GridEntry& e) {
            const std::uint32_t j = e.id;
            if (_stamps[j] == stamp) return;
            _stamps[j] = stamp;
            const ProxyHot& q = _hot[j];
            if (!q.live) return;
            // Two bodies meet once: from the older one.
            if (q.hasBody && q.order < p.order) return;
            if (!p.tight.Overlaps(q.tight)) return;
            if (q.hasBody && q.body == p.body) return;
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
            const Proxy& older = _proxies[pair.a];
            const Proxy& newer = _proxies[pair.b];
            if (!geometry::Overlap(older.shape, newer.shape, trigger ? nullptr : &pair.contact))
                return;
            pair.bodyA = older.body;
            pair.bodyB = newer.body;
            _newPairs.push_back(std::move(pair));
        };
        const auto visit = [&](const GridEntry& e) {
            if (e.bounds.Overlaps(p.tight)) consider(e);
        };
        const CellRect rect = _grid.RectOf(p.tight);
        if (rect.CellCount() > std::max<std::int64_t>(_liveCount, 16)) {
            VisitAll(visit);
            continue;
        }
        _grid.Visit(rect, visit);
        for (const GridEntry& e : _large) visit(e);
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
    for (ContactEvent& e : _pendingExits) {
        for (Collider* side : {e.a.Get(), e.b.Get()})
            if (side && side->_pendingExits > 0) --side->_pendingExits;
        _exits.push_back(std::move(e));
    }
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
    SceneObject& object = self.sceneObject();
    TellObject(object, CacheFor(self), other, collision, event);
    if (selfBody && &selfBody->sceneObject() != &object)
        TellObject(selfBody->sceneObject(), nullptr, other, collision, event);
}

const PhysicsWorld::ListenerCache* PhysicsWorld::CacheFor(Collider& collider) {
    // While colliders are being destroyed, components that already went may still be listed.
    if (_flushing || collider._world != this || collider._proxy == Collider::kNoProxy)
        return nullptr;
    Proxy& p = _proxies[collider._proxy];
    if (p.collider != &collider) return nullptr;
    ListenerCache& cache = p.listeners;
    const auto components = collider.sceneObject().components();
    const std::size_t count = components.size();
    const std::uint64_t lastId = count ? components[count - 1]->InstanceId() : 0;
    if (!cache.valid || cache.componentCount != count || cache.lastComponentId != lastId) {
        _listenerScratch.clear();
        collider.sceneObject().GetComponents<ContactListener>(_listenerScratch);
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
