/*
 * Starts components, runs their update and late-update passes in order, and carries out
 * destruction. New updaters wait in pending lists until the next pass merges them by execution
 * order, and each listed component keeps its index so that its cached run flag can be changed
 * directly. Destruction is queued, runs the hooks, drops dead components from the lists and only
 * then lets the scenes reap, because the lists hold raw pointers.
 */
#include "engine/core/FrameLoop.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest due there. Equal times fall back to queue order: of two entries due at 12.0 with orders
// 3 and 7, 3 comes out first.
bool DelayedLater(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

}  // namespace

// A total order (every component's sequence is its own), so a plain sort gives the stable
// order without the buffer a stable sort allocates.
bool FrameLoop::RunsBefore(const Component* a, const Component* b) {
    if (a->_executionOrder != b->_executionOrder) return a->_executionOrder < b->_executionOrder;
    return a->_sequence < b->_sequence;
}

bool FrameLoop::Runs(const Component& component) {
    return component._live && component._started && !component._destroyed;
}

// A component still in a pending list has no slot and needs no write here, since MergePending
// reads its state afresh when it joins.
void FrameLoop::NoteRunsChanged(Component& component) {
    const bool runs = Runs(component);
    if (component._updateSlot != kUnlisted) _updaters[component._updateSlot].runs = runs;
    if (component._lateUpdateSlot != kUnlisted)
        _lateUpdaters[component._lateUpdateSlot].runs = runs;
}

// Must follow every change to a list's order or length; with a stale slot, NoteRunsChanged would
// set another component's flag.
void FrameLoop::Renumber(std::vector<Updater>& list, std::uint32_t Component::*slot) {
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].component->*slot = static_cast<std::uint32_t>(i);
}

// Expects one call per component, as nothing here looks for an earlier entry.
void FrameLoop::RegisterUpdates(Component& component) {
    if (component._wantsUpdate) _pendingUpdaters.push_back(&component);
    if (component._wantsLateUpdate) _pendingLateUpdaters.push_back(&component);
}

void FrameLoop::QueueStart(Component& component) {
    if (component._started || component._startQueued) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
}

void FrameLoop::RunStarts() {
    // Components enabled by a start step start in the same pass.
    while (!_startQueue.empty()) {
        // The swap leaves an empty queue for OnStart hooks to fill while this batch is being
        // walked, and the outer loop then picks those up.
        _startBatch.swap(_startQueue);
        std::sort(_startBatch.begin(), _startBatch.end(), RunsBefore);
        for (Component* component : _startBatch) {
            // Cleared before the checks, so a component skipped because it is not live can be
            // queued again later.
            component->_startQueued = false;
            if (component->_destroyed || component->_started || !component->_live) continue;
            // Set before the hook, so a QueueStart made from inside OnStart is refused and the
            // start step runs once.
            component->_started = true;
            NoteRunsChanged(*component);
            component->OnStart();
        }
        _startBatch.clear();
    }
}

void FrameLoop::MergePending(std::vector<Updater>& list, std::vector<Component*>& pending,
                             std::uint32_t Component::*slot) {
    if (pending.empty()) return;
    std::sort(pending.begin(), pending.end(), RunsBefore);
    _mergeScratch.clear();
    _mergeScratch.reserve(list.size() + pending.size());
    // std::merge, with the pending ones taking their flags as they join.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < list.size() || j < pending.size()) {
        // Takes from the list unless the pending component runs strictly earlier. With execution
        // orders 0 and 10 listed and 5 pending, the result is 0, 5, 10.
        if (j == pending.size() ||
            (i < list.size() && !RunsBefore(pending[j], list[i].component))) {
            _mergeScratch.push_back(list[i++]);
        } else {
            Component* component = pending[j++];
            _mergeScratch.push_back({component, Runs(*component)});
        }
    }
    // The old buffer becomes the scratch for the next merge, so its capacity is reused.
    list.swap(_mergeScratch);
    pending.clear();
    Renumber(list, slot);
}

void FrameLoop::RunUpdates() {
    MergePending(_updaters, _pendingUpdaters, &Component::_updateSlot);
    // Index loop: the list itself never changes during the pass (additions wait in pending);
    // an update that stops another from running clears that one's flag here at once.
    const std::size_t count = _updaters.size();
    for (std::size_t i = 0; i < count; ++i)
        if (_updaters[i].runs) _updaters[i].component->OnUpdate();
}

void FrameLoop::RunLateUpdates() {
    MergePending(_lateUpdaters, _pendingLateUpdaters, &Component::_lateUpdateSlot);
    const std::size_t count = _lateUpdaters.size();
    for (std::size_t i = 0; i < count; ++i)
        if (_lateUpdaters[i].runs) _lateUpdaters[i].component->OnLateUpdate();
}

// A positive delay only records the request: _pendingDestroy stays false until it comes due. A
// delay of 2 asked for at time 10 is due at 12; zero or less goes straight to this frame's queue.
void FrameLoop::QueueDestroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        _delayed.push_back(
            {Time::timePrecise() + delay, _delayOrder++, Ref<SceneObject>(object), {}});
        std::push_heap(_delayed.begin(), _delayed.end(),
                       [](const auto& a, const auto& b) { return DelayedLater(a, b); });
        return;
    }
    // Repeated requests collapse into one queue entry.
    if (object._pendingDestroy) return;
    object._pendingDestroy = true;
    _destroyObjects.emplace_back(object);
}

void FrameLoop::QueueDestroy(Component& component, float delay) {
    if (delay > 0.0f) {
        _delayed.push_back(
            {Time::timePrecise() + delay, _delayOrder++, {}, Ref<Component>(component)});
        std::push_heap(_delayed.begin(), _delayed.end(),
                       [](const auto& a, const auto& b) { return DelayedLater(a, b); });
        return;
    }
    if (component._pendingDestroy) return;
    component._pendingDestroy = true;
    _destroyComponents.emplace_back(component);
}

void FrameLoop::RunDestroys() {
    const auto later = [](const auto& a, const auto& b) { return DelayedLater(a, b); };
    while (!_delayed.empty() && _delayed.front().due <= Time::timePrecise()) {
        std::pop_heap(_delayed.begin(), _delayed.end(), later);
        // Moved out and popped before use, because pop_heap has only shifted the earliest entry to
        // the back of the vector.
        DelayedDestroy due = std::move(_delayed.back());
        _delayed.pop_back();
        // Goes through QueueDestroy again, so something both due now and already queued is still
        // listed once. Each entry has just one of the two refs filled.
        if (SceneObject* object = due.object.Get()) QueueDestroy(*object, 0.0f);
        if (Component* component = due.component.Get()) QueueDestroy(*component, 0.0f);
    }
    // OnDestroy hooks may destroy more; they go in the same frame.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // The size is read on every turn because a hook may append to this vector. Objects queued
        // here are taken by the loop below, and components queued there by another round of the
        // outer loop.
        for (std::size_t i = 0; i < _destroyComponents.size(); ++i)
            if (Component* component = _destroyComponents[i].Get()) DestroyNow(*component);
        _destroyComponents.clear();
        for (std::size_t i = 0; i < _destroyObjects.size(); ++i)
            if (SceneObject* object = _destroyObjects[i].Get()) DestroyNow(*object);
        _destroyObjects.clear();
    }
    // Compact has to come before Reap, or the update and start lists would keep pointers to freed
    // components.
    if (_needsCompact) Compact();
    for (Scene* scene : _scenesToReap) scene->Reap();
    _scenesToReap.clear();
}

void FrameLoop::DestroyNow(Component& component) {
    // An object waiting to be reaped has already had the hooks of its components run by the
    // hierarchy path.
    if (component._destroyed || component._object->_pendingReap) return;
    // OnDisable comes before OnDestroy, and only for a component that is live; OnDestroy in turn
    // needs _created.
    if (component._live) {
        component._live = false;
        NoteRunsChanged(component);
        component.OnDisable();
    }
    if (component._created) component.OnDestroy();
    component._destroyed = true;
    NoteRunsChanged(component);
    SceneObject::NoteHierarchyChange();
    component._object->scene().NoteComponentsChanged(component._typeId);
    // Event handlers connected on this component check this flag and stop running from here on,
    // although its memory stays until the reap.
    component.LifeBlockOf()->destroyed = true;
    _needsCompact = true;
    component._object->scene().NoteDeadComponents(*component._object);
    MarkForReap(component._object->scene());
}

void FrameLoop::DestroyNow(SceneObject& object) {
    if (object._pendingReap) return;
    _hierarchyScratch.clear();
    CollectHierarchy(object, _hierarchyScratch);
    // The hooks may destroy other hierarchies; work on a copy of this one.
    std::vector<SceneObject*> objects(_hierarchyScratch);
    DisableAndDestroyHooks(objects);
    // Only the root leaves its parent; the descendants are marked for reaping along with it.
    object.transform().DetachFromParent();
    for (SceneObject* o : objects) o->scene().MarkForReap(*o);
    _needsCompact = true;
    MarkForReap(object.scene());
}

// Lists each parent before its children, depth first: a root with children A and C, where A has
// child B, gives root, A, B, C. It appends without clearing, so the caller supplies an empty
// vector.
void FrameLoop::CollectHierarchy(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        CollectHierarchy(root.transform().GetChild(i)->sceneObject(), out);
}

// Two passes, so every live component in the hierarchy gets OnDisable before the first OnDestroy
// runs.
void FrameLoop::DisableAndDestroyHooks(const std::vector<SceneObject*>& objects) {
    // Index loops: a hook may add components to an object that is going away.
    for (SceneObject* object : objects) {
        object->_activeInHierarchy = false;
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component* component = object->_components[i].get();
            if (component->_live) {
                component->_live = false;
                object->scene()._loop->NoteRunsChanged(*component);
                component->OnDisable();
            }
        }
    }
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component* component = object->_components[i].get();
            // Skips components destroyed on their own earlier, whose hooks have already run.
            if (component->_destroyed) continue;
            // Set before OnDestroy here, so a hook that destroys a sibling already handled does
            // not run that one's hooks again.
            component->_destroyed = true;
            object->scene()._loop->NoteRunsChanged(*component);
            SceneObject::NoteHierarchyChange();
            object->scene().NoteComponentsChanged(component->_typeId);
            if (component->_created) component->OnDestroy();
            component->LifeBlockOf()->destroyed = true;
        }
    }
}

void FrameLoop::MarkForReap(Scene& scene) {
    // The flag keeps a scene from being listed more than once while it awaits its reap.
    if (!scene._needsReap) {
        scene._needsReap = true;
        _scenesToReap.push_back(&scene);
    }
}

void FrameLoop::CompactList(std::vector<Updater>& list, std::uint32_t Component::*slot) {
    const std::size_t before = list.size();
    std::erase_if(list, [slot](const Updater& updater) {
        if (!updater.component->_destroyed) return false;
        // Unlisting matters because the old index will soon belong to another component. If index
        // 1 of five goes, the entry at 3 moves to 2 and Renumber corrects its slot.
        updater.component->*slot = kUnlisted;
        return true;
    });
    if (list.size() != before) Renumber(list, slot);
}

// Not for use inside an update pass, which fixes its count beforehand and would run past the
// shortened list.
void FrameLoop::Compact() {
    const auto dead = [](const Component* c) { return c->_destroyed; };
    CompactList(_updaters, &Component::_updateSlot);
    CompactList(_lateUpdaters, &Component::_lateUpdateSlot);
    std::erase_if(_pendingUpdaters, dead);
    std::erase_if(_pendingLateUpdaters, dead);
    std::erase_if(_startQueue, dead);
    _needsCompact = false;
}

}  // namespace engine
