// Registration and the broad phase: colliders entering and leaving the world (the exits a
// leaving collider owes), the proxies refreshed from their transforms, and the grid rebuilt
// over them.

#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace {

// A collider whose padded bounds cross more columns than this is kept in a short list that
// every query checks, so a ground plane or a long wall does not fill hundreds of columns.
constexpr std::int64_t kMaxColumnsPerCollider = 64;
// A grid entry's room beyond the move tolerance: a walking collider keeps its entry for this
// far.
constexpr float kEntrySlack = 0.5f;
// Colliders that left their entries wait outside the grid, read by every search, up to this
// many (and one in 32 of the colliders); one more and the grid is built again.
constexpr int kMaxLeftEntries = 16;

}  // namespace

void PhysicsWorld::Register(Collider& collider) {
    if (collider._proxy != Collider::kNoProxy) return;
    std::uint32_t index = _freeProxy;
    if (index != kNone) {
        _freeProxy = _proxies[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(_proxies.size());
        _proxies.emplace_back();
        _hot.emplace_back();
        _entryBounds.emplace_back();
        _stamps.push_back(0);
        // A query finds each collider at most once: room for all of them means no query
        // ever allocates.
        if (_overlapScratch.capacity() < _proxies.size()) {
            _overlapScratch.reserve(2 * _proxies.size());
            _hitScratch.reserve(2 * _proxies.size());
        }
        // Each collider is stale once at most.
        if (_stale.capacity() < _proxies.size()) _stale.reserve(2 * _proxies.size());
    }
    Proxy& p = _proxies[index];
    p.collider = &collider;
    p.body = collider.attachedRigidbody();
    p.nextFree = kNone;
    p.pairCount = 0;
    p.recent = true;
    p.warnedInvalid = false;
    p.listeners = ListenerCache{};
    p.source.depth = 0;
    ProxyHot& h = _hot[index];
    h.collider = &collider;
    h.order = collider.InstanceId();
    _stamps[index] = 0;
    h.live = true;
    h.placed = false;
    collider._proxy = index;
    collider._world = this;
    ++_liveCount;
    _gridDirty = true;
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
    DropSource(index);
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
    _gridDirty = true;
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
        MarkStale(collider->_proxy);
    }
    _colliderScratch.clear();
}

bool PhysicsWorld::SourceUnchanged(const Proxy& proxy) const {
    const ShapeSource& source = proxy.source;
    if (source.depth == 0) return false;
    // The first level is the collider's own transform, which never changes: the walk starts
    // there without reading the collider and its object.
    const Transform* t = source.chain[0].transform;
    for (int level = 0; level < source.depth; ++level, t = t->parent()) {
        const ShapeSource::Level& kept = source.chain[level];
        if (t != kept.transform || t->changes() != kept.changes) return false;
    }
    if (t) return false;
    // Bit for bit: the very same fields make the very same shape (anything else, even -0 for
    // 0, is made afresh).
    const Collider::ShapeParams params = proxy.collider->shapeParams();
    return std::memcmp(&params, &source.params, sizeof params) == 0;
}

void PhysicsWorld::DropSource(std::uint32_t index) {
    ShapeSource& source = _proxies[index].source;
    for (int level = 0; level < source.depth; ++level)
        _feeds.Unlink(index * kSourceDepth + static_cast<std::uint32_t>(level));
    source.depth = 0;
}

void PhysicsWorld::KeepSource(std::uint32_t index) {
    Proxy& proxy = _proxies[index];
    ShapeSource& source = proxy.source;
    ShapeSource::Level chain[kSourceDepth];
    int depth = 0;
    for (Transform* t = &proxy.collider->transform(); t; t = t->parent(), ++depth) {
        if (depth == kSourceDepth) {
            // Not kept: looked at again at every step.
            DropSource(index);
            return;
        }
        // From now on its changes are listed (Transform::changedWatched()).
        t->MarkWatched();
        chain[depth] = {t, t->changes()};
    }
    // The same transforms (a collider that only moved) keep their links.
    bool sameChain = depth == source.depth;
    for (int level = 0; sameChain && level < depth; ++level)
        sameChain = chain[level].transform == source.chain[level].transform;
    if (!sameChain) DropSource(index);
    std::copy(chain, chain + depth, source.chain);
    source.params = proxy.collider->shapeParams();
    if (!sameChain) {
        for (int level = 0; level < depth; ++level)
            _feeds.Link(index * kSourceDepth + static_cast<std::uint32_t>(level),
                        chain[level].transform);
    }
    source.depth = static_cast<std::uint8_t>(depth);
}

void PhysicsWorld::TakeChangedTransforms() {
    const std::vector<Transform*>& changed = Transform::changedWatched();
    if (changed.empty()) return;
    for (const Transform* t : changed) {
        if (!t) continue;
        for (std::uint32_t level = _feeds.First(t); level != ChainFeeds::kNone;
             level = _feeds.Next(level))
            MarkStale(level / kSourceDepth);
    }
    Transform::ClearChangedWatched();
}

void PhysicsWorld::Refresh(std::uint32_t index, bool readLayer) {
    Proxy& p = _proxies[index];
    ProxyHot& h = _hot[index];
    const Collider& collider = *p.collider;
    ++_refreshes;
    if (!SourceUnchanged(p)) {
        p.shape = collider.worldShape();
        KeepSource(index);
        ++_shapesMade;
        h.tight = geometry::BoundsOf(p.shape);
        h.finite = h.tight.IsFinite();
        if (h.placed ? !_entryBounds[index].Contains(StepBounds(index)) : h.finite)
            LeaveEntry(index);
    }
    if (readLayer) {
        const auto layer = static_cast<std::uint8_t>(collider.sceneObject().layer());
        if (layer != h.layer) _gridDirty = true;
        h.layer = layer;
    }
    h.trigger = collider.isTrigger;
    Rigidbody* body = p.body.Get();
    if (body && !body->enabledInHierarchy()) body = nullptr;
    h.body = body;
    h.hasBody = body != nullptr;
    h.simulated = body && !body->isKinematic;
    h.dynamicBody = h.simulated || (body && body->reportsSolidContacts);
    if (!h.finite && !p.warnedInvalid) {
        Log::Warning("Collider on '" + collider.name() +
                     "' has no finite place (check its transform); it is left out.");
        p.warnedInvalid = true;
    }
}

void PhysicsWorld::LeaveEntry(std::uint32_t index) {
    if (_gridDirty) return;
    const ProxyHot& h = _hot[index];
    if (!h.placed || !h.finite || _leftEntries >= std::min(kMaxLeftEntries, _liveCount / 32)) {
        _gridDirty = true;
        return;
    }
    const Aabb entry = h.tight.Expanded(_margin + kEntrySlack);
    _entryBounds[index] = entry;
    _outside.push_back({entry, index, h.layer});
    ++_leftEntries;
}

void PhysicsWorld::RefreshAll() {
    TakeChangedTransforms();
    if (!LayersCurrent()) {
        // Some object's layer changed: every kept layer is read again.
        for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
            ProxyHot& h = _hot[i];
            if (!h.live) continue;
            const auto layer =
                static_cast<std::uint8_t>(_proxies[i].collider->sceneObject().layer());
            if (layer != h.layer) _gridDirty = true;
            h.layer = layer;
        }
    }
    // In creation-slot order, as a pass over every collider would go (the entries that leave
    // the grid queue up in that order).
    std::sort(_stale.begin(), _stale.end());
    std::size_t kept = 0;
    for (const std::uint32_t i : _stale) {
        Proxy& p = _proxies[i];
        p.stale = false;
        if (!_hot[i].live) continue;
        Refresh(i, false);
        // A chain too deep to keep is looked at again at every step.
        if (p.source.depth == 0) {
            p.stale = true;
            _stale[kept++] = i;
        }
    }
    _stale.resize(kept);
}

void PhysicsWorld::ChoosePlane() {
    // The columns stand along the axis the world is thinnest in; the current choice stays until
    // another axis is clearly thinner, so a world near square does not flip between builds.
    Aabb all;
    bool any = false;
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        const ProxyHot& h = _hot[i];
        if (!h.live || !h.finite) continue;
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
    _gridDirty = false;
    ++_gridBuilds;
    ChoosePlane();
    _grid.BeginBuild();
    _outside.clear();
    _leftEntries = 0;
    _hasWorldBounds = false;
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        ProxyHot& h = _hot[i];
        h.placed = false;
        if (!h.live || !h.finite) continue;
        const Aabb fat = h.tight.Expanded(_margin + kEntrySlack);
        _entryBounds[i] = fat;
        const CellRect rect = _grid.RectOf(fat);
        if (rect.CellCount() > kMaxColumnsPerCollider)
            _outside.push_back({fat, i, h.layer});
        else
            _grid.Add(i, rect, fat, h.layer);
        h.placed = true;
        if (_hasWorldBounds) {
            _worldBounds.Encapsulate(fat);
        } else {
            _worldBounds = fat;
            _hasWorldBounds = true;
        }
    }
    _grid.EndBuild();
    // Room for the colliders that leave their entries before the next build.
    if (_outside.capacity() < _outside.size() + kMaxLeftEntries)
        _outside.reserve(2 * _outside.size() + kMaxLeftEntries);
}

void PhysicsWorld::SyncTransforms() {
    RefreshAll();
    if (_gridDirty) Rebuild();
    _layersAtSync = SceneObject::layerChanges();
    for (const std::uint32_t i : _recent) _proxies[i].recent = false;
    _recent.clear();
}

}  // namespace engine
