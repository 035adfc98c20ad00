#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentTypes.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;
struct ObjectTemplate;

// An object in a scene: a name, a tag, a layer, an active state, a transform in the hierarchy
// and the components it owns.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);
    // How many times any object's layer has changed, so what keeps layers aside can tell
    // whether they are still current.
    static std::uint64_t layerChanges() { return _layerChanges; }
    // How many times any object's parent, place among its siblings or list of components has
    // changed (a component added or destroyed, an object gone), so what keeps an order of
    // objects aside can tell whether it still holds.
    static std::uint64_t hierarchyChanges() { return _hierarchyChanges; }
    // The same changes counted only where they touch a watched object (its parent, a child, its
    // place among its siblings, a component added), or when a watched object is destroyed: an
    // order kept over a few objects (the user interface's) need not be remade when a unit
    // spawns elsewhere. Watched means marked since the last UnwatchAll.
    static std::uint64_t watchedHierarchyChanges() { return _watchedHierarchyChanges; }
    void Watch() { _watchedIn = _watchRound; }
    bool watched() const { return _watchedIn == _watchRound; }
    static void UnwatchAll() { ++_watchRound; }
    // Counts a change that touches `object` when it is watched.
    static void NoteChangeTouching(const SceneObject* object) {
        if (object && object->watched()) ++_watchedHierarchyChanges;
    }
    // Counts a change the watcher cannot pin on an object (something it kept went away).
    static void NoteWatchedChange() { ++_watchedHierarchyChanges; }

    // Its own switch, as SetActive left it, whatever its parents are.
    bool active() const { return _active; }
    // Active, and every parent too.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Deactivating disables every component below (and stops their routines); activating
    // creates components that were never created and enables the enabled ones.
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }
    // False while the object is still being built (by a template or a scene under construction).
    bool isAwake() const { return _awake; }
    // The template this object was spawned from (templates outlive what they spawn); null for
    // objects made otherwise, the children a template builds included.
    const ObjectTemplate* spawnedFrom() const { return _spawnedFrom; }

    // A new child object, under the same scene; built alongside when this object is still being
    // built, awake at once otherwise.
    SceneObject& CreateChild(std::string name);

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        return AddComponentInOrder<T>(ExecutionOrderOf<T>(), std::forward<A>(args)...);
    }

    // As AddComponent, but this one component starts and updates at `executionOrder` instead of
    // its kind's: a scene can run one instance ahead of the rest of its kind.
    template <class T, class... A>
    T& AddComponentInOrder(int executionOrder, A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        using Hook = void (Component::*)();
        constexpr bool updates = !std::is_same_v<decltype(&T::OnUpdate), Hook>;
        constexpr bool lateUpdates = !std::is_same_v<decltype(&T::OnLateUpdate), Hook>;
        Attach(std::move(component), executionOrder, updates, lateUpdates);
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = Match<T>(component.get())) return found;
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components)
            if (auto* found = Match<T>(component.get())) out.push_back(found);
    }

    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (int i = 0; i < _transform.childCount(); ++i)
            if (auto* found = _transform.GetChild(i)->sceneObject().GetComponentInChildren<T>(
                    includeInactive))
                return found;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (int i = 0; i < _transform.childCount(); ++i)
            _transform.GetChild(i)->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object; object = object->parentObject()) {
            if (!includeInactive && !object->_activeInHierarchy) continue;
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    std::span<const std::unique_ptr<Component>> components() const { return _components; }
    SceneObject* parentObject() const {
        Transform* parent = _transform.parent();
        return parent ? &parent->sceneObject() : nullptr;
    }

private:
    friend class Scene;
    friend class MemoryPoolBase;
    friend class Component;
    friend class FrameLoop;
    friend class Transform;

    SceneObject(Scene& scene, std::string name);

    template <class T>
    static T* Match(Component* component) {
        if (!component || component->_destroyed) return nullptr;
        if constexpr (std::is_same_v<T, Component>)
            return component;
        else
            return detail::ComponentCastCache<T>::Cast(component, component->typeId());
    }

    void Attach(std::unique_ptr<Component> component, int executionOrder, bool updates,
                bool lateUpdates);
    void RefreshActiveInHierarchy(bool parentActive);
    static void NoteHierarchyChange() { ++_hierarchyChanges; }

public:
    // Engine-internal: the shared passes of waking and sleeping hierarchies: the shared passes of
    // waking and sleeping hierarchies.
    static void WakeComponents(const std::vector<SceneObject*>& objects);
    static void SleepComponents(const std::vector<SceneObject*>& objects);
    static void EnableComponent(Component& component);
    static void DisableComponent(Component& component);

private:
    // Updates the flags below `object` and lists the objects whose state changed.
    static void CollectChanging(SceneObject& object, bool parentActive,
                                std::vector<SceneObject*>& out);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    static inline std::uint64_t _layerChanges = 0;
    static inline std::uint64_t _hierarchyChanges = 0;
    static inline std::uint64_t _watchedHierarchyChanges = 0;
    static inline std::uint64_t _watchRound = 1;
    std::uint64_t _watchedIn = 0;
    bool _active = true;
    bool _activeInHierarchy = true;
    bool _awake = false;
    bool _pendingReap = false;
    bool _listedWithDeadComponents = false;  // in its scene's list for the next reap
    std::uint64_t _serial = 0;               // creation order, the order of the scene's list
    const ObjectTemplate* _spawnedFrom = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

// Here, not in Component's header, where the scene object is not yet complete: asked for on
// every hot path, so it must inline.
inline Transform& Component::transform() const {
    return _object->transform();
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    _object->GetComponents<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _object->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _object->GetComponentInParent<T>(includeInactive);
}

// The component as a T, or null: a dynamic_cast answered from a table after the first time a
// component of its type was asked (lookups run every frame over many components).
template <class T>
T* ComponentCast(Component* component) {
    using U = std::remove_const_t<T>;
    if (!component) return nullptr;
    return detail::ComponentCastCache<U>::Cast(component, component->typeId());
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
