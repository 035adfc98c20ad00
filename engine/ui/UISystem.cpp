#include "engine/ui/UISystem.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/LayoutController.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parentObject(); o; o = o->parentObject()) ++depth;
    return depth;
}

}  // namespace

UISystem::UISystem(Application& app) {
    // Input takes the host's events first: it must step before the dispatch.
    app.GetSystem<Input>();
    app.AddPhaseHandler(FramePhase::Input, *this);
    app.AddPhaseHandler(FramePhase::EndOfFrame, *this);
    _canvases.reserve(16);
    _raycasters.reserve(16);
    _controllers.reserve(32);
    _layoutScratch.reserve(32);
}

UISystem::~UISystem() = default;

UISystem& UISystem::Current() {
    return Application::Current().GetSystem<UISystem>();
}

void UISystem::Step(FramePhase phase) {
    if (phase != FramePhase::Input && phase != FramePhase::EndOfFrame) return;
    Refresh();
    if (phase == FramePhase::Input)
        if (EventSystem* eventSystem = currentEventSystem())
            eventSystem->ProcessInput(Input::Current());
}

void UISystem::Refresh() {
    RunLayouts();
    KeepSyncOrder();
    for (const SyncRoot& root : _syncRoots) {
        if (!root.canvas->sceneObject().activeInHierarchy()) continue;
        // Rectangles above the canvas first; the pass below takes the canvas itself.
        if (root.above) root.above->SyncTransforms();
        SyncInOrder(root);
    }
}

void UISystem::KeepSyncOrder() {
    if (!_syncOrderStale && _syncOrderVersion == SceneObject::hierarchyChanges()) return;
    _syncOrderStale = false;
    _syncOrderVersion = SceneObject::hierarchyChanges();
    _syncRoots.clear();
    _syncOrder.clear();
    for (Canvas* canvas : _canvases) {
        if (!canvas->isRootCanvas()) continue;
        const SceneObject* up = canvas->sceneObject().parentObject();
        RectTransform* above = up ? up->GetComponent<RectTransform>() : nullptr;
        const auto begin = static_cast<std::uint32_t>(_syncOrder.size());
        AddStops(canvas->sceneObject(), -1, false);
        _syncRoots.push_back({canvas, above, begin, static_cast<std::uint32_t>(_syncOrder.size())});
    }
    _syncSizes.resize(_syncOrder.size());
}

void UISystem::AddStops(SceneObject& object, std::int32_t parent, bool underCanvas) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvasHere() : nullptr;
    const auto index = static_cast<std::int32_t>(_syncOrder.size());
    _syncOrder.push_back({&object, rect, canvas, parent, 0, underCanvas});
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        AddStops(transform.GetChild(i)->sceneObject(), index, underCanvas || canvas);
    _syncOrder[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(_syncOrder.size());
}

void UISystem::SyncInOrder(const SyncRoot& root) {
    // The root canvas syncs within its parent's rectangle, as SyncSubtree would.
    Vector2 rootParentSize;
    if (root.above) rootParentSize = root.above->size();
    std::uint32_t i = root.begin;
    while (i < root.end) {
        const SyncStop& stop = _syncOrder[i];
        // An inactive object and, below a switched-off canvas, the objects under it are
        // passed over, as the walk does.
        if (!stop.object->activeInHierarchy()) {
            i = stop.end;
            continue;
        }
        const RectTransform* parent = nullptr;
        Vector2 parentSize;
        if (stop.parent < 0) {
            parent = root.above;
            parentSize = rootParentSize;
        } else {
            parent = _syncOrder[static_cast<std::size_t>(stop.parent)].rect;
            parentSize = _syncSizes[static_cast<std::size_t>(stop.parent)];
        }
        Vector2 size;
        if (stop.rect)
            size = stop.rect->SyncTransformWithin(
                parent, parentSize, stop.canvas && !stop.underCanvas ? stop.canvas : nullptr);
        _syncSizes[i] = size;
        if (stop.canvas && !stop.canvas->enabled()) {
            i = stop.end;
            continue;
        }
        ++i;
    }
}

void UISystem::SyncSubtree(SceneObject& root) {
    const RectTransform* parent = nullptr;
    Vector2 parentSize;
    if (SceneObject* above = root.parentObject()) {
        parent = above->GetComponent<RectTransform>();
        if (parent) parentSize = parent->size();
    }
    SyncSubtreeWithin(root, parent, parentSize);
}

void UISystem::SyncSubtreeWithin(SceneObject& root, const RectTransform* parent,
                                 Vector2 parentSize) {
    const SceneObject* above = root.parentObject();
    SyncBelow(root, parent, parentSize, above && Canvas::Of(*above));
}

void UISystem::SyncBelow(SceneObject& object, const RectTransform* parent, Vector2 parentSize,
                         bool underCanvas) {
    if (!object.activeInHierarchy()) return;
    // A canvas brings a rectangle. Only a canvas with none above it drives its own rectangle.
    RectTransform* rect = object.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvasHere() : nullptr;
    Vector2 size;
    if (rect)
        size = rect->SyncTransformWithin(parent, parentSize,
                                         canvas && !underCanvas ? canvas : nullptr);
    // A switched-off canvas shows and hit-tests nothing: what is under it is reconciled when
    // it comes back on (the sync compares against what it last saw).
    if (canvas && !canvas->enabled()) return;
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        SyncBelow(transform.GetChild(i)->sceneObject(), rect, size, underCanvas || canvas);
}

void UISystem::RunLayouts() {
    // Parents before children: the order holds while no controller came or went and the
    // hierarchy is as it was.
    if (_layoutOrderStale || _layoutOrderVersion != SceneObject::hierarchyChanges()) {
        _layoutOrderStale = false;
        _layoutOrderVersion = SceneObject::hierarchyChanges();
        _layoutScratch.clear();
        for (LayoutController* controller : _controllers)
            _layoutScratch.push_back({DepthOf(controller->sceneObject()), controller->layoutStage(),
                                      controller->InstanceId(), controller});
        std::sort(_layoutScratch.begin(), _layoutScratch.end(),
                  [](const LayoutEntry& a, const LayoutEntry& b) {
                      if (a.depth != b.depth) return a.depth < b.depth;
                      if (a.stage != b.stage) return a.stage < b.stage;
                      return a.order < b.order;
                  });
    }
    for (const LayoutEntry& entry : _layoutScratch)
        if (entry.controller->enabledInHierarchy()) entry.controller->RefreshIfChanged();
}

void UISystem::Add(Canvas& canvas) {
    AddOnce(_canvases, canvas);
    _syncOrderStale = true;
}
void UISystem::Remove(Canvas& canvas) {
    RemoveItem(_canvases, canvas);
    _syncOrderStale = true;
}
void UISystem::Add(GraphicRaycaster& raycaster) {
    AddOnce(_raycasters, raycaster);
}
void UISystem::Remove(GraphicRaycaster& raycaster) {
    RemoveItem(_raycasters, raycaster);
}
void UISystem::Add(EventSystem& eventSystem) {
    AddOnce(_eventSystems, eventSystem);
}
void UISystem::Remove(EventSystem& eventSystem) {
    RemoveItem(_eventSystems, eventSystem);
}
void UISystem::Add(LayoutController& controller) {
    AddOnce(_controllers, controller);
    _layoutOrderStale = true;
}
void UISystem::Remove(LayoutController& controller) {
    RemoveItem(_controllers, controller);
    _layoutOrderStale = true;
}

EventSystem* UISystem::currentEventSystem() const {
    return _eventSystems.empty() ? nullptr : _eventSystems.front();
}

}  // namespace engine
