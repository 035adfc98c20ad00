#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Resolver;
class SceneObject;
class Transform;

// A component kind may declare `static constexpr int kExecutionOrder = N;` to order its start
// steps and per-frame updates against other kinds: lower runs first, 0 by default; within one
// order, components go in creation order.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; })
        return T::kExecutionOrder;
    else
        return 0;
}

// A behaviour attached to a scene object.
//
// Lifecycle, in this order: Inject (by the container), OnCreate, OnEnable, OnStart (before the
// first update, at the start step of the next frame for components made during a frame),
// OnUpdate then OnLateUpdate every frame, OnDisable, OnDestroy (at the end of the frame in which
// Destroy was called). A component on an inactive object is injected at once but created only
// when its object first becomes active. Overrides call their base's hook first.
class Component : public Object {
public:
    ~Component() override;

    // Receives collaborators from the container before OnCreate.
    virtual void Inject(Resolver& resolver);

    SceneObject& sceneObject() const { return *_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy (and created).
    bool enabledInHierarchy() const { return _live; }
    bool hasStarted() const { return _started; }
    // Changes every time the component is enabled; routines use it to end with the enable they
    // began in.
    std::uint32_t enableGeneration() const { return _enableGeneration; }
    // Dense id of the dynamic type (ComponentTypes), for cheap type tests.
    std::uint32_t typeId() const { return _typeId; }
    // What orders starts and updates: the execution order, then the creation sequence.
    int executionOrder() const { return _executionOrder; }
    std::uint64_t creationSequence() const { return _sequence; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Hooks are public so that AddComponent can tell which kinds update; overrides stay public.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    friend class FrameLoop;

    SceneObject* _object = nullptr;
    std::uint64_t _sequence = 0;
    // ComponentTypes id of the dynamic type, given when attached.
    std::uint32_t _typeId = 0;
    int _executionOrder = 0;
    std::uint32_t _enableGeneration = 0;
    // Places in the frame loop's update and late-update lists (all ones: not listed).
    std::uint32_t _updateSlot = 0xFFFFFFFFu;
    std::uint32_t _lateUpdateSlot = 0xFFFFFFFFu;
    bool _enabled = true;
    bool _injected = false;
    bool _created = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _wantsUpdate = false;
    bool _wantsLateUpdate = false;
    bool _destroyed = false;
};

}  // namespace engine

// The lookup templates above are defined with the scene object; including it here means no
// caller can end up with a declared but undefined lookup at link time.
#include "engine/core/SceneObject.hpp"  // IWYU pragma: export
