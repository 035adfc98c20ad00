/*
 * Makes, wakes, looks up and frees the objects of a scene. NewObject appends each object with a
 * rising serial, Build runs a template on a sleeping object, and Awaken then injects components
 * before any of their hooks run. Freeing takes two steps: objects and components are first marked
 * and listed, and Reap later cuts their links and releases them. Reap's binary search depends on
 * _objects staying in serial order, so objects may only be appended or erased in place. Component
 * changes are counted and logged by type, which tells the cached lookup lists when they are stale.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"

namespace engine {

Scene::Scene(FrameLoop& loop, std::string name, int registryIndex)
    : _loop(&loop), _name(std::move(name)), _registryIndex(registryIndex) {}

// Teardown calls into the frame loop while objects remain, so the loop must outlive the scene.
Scene::~Scene() {
    DestroyAll();
}

SceneObject& Scene::CreateObject(std::string name) {
    return NewObject(std::move(name), nullptr, _loaded);
}

SceneObject& Scene::NewObject(std::string name, Transform* parent, bool awake) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& result = *object;
    // One counter serves every scene and numbers are not reused, so appending keeps _objects
    // sorted by serial.
    static std::uint64_t nextSerial = 1;
    result._serial = nextSerial++;
    result._awake = awake;
    _objects.push_back(std::move(object));
    if (parent) result.transform().SetParent(parent, false);
    return result;
}

SceneObject& Scene::Spawn(const ObjectTemplate& objectTemplate, const Vector3& position,
                          const Quaternion& rotation, Transform* parent) {
    SceneObject& root = Build(objectTemplate, position, rotation, parent);
    WakeSpawned(root, parent);
    return root;
}

SceneObject& Scene::Build(const ObjectTemplate& objectTemplate, const Vector3& position,
                          const Quaternion& rotation, Transform* parent) {
    // Asleep even in a loaded scene, so that the placement below is done before Awaken runs a
    // hook.
    SceneObject& root = NewObject(objectTemplate.name, parent, false);
    root._spawnedFrom = &objectTemplate;
    if (objectTemplate.build) objectTemplate.build(root);
    // Set after the builder, so the caller's placement replaces whatever the builder gave the
    // root.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

void Scene::WakeSpawned(SceneObject& root, const Transform* parent) {
    // Under a sleeping parent nothing happens here: the new object is in that parent's hierarchy
    // and is collected when the parent wakes.
    if (_loaded && (!parent || parent->sceneObject().isAwake())) Awaken(root);
}

void Scene::InjectOne(Component& component) {
    if (component._injected) return;
    // Set before the call, so a nested wake cannot inject the component twice. It is also set when
    // there is no injector, so an injector given later does not reach components that already
    // woke.
    component._injected = true;
    if (_injector) _injector->InjectComponent(component);
}

void Scene::Awaken(SceneObject& root) {
    SceneObject* roots[] = {&root};
    Awaken(roots, false);
}

void Scene::AwakenAll() {
    std::vector<SceneObject*> roots;
    // Roots only, because the hierarchy walk adds their children; listing a child here too would
    // collect it twice.
    for (const auto& object : _objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    Awaken(roots, true);
}

void Scene::Awaken(std::span<SceneObject* const> roots, bool wholeScene) {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots) FrameLoop::CollectHierarchy(*root, objects);
    if (_injector) {
        if (wholeScene) _injector->BeginScene(*this);
        for (SceneObject* root : roots) _injector->BeforeInject(*root);
    }
    // Indexed, with the size read again each turn, so a component added to the object during
    // injection is injected too and growth of the vector does not break the loop.
    for (SceneObject* object : objects)
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            InjectOne(*object->_components[i]);
    // The whole batch is marked before the first hook runs, so a hook that spawns under any of
    // these objects finds an awake parent.
    for (SceneObject* object : objects) object->_awake = true;
    // Objects made by the hooks below wake at once.
    if (wholeScene) _loaded = true;
    SceneObject::WakeComponents(objects);
}

void Scene::DestroyAll() {
    // OnDestroy hooks could make new objects; a few rounds catch them, then they go quietly.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        std::vector<SceneObject*> objects;
        for (const auto& object : _objects)
            if (!object->transform().parent() && !object->_pendingReap)
                FrameLoop::CollectHierarchy(*object, objects);
        FrameLoop::DisableAndDestroyHooks(objects);
        for (const auto& object : _objects) MarkForReap(*object);
        _loop->Compact();
        Reap();
    }
    // Whatever is left after eight rounds goes without its hooks, so the flags and change notes
    // are set by hand here. Without the change note a cached lookup list could keep pointers to
    // freed components.
    if (!_objects.empty()) {
        Log::Error("Scene '" + _name + "' kept making objects while unloading; dropped them.");
        for (const auto& object : _objects)
            for (auto& component : object->_components) {
                component->_destroyed = true;
                _loop->NoteRunsChanged(*component);
                component->LifeBlockOf()->destroyed = true;
                SceneObject::NoteHierarchyChange();
                NoteComponentsChanged(component->_typeId);
            }
        for (const auto& object : _objects) MarkForReap(*object);
        _loop->Compact();
        Reap();
    }
    _loaded = false;
}

void Scene::MarkForReap(SceneObject& object) {
    if (object._pendingReap) return;
    object._pendingReap = true;
    _toReap.push_back(&object);
}

void Scene::NoteDeadComponents(SceneObject& object) {
    if (object._listedWithDeadComponents) return;
    object._listedWithDeadComponents = true;
    _withDeadComponents.push_back(&object);
}

void Scene::Reap() {
    _needsReap = false;
    SceneObject::NoteHierarchyChange();
    // What it frees was noted when it was destroyed: no lookup list still holds it.
    // Both lists in the scene's order and taken together, as one walk over every object would.
    const auto bySerial = [](const SceneObject* a, const SceneObject* b) {
        return a->_serial < b->_serial;
    };
    // Sorting allows one merged walk. With serials 3 and 7 to reap and 3 and 5 holding dead
    // components, the order is 3 (components), 3 (object), 5, 7. On a tie the component branch
    // comes first and skips the object, as it is going anyway.
    std::sort(_toReap.begin(), _toReap.end(), bySerial);
    std::sort(_withDeadComponents.begin(), _withDeadComponents.end(), bySerial);
    std::size_t dead = 0;
    for (std::size_t gone = 0; gone < _toReap.size() || dead < _withDeadComponents.size();) {
        if (gone < _toReap.size() && (dead == _withDeadComponents.size() ||
                                      bySerial(_toReap[gone], _withDeadComponents[dead]))) {
            // Links are cut while every listed object still exists. A child that is also marked is
            // passed over here, since its own turn clears its parent.
            Transform& transform = _toReap[gone++]->transform();
            // Children that survive (reparented in a hook) become roots.
            for (Transform* child : transform._children)
                if (!child->sceneObject()._pendingReap) child->_parent = nullptr;
            transform._children.clear();
            transform._parent = nullptr;
        } else {
            SceneObject& object = *_withDeadComponents[dead++];
            // Cleared so that the surviving object can be listed again when it next loses a
            // component.
            object._listedWithDeadComponents = false;
            if (object._pendingReap) continue;  // its components go with it
            std::erase_if(object._components,
                          [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
        }
    }
    _withDeadComponents.clear();
    if (_toReap.empty()) return;
    // Their places first (the list is in serial order), then freed front to back.
    _reapScratch.clear();
    // With serials 2, 5, 9, 12 in the scene and 5 and 12 to reap, the places are 1 and 3. All are
    // found before anything is freed, because the search reads the serial of the entries it probes
    // and a freed one is null.
    for (const SceneObject* object : _toReap) {
        const auto at = std::lower_bound(_objects.begin(), _objects.end(), object->_serial,
                                         [](const std::unique_ptr<SceneObject>& o,
                                            std::uint64_t serial) { return o->_serial < serial; });
        // The search gives the first serial not below the wanted one, so an object missing from
        // the list would land on another entry; the pointer check keeps that one alive.
        if (at != _objects.end() && at->get() == object)
            _reapScratch.push_back(static_cast<std::size_t>(at - _objects.begin()));
    }
    _toReap.clear();
    // Resetting leaves a hole, so the remaining places stay valid; the holes are then closed in
    // one pass that keeps the order.
    for (const std::size_t at : _reapScratch) _objects[at].reset();
    std::erase(_objects, nullptr);
}

void Scene::NoteComponentsChanged(std::uint32_t typeId) {
    // Long enough for the changes between two lookups of a frame; a list older than that is
    // made again whatever came or went.
    constexpr std::size_t kLogLength = 1024;
    if (_changedTypes.capacity() < kLogLength) _changedTypes.reserve(kLogLength);
    if (_changedTypes.size() == kLogLength) {
        _changedTypes.clear();
        // Taken before the count rises, so entry 0 is change _logStart + 1. When the log fills at
        // change 1024, the next change is 1025 at index 0, and a list made at version 1000 has to
        // be rebuilt.
        _logStart = _componentChanges;
    }
    ++_componentChanges;
    _changedTypes.push_back(typeId);
}

const std::vector<Scene::Listed>& Scene::AllComponents() const {
    // _allVersion starts at the largest value, so the first call builds the list even when no
    // change was counted. A rebuild reuses the same vector, so the returned reference shows the
    // new contents.
    if (_allVersion != _componentChanges) {
        _allVersion = _componentChanges;
        _all.clear();
        for (const auto& object : _objects)
            for (const auto& component : object->_components)
                if (!component->_destroyed) _all.push_back({component.get(), component->_typeId});
    }
    return _all;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    // Marked objects stay in _objects until the reap, so they are passed over here.
    for (const auto& object : _objects)
        if (!object->_pendingReap && object->name() == name) return object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects)
        if (!object->_pendingReap && !object->transform().parent()) roots.push_back(object.get());
    return roots;
}

void Destroy(SceneObject* object, float delay) {
    if (!object) return;
    Application::Current().frameLoop().QueueDestroy(*object, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    Application::Current().frameLoop().QueueDestroy(*component, delay);
}

SceneObject* Spawn(const ObjectTemplate& objectTemplate, const Vector3& position,
                   const Quaternion& rotation, Transform* parent) {
    if (!objectTemplate.build) {
        Log::Error("Template '" + objectTemplate.name + "' has no builder; nothing spawned.");
        return nullptr;
    }
    // The parent's scene wins over the active one, so a spawn under a persistent object stays in
    // the persistent scene.
    Scene* scene =
        parent ? &parent->sceneObject().scene() : Application::Current().scenes().activeScene();
    if (!scene) {
        Log::Error("No scene to spawn '" + objectTemplate.name + "' into.");
        return nullptr;
    }
    return &scene->Spawn(objectTemplate, position, rotation, parent);
}

SceneObject* Spawn(const ObjectTemplate& objectTemplate, Transform* parent) {
    return Spawn(objectTemplate, parent ? parent->position() : Vector3::zero(),
                 parent ? parent->rotation() : Quaternion::Identity(), parent);
}

SceneObject* SpawnCopy(const SceneObject& original, const Vector3& position,
                       const Quaternion& rotation) {
    return Scene::SpawnCopyOf(original, position, rotation);
}

SceneObject* Scene::SpawnCopyOf(const SceneObject& original, const Vector3& position,
                                const Quaternion& rotation) {
    // The copy is built afresh from the template: apart from the parent and local scale, changes
    // made to the original since its spawn are not carried over.
    const ObjectTemplate* objectTemplate = original.spawnedFrom();
    if (!objectTemplate) {
        Log::Error("'" + original.name() + "' was not spawned from a template; no copy made.");
        return nullptr;
    }
    // Ancestors count too, since destroying an object takes its children with it.
    for (const SceneObject* o = &original; o; o = o->parentObject()) {
        if (o->IsPendingDestroy() || o->_pendingReap) {
            Log::Error("'" + original.name() + "' is destroyed; no copy made.");
            return nullptr;
        }
    }
    // Under the original's parent, so in its scene; the template then sets the scale it builds
    // with, which the original's own scale replaces before anything wakes.
    Transform* parent = original.transform().parent();
    SceneObject& copy = original.scene().Build(*objectTemplate, position, rotation, parent);
    copy.transform().SetLocalScale(original.transform().localScale());
    copy.scene().WakeSpawned(copy, parent);
    return &copy;
}

}  // namespace engine
