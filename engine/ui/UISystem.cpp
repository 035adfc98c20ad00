#include "engine/ui/UISystem.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/LayoutController.hpp"
#include "engine/ui/LayoutSetting.hpp"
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
    KeepOrders();
    RunLayouts();
    // A layout may have moved objects about.
    KeepOrders();
    for (const SyncRoot& root : _syncRoots) {
        if (!root.canvas->sceneObject().activeInHierarchy()) continue;
        // Rectangles above the canvas first; the pass below takes the canvas itself.
        SyncInOrder(root, SyncAbove(root));
    }
    _syncEverything = false;
}

void UISystem::KeepOrders() {
    const std::uint64_t changes = SceneObject::watchedHierarchyChanges();
    if (_syncOrderStale || changes != _ordersVersion) {
        // The marks of the old orders go; the new ones mark what they hold.
        SceneObject::UnwatchAll();
        ++_orderRound;
        MakeSyncOrder();
        MakeLayoutOrder();
        _syncEverything = true;
    } else if (_layoutOrderStale) {
        MakeLayoutOrder();
    }
    _syncOrderStale = false;
    _layoutOrderStale = false;
    _ordersVersion = SceneObject::watchedHierarchyChanges();
}

void UISystem::MakeSyncOrder() {
    _syncRoots.clear();
    _syncOrder.clear();
    for (Canvas* canvas : _canvases) {
        if (!canvas->isRootCanvas()) continue;
        // A parent, a canvas or a rectangle coming above it changes what it is.
        for (SceneObject* up = canvas->sceneObject().parentObject(); up; up = up->parentObject())
            up->Watch();
        const SceneObject* up = canvas->sceneObject().parentObject();
        RectTransform* above = up ? up->GetComponent<RectTransform>() : nullptr;
        const bool aboveIsTop = above && !above->parentRect();
        const auto begin = static_cast<std::uint32_t>(_syncOrder.size());
        AddStops(canvas->sceneObject(), -1, false);
        _syncRoots.push_back(
            {canvas, above, aboveIsTop, begin, static_cast<std::uint32_t>(_syncOrder.size())});
    }
    _syncSizes.resize(_syncOrder.size());
    _syncAllBelow.resize(_syncOrder.size());
}

void UISystem::AddStops(SceneObject& object, std::int32_t parent, bool underCanvas) {
    object.Watch();
    RectTransform* rect = object.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvasHere() : nullptr;
    if (rect) rect->_orderRound = _orderRound;
    const auto index = static_cast<std::int32_t>(_syncOrder.size());
    _syncOrder.push_back({&object, rect, canvas, parent, 0, underCanvas});
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        AddStops(transform.GetChild(i)->sceneObject(), index, underCanvas || canvas);
    _syncOrder[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(_syncOrder.size());
}

Vector2 UISystem::SyncAbove(const SyncRoot& root) {
    RectTransform* above = root.above;
    if (!above) return Vector2::zero();
    // Alone at the top, with no canvas on or above it (the canvas below is a root), a rectangle
    // left unmarked since its last sync still has the size that sync found.
    if (root.aboveIsTop && above->_synced && !above->_changed) return above->_last.size;
    above->SyncTransforms();
    return above->size();
}

void UISystem::SyncInOrder(const SyncRoot& root, Vector2 rootParentSize) {
    // The root canvas syncs within its parent's rectangle, as SyncSubtree would.
    std::uint32_t i = root.begin;
    while (i < root.end) {
        const SyncStop& stop = _syncOrder[i];
        // An inactive object and, below a switched-off canvas, the objects under it are
        // passed over, as the walk does; their marks stay for when they come back.
        if (!stop.object->activeInHierarchy()) {
            i = stop.end;
            continue;
        }
        const RectTransform* parent = nullptr;
        Vector2 parentSize;
        bool parentReshaped = true;
        if (stop.parent < 0) {
            parent = root.above;
            parentSize = rootParentSize;
        } else {
            const auto up = static_cast<std::size_t>(stop.parent);
            parent = _syncOrder[up].rect;
            parentSize = _syncSizes[up];
            parentReshaped = _syncAllBelow[up] != 0;
        }
        RectTransform* rect = stop.rect;
        Canvas* driving = stop.canvas && !stop.underCanvas ? stop.canvas : nullptr;
        // A clean rectangle under a parent of the same shape: nothing below it changed either.
        // The root canvas's parent is compared with what its rectangle last synced within, and
        // its placing must hold; then its sync would find nothing to do.
        if (rect && !_syncEverything && !rect->_changed && !rect->_changedBelow &&
            !rect->_reshaped &&
            (stop.parent < 0
                 ? rect->_watchingTransform && (!driving || driving->PlacementHolds()) &&
                       rect->Unchanged(parent, parentSize, driving)
                 : !parentReshaped)) {
            i = stop.end;
            continue;
        }
        Vector2 size;
        if (rect) {
            ++_rectanglesLookedAt;
            size = rect->SyncTransformWithin(parent, parentSize, driving);
        }
        _syncSizes[i] = size;
        if (stop.canvas && !stop.canvas->enabled()) {
            i = stop.end;
            continue;
        }
        // Without a rectangle, children sync within none: its shape never changes.
        _syncAllBelow[i] = rect && rect->_reshaped;
        if (rect) {
            rect->_changedBelow = false;
            rect->_reshaped = false;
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

void UISystem::MakeLayoutOrder() {
    // Parents before children: the order holds while no controller came or went and no
    // object above one moved (those are watched). A child coming, going or changing places
    // under a layout touches the layout's object, so it is watched too.
    _settledLayouts.holds = false;
    ++_layoutRound;
    _layoutScratch.clear();
    for (LayoutController* controller : _controllers) {
        for (SceneObject* o = &controller->sceneObject(); o && !o->watched(); o = o->parentObject())
            o->Watch();
        // What a layout may read: its own rectangle and its children (a group's), and the
        // rectangles above it (its size).
        if (RectTransform* own = controller->rectTransform()) own->_layoutHereRound = _layoutRound;
        for (SceneObject* o = &controller->sceneObject(); o; o = o->parentObject()) {
            RectTransform* rect = o->GetComponent<RectTransform>();
            if (!rect) continue;
            if (rect->_layoutRound == _layoutRound) break;
            rect->_layoutRound = _layoutRound;
        }
        _layoutScratch.push_back({DepthOf(controller->sceneObject()), controller->layoutStage(),
                                  controller->InstanceId(), controller});
    }
    std::sort(_layoutScratch.begin(), _layoutScratch.end(),
              [](const LayoutEntry& a, const LayoutEntry& b) {
                  if (a.depth != b.depth) return a.depth < b.depth;
                  if (a.stage != b.stage) return a.stage < b.stage;
                  return a.order < b.order;
              });
}

void UISystem::RunLayouts() {
    const SettledLayouts now{LayoutChanges::count(), Screen::width(), Screen::height(), true};
    if (_settledLayouts.holds && _settledLayouts.layoutChanges == now.layoutChanges &&
        _settledLayouts.screenWidth == now.screenWidth &&
        _settledLayouts.screenHeight == now.screenHeight)
        return;
    ++_layoutPasses;
    for (const LayoutEntry& entry : _layoutScratch)
        if (entry.controller->enabledInHierarchy()) entry.controller->RefreshIfChanged();
    // A layout that moved something may have changed what another one already read.
    _settledLayouts = now;
    _settledLayouts.holds = LayoutChanges::count() == now.layoutChanges;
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
