// The contact step at FramePhase::Physics: the pairs in contact now against those of the
// previous step, their enter, stay and exit events in order, and their delivery to the
// listeners on both sides.

#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// Pairs and their events go by the older collider, then the other, then solid before trigger.
bool ContactBefore(const auto& x, const auto& y) {
    // Orders decide before the trigger flag, so the same two colliders as solid and as trigger are
    // neighbours with different keys: a pair that turns into a trigger gives an exit and an enter,
    // not a stay.
    if (x.orderA != y.orderA) return x.orderA < y.orderA;
    if (x.orderB != y.orderB) return x.orderB < y.orderB;
    return x.trigger < y.trigger;
}

}  // namespace

bool PhysicsWorld::PairBefore(const Pair& x, const Pair& y) {
    return ContactBefore(x, y);
}

bool PhysicsWorld::EventBefore(const ContactEvent& x, const ContactEvent& y) {
    return ContactBefore(x, y);
}

// Listeners come first, so forces they put on a body are used by IntegrateForces in this same
// step. With a step of zero the pairs and events are still worked out, but nothing moves.
void PhysicsWorld::Step(FramePhase phase) {
    (void)phase;
    const float step = Time::deltaTime();
    if (step > 0.0f) RunStepListeners(step);
    SyncTransforms();
    FindPairs();
    // IntegrateForces has to fill the body states before the manifolds and joints refer to them by
    // index. The manifolds read _newPairs, so all of this must be done before BuildEvents swaps
    // that list away.
    if (step > 0.0f && HasDynamics()) {
        ++_dynamicsSteps;
        _step = step;
        IntegrateForces(step);
        BuildManifolds(step);
        PrepareJoints(step);
        for (int i = 0; i < _iterations; ++i) {
            SolveContacts();
            SolveJoints();
        }
        IntegratePositions(step);
        CorrectPositions();
        ProjectJoints();
        WriteBodies();
    }
    BuildEvents();
    // Delivery works on these lists alone: listeners that end or start contacts only touch the
    // pair list and the exits waiting for the next step.
    for (std::size_t i = 0; i < _exits.size(); ++i) Deliver(_exits[i], true, true);
    // Exits have already gone out here; enters follow and stays come last.
    for (std::size_t i = 0; i < _enters.size(); ++i) Deliver(_enters[i], true, true);
    for (std::size_t i = 0; i < _stays.size(); ++i) Deliver(_stays[i], true, true);
    _exits.clear();
    _enters.clear();
    _stays.clear();
}

// Each live, placed collider with a body looks for partners through the grid. Two colliders
// without a body are not paired, because neither of them starts a search.
void PhysicsWorld::FindPairs() {
    _newPairs.clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        const ProxyHot& p = _hot[i];
        if (!p.live || !p.hasBody || !p.placed) continue;
        // A fresh stamp per search marks who was already considered, so a collider listed in
        // several grid cells is tested once. Stamping i itself keeps it from meeting itself.
        const std::uint32_t stamp = NextStamp();
        _stamps[i] = stamp;
        const std::uint32_t collides = _layerCollides[p.layer];
        const auto consider = [&](const GridEntry& e) {
            const std::uint32_t j = e.id;
            if (_stamps[j] == stamp) return;
            _stamps[j] = stamp;
            const ProxyHot& q = _hot[j];
            if (!q.live) return;
            // The mask has one bit per layer: with collides at binary 0101, layer 2 shifts down to
            // 1 and passes, while layer 1 gives 0 and is dropped.
            if ((collides >> q.layer & 1u) == 0) return;
            // Two bodies meet once: from the older one.
            if (q.hasBody && q.order < p.order) return;
            if (!p.tight.Overlaps(q.tight)) return;
            if (q.hasBody && q.body == p.body) return;
            const bool trigger = p.trigger || q.trigger;
            // A solid pair needs at least one dynamic body, since otherwise the solver could move
            // neither side. Triggers are let through whatever the bodies are.
            if (!trigger && !p.dynamicBody && !q.dynamicBody) return;
            // Bodies held by a joint do not collide with each other, or the contact would push
            // against the joint. Their triggers still report.
            if (!trigger && q.hasBody && _joints.size() != 0 && Joined(p.body, q.body)) return;
            // Side a is the older collider whichever one began the search, so a pair keeps the
            // same key from step to step and BuildEvents can match it.
            const bool pOlder = p.order < q.order;
            Pair pair;
            pair.a = pOlder ? i : j;
            pair.b = pOlder ? j : i;
            pair.orderA = pOlder ? p.order : q.order;
            pair.orderB = pOlder ? q.order : p.order;
            pair.trigger = trigger;
            const Proxy& older = _proxies[pair.a];
            const Proxy& newer = _proxies[pair.b];
            // Triggers ask only whether the shapes overlap, and their contact keeps its initial
            // value.
            if (!geometry::Overlap(older.shape, newer.shape, trigger ? nullptr : &pair.contact))
                return;
            pair.bodyA = older.body;
            pair.bodyB = newer.body;
            _newPairs.push_back(std::move(pair));
        };
        // The step has just made every entry's layer current.
        const auto visit = [&](const GridEntry& e) {
            // Layer and bounds are tested on the grid entry itself, which spares most candidates
            // the lookup in _hot.
            if ((collides >> e.layer & 1u) == 0) return;
            if (e.bounds.Overlaps(p.tight)) consider(e);
        };
        const CellRect rect = _grid.RectOf(p.tight);
        // A collider that covers more cells than there are live colliders is cheaper to test
        // against everything. With 40 live, a rectangle of 50 cells takes this path; with 3 live
        // the limit is still 16.
        if (rect.CellCount() > std::max<std::int64_t>(_liveCount, 16)) {
            VisitAll(visit);
            continue;
        }
        _grid.Visit(rect, collides, visit);
        for (const GridEntry& e : _outside) visit(e);
    }
    // BuildEvents merges this list with the previous one, which works only if both are in
    // PairBefore order.
    std::sort(_newPairs.begin(), _newPairs.end(), PairBefore);
}

// For an exit the pair comes from the previous step's list, so its event carries the last contact
// that was known.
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
        // Each side counts the exits waiting for it; the count goes down as the event moves into
        // this step's list.
        for (Collider* side : {e.a.Get(), e.b.Get()})
            if (side && side->_pendingExits > 0) --side->_pendingExits;
        _exits.push_back(std::move(e));
    }
    _pendingExits.clear();
    // Both lists are sorted, so one walk sorts them out. Old (1,2), (1,5) against new (1,2),
    // (1,3): (1,2) is in both and stays, (1,3) comes before (1,5) and enters, then the new list is
    // used up and (1,5) exits.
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
            // A stay is built from the new pair, so listeners get this step's contact.
            _stays.emplace_back();
            MakeEvent(_stays.back(), Phase::Stay, _newPairs[j++]);
            ++i;
        }
    }
    // The waiting exits were put in front of the merged ones in their own order, so the whole list
    // needs sorting.
    std::sort(_exits.begin(), _exits.end(), EventBefore);
    for (Proxy& p : _proxies) p.pairCount = 0;
    for (const Pair& pair : _newPairs) {
        ++_proxies[pair.a].pairCount;
        ++_proxies[pair.b].pairCount;
    }
    // The swap keeps the storage of both lists; FindPairs empties the old one at the next step.
    _pairs.swap(_newPairs);
}

// If either collider is gone by now, neither side hears of the event. The stored normal points
// from b to a, so the sign turns it towards whichever side is being told.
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
    // The collider's own object is told first, then the body's object if that is a different one.
    // The second has no cache and is looked up each time.
    TellObject(object, CacheFor(self), other, collision, event);
    if (selfBody && &selfBody->sceneObject() != &object)
        TellObject(selfBody->sceneObject(), nullptr, other, collision, event);
}

// A null result is not an error: it makes TellObject look the listeners up afresh.
const PhysicsWorld::ListenerCache* PhysicsWorld::CacheFor(Collider& collider) {
    // While colliders are being destroyed, components that already went may still be listed.
    if (_flushing || collider._world != this || collider._proxy == Collider::kNoProxy)
        return nullptr;
    Proxy& p = _proxies[collider._proxy];
    if (p.collider != &collider) return nullptr;
    ListenerCache& cache = p.listeners;
    const auto components = collider.sceneObject().components();
    const std::size_t count = components.size();
    // The count shows a component added or removed. Removing one and appending another leaves the
    // count alone but changes the last id.
    const std::uint64_t lastId = count ? components[count - 1]->InstanceId() : 0;
    if (!cache.valid || cache.componentCount != count || cache.lastComponentId != lastId) {
        _listenerScratch.clear();
        collider.sceneObject().GetComponents<ContactListener>(_listenerScratch);
        cache.valid = true;
        cache.componentCount = count;
        cache.lastComponentId = lastId;
        // On overflow the items hold only the first listeners, so TellObject must check this flag
        // before using them.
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
        // This copy relies on kLocalListeners being no smaller than kCachedListeners.
        std::copy(cache->items, cache->items + cache->count, local.begin());
        listeners = std::span<ContactListener* const>(local.data(), cache->count);
    } else {
        _listenerScratch.clear();
        object.GetComponents<ContactListener>(_listenerScratch);
        if (_listenerScratch.size() <= local.size()) {
            std::copy(_listenerScratch.begin(), _listenerScratch.end(), local.begin());
            listeners = std::span<ContactListener* const>(local.data(), _listenerScratch.size());
        } else {
            // The scratch list is shared by the whole world, and an event raised from within a
            // listener could refill it, so the loop must not walk it directly.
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
