/*
 * Attaches components to scene objects and carries active-state changes down the hierarchy. A
 * change first rewrites the flags of the affected subtree, then runs callbacks over the collected
 * objects, so callbacks see flags that already agree. Callbacks may re-enter this code, so the
 * passes recheck state before each call. Counters bumped along the way tell holders of cached
 * orders that they are out of date.
 */
#include "engine/core/SceneObject.hpp"

#include <array>
#include <string>

#include "engine/core/ComponentTypes.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace {
std::uint64_t g_nextComponentSequence = 1;
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    NoteChangeTouching(this);
    // Round 0 never matches, as rounds start at 1 and go up. The transform member is destroyed
    // after this body and reports its detachment against this object, which would otherwise count
    // the same loss twice.
    _watchedIn = 0;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " out of range 0-31 on '" + _name + "'.");
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    ++_layerChanges;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return _scene->NewObject(std::move(name), &_transform, _awake);
}

// The component must not be null. On an awake, active object it is created, and enabled if its
// switch is on, before this returns; under an inactive one OnCreate waits for the WakeComponents
// pass of the activation.
void SceneObject::Attach(std::unique_ptr<Component> component, int executionOrder, bool updates,
                         bool lateUpdates) {
    Component& c = *component;
    c._object = this;
    c._sequence = g_nextComponentSequence++;
    c._typeId = ComponentTypes::IdOf(typeid(c));
    c._executionOrder = executionOrder;
    c._wantsUpdate = updates;
    c._wantsLateUpdate = lateUpdates;
    _components.push_back(std::move(component));
    NoteHierarchyChange();
    NoteChangeTouching(this);
    _scene->NoteComponentsChanged(c._typeId);
    _scene->_loop->RegisterUpdates(c);
    if (!_awake) return;
    _scene->InjectOne(c);
    if (!_activeInHierarchy || _pendingReap) return;
    c._created = true;
    c.OnCreate();
    // OnCreate may have disabled or destroyed the component, deactivated the object or already led
    // to the enabling, so each is checked again.
    if (c._enabled && !c._live && !c._destroyed && _activeInHierarchy) EnableComponent(c);
}

void SceneObject::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    const SceneObject* parent = parentObject();
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && _active;
    // Switching an object on under an inactive parent gives true && false, equal to the stored
    // false, so nothing below is touched.
    if (active == _activeInHierarchy) return;
    // Objects are shown and hidden during battle frames (bars, indicators), so the list of those
    // changing is a scratch list kept per nesting depth (an OnEnable may activate another object)
    // instead of a new vector each time.
    static constexpr std::size_t kScratchDepth = 8;
    static std::array<std::vector<SceneObject*>, kScratchDepth> scratch;
    static std::size_t depth = 0;
    std::vector<SceneObject*> overflow;
    const bool pooled = depth < kScratchDepth;
    std::vector<SceneObject*>& changed = pooled ? scratch[depth] : overflow;
    changed.clear();
    struct DepthGuard {
        bool pooled;
        ~DepthGuard() {
            if (pooled) --depth;
        }
    } guard{pooled};
    // Raised before any callback runs, so a nested call takes the next slot and leaves this list
    // intact; a ninth level uses its own vector. The guard lowers it on the early return too.
    if (pooled) ++depth;
    CollectChanging(*this, parentActive, changed);
    if (!_awake || _pendingReap) return;
    if (active)
        WakeComponents(changed);
    else
        SleepComponents(changed);
}

void SceneObject::WakeComponents(const std::vector<SceneObject*>& objects) {
    // All created first, then all enabled: an OnEnable may rely on any sibling's OnCreate.
    for (SceneObject* object : objects) {
        // Indexed, with the size read again each time, because OnCreate may add components and
        // move the vector's storage.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component* c = object->_components[i].get();
            if (!object->_activeInHierarchy || c->_created || c->_destroyed) continue;
            c->_created = true;
            c->OnCreate();
        }
    }
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component* c = object->_components[i].get();
            if (!object->_activeInHierarchy || !c->_created || !c->_enabled || c->_live ||
                c->_destroyed)
                continue;
            EnableComponent(*c);
        }
    }
}

void SceneObject::SleepComponents(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component* c = object->_components[i].get();
            // An earlier OnDisable may have activated the object again; its components that are
            // still live then stay enabled.
            if (c->_live && !object->_activeInHierarchy) DisableComponent(*c);
        }
    }
}

void SceneObject::EnableComponent(Component& component) {
    // Set before OnEnable so that a nested pass skips this component instead of enabling it twice.
    component._live = true;
    component._object->_scene->_loop->NoteRunsChanged(component);
    ++component._enableGeneration;
    component._object->_scene->_loop->QueueStart(component);
    component.OnEnable();
}

void SceneObject::DisableComponent(Component& component) {
    component._live = false;
    component._object->_scene->_loop->NoteRunsChanged(component);
    component.OnDisable();
}

void SceneObject::CollectChanging(SceneObject& object, bool parentActive,
                                  std::vector<SceneObject*>& out) {
    const bool active = parentActive && object._active;
    // A child that is switched off itself stays inactive either way, so its whole branch is
    // skipped.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    out.push_back(&object);
    for (int i = 0; i < object._transform.childCount(); ++i)
        CollectChanging(object._transform.GetChild(i)->sceneObject(), active, out);
}

}  // namespace engine
