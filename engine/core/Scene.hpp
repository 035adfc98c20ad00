#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.hpp"

namespace engine {

class Component;
class FrameLoop;
struct ObjectTemplate;

// Gives components their collaborators before they are created; the container implements it.
class Injector {
public:
    virtual ~Injector() = default;
    // Once per hierarchy about to wake (a scene's objects, a spawned object), before any
    // component of it is injected.
    virtual void BeforeInject(SceneObject& root) { (void)root; }
    // Once when a scene's objects are about to wake, before BeforeInject of its roots.
    virtual void BeginScene(Scene& scene) { (void)scene; }
    virtual void InjectComponent(Component& component) = 0;
};

// A set of scene objects loaded and unloaded together. The scene owns its objects.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // Position in the scene registry; -1 for the persistent scene.
    int registryIndex() const { return _registryIndex; }
    // True once the scene's objects are awake; objects made before that wake with the scene.
    bool isLoaded() const { return _loaded; }

    // A new root object (awake at once in a loaded scene).
    SceneObject& CreateObject(std::string name);

    // Builds the template's object (and its children) under `parent` or as a root, places it,
    // and wakes it with the rest of the scene (at once in a loaded scene).
    SceneObject& Spawn(const ObjectTemplate& objectTemplate, const Vector3& position,
                       const Quaternion& rotation, Transform* parent = nullptr);

    void SetInjector(Injector* injector) { _injector = injector; }
    Injector* injector() const { return _injector; }

    // The first T on the scene's objects, in creation order; objects inactive in the hierarchy
    // count unless told otherwise.
    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        for (Component* component : ComponentsOfType<T>()) {
            const SceneObject& object = component->sceneObject();
            if (object._pendingReap || (!includeInactive && !object.activeInHierarchy())) continue;
            if (auto* found = SceneObject::Match<T>(component)) return found;
        }
        return nullptr;
    }

    // Every T on the scene's objects, in creation order, appended to `out`.
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = true) const {
        for (Component* component : ComponentsOfType<T>()) {
            const SceneObject& object = component->sceneObject();
            if (object._pendingReap || (!includeInactive && !object.activeInHierarchy())) continue;
            if (auto* found = SceneObject::Match<T>(component)) out.push_back(found);
        }
    }

    // First object with that name, active or not.
    SceneObject* FindObject(std::string_view name) const;
    std::vector<SceneObject*> RootObjects() const;
    int objectCount() const { return static_cast<int>(_objects.size()); }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class FrameLoop;
    friend SceneObject* SpawnCopy(const SceneObject& original, const Vector3& position,
                                  const Quaternion& rotation);

    Scene(FrameLoop& loop, std::string name, int registryIndex);

    SceneObject& NewObject(std::string name, Transform* parent, bool awake);
    // The template's object built and placed, not awake yet.
    SceneObject& Build(const ObjectTemplate& objectTemplate, const Vector3& position,
                       const Quaternion& rotation, Transform* parent);
    // Wakes a built object now when the scene and its parent are awake; else it wakes with them.
    void WakeSpawned(SceneObject& root, const Transform* parent);
    static SceneObject* SpawnCopyOf(const SceneObject& original, const Vector3& position,
                                    const Quaternion& rotation);
    // Injects, creates and enables everything in the hierarchy, in that order, pass by pass.
    void Awaken(SceneObject& root);
    void AwakenAll();
    // Both of the above; the whole scene also begins the injector's scene and counts as loaded.
    void Awaken(std::span<SceneObject* const> roots, bool wholeScene);
    void InjectOne(Component& component);
    // A component of that type joined or left one of the scene's objects.
    void NoteComponentsChanged(std::uint32_t typeId);

    // Whether none of the components that came or went after change `since` can be a T: their
    // types are logged (the log is dropped when it grows long; a list older than it is made
    // again), and a type never yet told apart from T counts as a T.
    template <class T>
    bool NoTChangedSince(std::uint64_t since) const {
        if constexpr (std::is_same_v<T, Component>) {
            return since == _componentChanges;
        } else {
            if (since < _logStart) return false;
            for (std::size_t i = static_cast<std::size_t>(since - _logStart);
                 i < _changedTypes.size(); ++i)
                if (!detail::ComponentCastCache<T>::KnownNot(_changedTypes[i])) return false;
            return true;
        }
    }

    // The T components of the scene's objects in creation order (objects, then components on
    // each), whatever their state; made again when a component that may be a T came or went.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const {
        const std::uint32_t type = ComponentTypes::LookupIdOf<T>();
        if (type >= _byType.size()) _byType.resize(type + 1);
        TypeList& list = _byType[type];
        if (list.built && list.version != _componentChanges && NoTChangedSince<T>(list.version))
            list.version = _componentChanges;
        if (!list.built || list.version != _componentChanges) {
            list.built = true;
            list.version = _componentChanges;
            list.components.clear();
            // Told apart by their type ids: a component is read only when it is a T.
            for (const Listed& listed : AllComponents()) {
                if constexpr (std::is_same_v<T, Component>)
                    list.components.push_back(listed.component);
                else if (detail::ComponentCastCache<T>::Cast(listed.component, listed.typeId))
                    list.components.push_back(listed.component);
            }
        }
        return list.components;
    }
    // Every component of the scene's objects not destroyed, in creation order, with its type id;
    // made again when the scene's components changed since, then shared by every type's list.
    struct Listed {
        Component* component;
        std::uint32_t typeId;
    };
    const std::vector<Listed>& AllComponents() const;
    // Immediate teardown of every object (scene unload and shutdown).
    void DestroyAll();
    // Marks the object as going at the next reap (once).
    void MarkForReap(SceneObject& object);
    // Its destroyed components leave it at the next reap.
    void NoteDeadComponents(SceneObject& object);
    // Frees the objects marked and the destroyed components noted since the last reap.
    void Reap();

    FrameLoop* _loop;
    std::string _name;
    int _registryIndex;
    bool _loaded = false;
    bool _needsReap = false;
    Injector* _injector = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _objects;  // in creation order (serials rise)
    // What the next reap frees, so it visits only those, not every object.
    std::vector<SceneObject*> _toReap;
    std::vector<SceneObject*> _withDeadComponents;
    std::vector<std::size_t> _reapScratch;
    // The lookups' lists, by looked-up type; each is as the scene's components were at change
    // `version`.
    struct TypeList {
        bool built = false;
        std::uint64_t version = 0;
        std::vector<Component*> components;
    };
    std::uint64_t _componentChanges = 0;
    // The type ids of changes _logStart + 1 onwards, in order.
    std::vector<std::uint32_t> _changedTypes;
    std::uint64_t _logStart = 0;
    mutable std::vector<TypeList> _byType;
    mutable std::vector<Listed> _all;
    mutable std::uint64_t _allVersion = ~std::uint64_t{0};
};

// Destroys an object (with its children) or a component at the end of the frame, or after a
// delay in scaled seconds. Destroying twice is harmless.
void Destroy(SceneObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

}  // namespace engine
