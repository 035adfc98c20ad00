/*
 * Follows each input pointer in a slot and turns its state into handler calls. ProcessInput drives
 * a frame: it drops vanished pointers, then for each present one raycasts, presses, drags,
 * releases and updates the hover, in that order. The PointerEventData in the slot carries the
 * press, drag and click targets from one step and frame to the next. Handlers run in the middle of
 * this and may disable the system or change the scene, so targets are fetched from the record
 * again between steps.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

namespace {

// Presses on the same object closer than this count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;

// Returns the shared object nearest to `a`, which may be `a` or `b` itself, or null when the two
// sit under different roots.
SceneObject* CommonAncestor(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parentObject())
        for (SceneObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

void EventSystem::OnEnable() {
    // Growing past the reserved slots moves the records, so a pointer from GetPointerData should
    // not be kept across dispatches.
    _pointers.reserve(10);
    _scratch.reserve(16);
    UISystem::Current().Add(*this);
}

void EventSystem::OnDisable() {
    // Slots stay allocated: a handler may turn the event system off in the middle of a dispatch.
    for (PointerSlot& slot : _pointers) slot.inUse = false;
    if (Application::HasCurrent()) UISystem::Current().Remove(*this);
}

EventSystem* EventSystem::current() {
    return Application::HasCurrent() ? UISystem::Current().currentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    if (!Application::HasCurrent()) return;
    const auto raycasters = UISystem::Current().raycasters();
    // Each root canvas is walked once, whatever the number of raycasters in it.
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        const GraphicRaycaster* raycaster = raycasters[i];
        Canvas* canvas = raycaster->canvas();
        if (!canvas || !raycaster->enabledInHierarchy()) continue;
        Canvas& root = canvas->rootCanvas();
        bool seen = false;
        // Only earlier raycasters that pass the same checks count as having covered the root; a
        // disabled one must not keep its canvas from being walked.
        for (std::size_t j = 0; j < i && !seen; ++j) {
            Canvas* other = raycasters[j]->canvas();
            seen = other && raycasters[j]->enabledInHierarchy() && &other->rootCanvas() == &root;
        }
        if (!seen) GraphicRaycaster::CollectHits(root, nullptr, screenPoint, results);
    }
    std::sort(results.begin(), results.end(), RaycastResult::InFront);
}

void EventSystem::RaycastAll(const PointerEventData& data,
                             std::vector<RaycastResult>& results) const {
    RaycastAll(data.position, results);
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const {
    // The scratch list is shared with RaycastFirst and overwritten by each query. That is harmless
    // to a dispatch in progress, because RaycastFirst copies the front hit into the pointer's
    // record.
    RaycastAll(screenPoint, _scratch);
    return !_scratch.empty();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    // Answers from the stored raycast without casting again; an id that is not being followed
    // gives false.
    return data && data->pointerCurrentRaycast.isValid();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const PointerSlot& slot : _pointers)
        if (slot.inUse && slot.data.pointerId == pointerId) return &slot.data;
    return nullptr;
}

EventSystem::PointerSlot& EventSystem::SlotFor(int pointerId) {
    for (PointerSlot& slot : _pointers)
        if (slot.inUse && slot.data.pointerId == pointerId) return slot;
    auto free = std::find_if(_pointers.begin(), _pointers.end(),
                             [](const PointerSlot& slot) { return !slot.inUse; });
    if (free == _pointers.end()) {
        _pointers.emplace_back();
        free = _pointers.end() - 1;
    }
    // A recycled slot starts from a fresh record, so the targets and click count of its former
    // pointer do not carry over.
    free->data = PointerEventData{};
    free->data.pointerId = pointerId;
    free->inUse = true;
    return *free;
}

SceneObject* EventSystem::RaycastFirst(Vector2 screenPoint, PointerEventData& data) {
    RaycastAll(screenPoint, _scratch);
    data.pointerCurrentRaycast = _scratch.empty() ? RaycastResult{} : _scratch.front();
    return data.pointerCurrentRaycast.sceneObject.Get();
}

void EventSystem::ProcessInput(const Input& input) {
    const auto pointers = input.pointers();
    // Pointers the input no longer has (reset) leave what they were over.
    for (PointerSlot& slot : _pointers) {
        if (!slot.inUse) continue;
        const bool present = std::any_of(pointers.begin(), pointers.end(), [&](const auto& p) {
            return p.id == slot.data.pointerId;
        });
        if (!present) {
            HandleEnterExit(slot.data, nullptr);
            slot.inUse = false;
        }
    }
    for (const PointerState& p : pointers) {
        if (!enabledInHierarchy()) return;  // a handler turned the event system off
        PointerEventData& data = SlotFor(p.id).data;
        if (p.pressedThisFrame) {
            // The press is handled where it happened, even if the pointer has moved since. Pressed
            // at (100, 100) and now at (130, 100), it raycasts at the first point, then delta
            // becomes (30, 0) so ProcessDrag can start a drag in the same frame.
            data.position = p.pressPosition;
            data.delta = Vector2::zero();
            SceneObject* hit = RaycastFirst(p.pressPosition, data);
            HandleEnterExit(data, hit);
            ProcessPress(data, hit);
            data.delta = p.position - p.pressPosition;
        } else {
            data.delta = p.delta;
        }
        data.position = p.position;
        // Runs on the release frame too, so the last movement reaches the drag target before
        // ProcessRelease ends the drag.
        if (p.down || p.releasedThisFrame) ProcessDrag(data);
        // Cast again after the press and drag handlers, which may have moved or hidden what was
        // under the pointer.
        SceneObject* over = RaycastFirst(p.position, data);
        if (p.releasedThisFrame) {
            ProcessRelease(data, over);
            HandleEnterExit(data, p.isTouch() ? nullptr : over);
            // A touch gives its slot back, while the mouse keeps its own, and with it the click
            // count and time that the next press compares against.
            if (p.isTouch()) {
                for (PointerSlot& slot : _pointers)
                    if (slot.inUse && slot.data.pointerId == p.id) slot.inUse = false;
            }
        } else {
            HandleEnterExit(data, over);
        }
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    // Ancestors shared by both objects hear nothing. Moving between two children of one panel
    // exits the first child and enters the second, and the panel stays entered. With either side
    // null the whole chain up to the root is notified.
    SceneObject* common = (old && newEnter) ? CommonAncestor(old, newEnter) : nullptr;
    for (SceneObject* t = old; t && t != common; t = t->parentObject())
        ui_events::Execute<PointerExitHandler>(t, [&](auto& h) { h.OnPointerExit(data); });
    // Changed between the two loops: exit handlers still see the old object in the record, enter
    // handlers see the new one.
    data.pointerEnter = newEnter;
    for (SceneObject* t = newEnter; t && t != common; t = t->parentObject())
        ui_events::Execute<PointerEnterHandler>(t, [&](auto& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPress(PointerEventData& data, SceneObject* hit) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    SceneObject* pressed = ui_events::ExecuteHierarchy<PointerDownHandler>(
        hit, [&](auto& h) { h.OnPointerDown(data); });
    SceneObject* clickHandler = ui_events::FindHandlerObject<PointerClickHandler>(hit);
    // With no pointer-down handler up the hierarchy, the click handler stands in as the pressed
    // object and receives the pointer-up later.
    if (!pressed) pressed = clickHandler;

    const float now = Time::unscaledTime();
    // The gap is measured from the previous press, not the first: presses at 1.0, 1.2 and 1.6
    // seconds on one object count 1, 2, 1. This must run before rawPointerPress and clickTime are
    // overwritten below. A drag that cleared rawPointerPress also breaks the series.
    if (pressed && data.clickCount > 0 && now - data.clickTime < kMultiClickSeconds &&
        data.rawPointerPress.Get() == hit)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerClick = clickHandler;
    data.pointerDrag = ui_events::FindHandlerObject<DragHandler>(hit);
    // The last handler call before ProcessDrag reads useDragThreshold, which was set to true above
    // for this press.
    if (SceneObject* drag = data.pointerDrag.Get())
        ui_events::Execute<PressBeforeDragHandler>(drag,
                                                   [&](auto& h) { h.OnPressBeforeDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths are compared, and the limit itself counts: with a threshold of 10, a
        // move of (6, 8) gives 100 >= 100 and starts the drag.
        const bool starts =
            !data.useDragThreshold ||
            (data.pressPosition - data.position).SqrMagnitude() >= threshold * threshold;
        if (!starts) return;
        ui_events::Execute<BeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees dragging as false. Clearing
        // eligibleForClick keeps the coming release from clicking.
        data.dragging = true;
        data.eligibleForClick = false;
        // A press taken by something else (a button in a scroll view) lets go.
        if (SceneObject* press = data.pointerPress.Get(); press && press != drag) {
            ui_events::Execute<PointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // Read from the record again because the handlers above may have changed it. The frame that
    // begins a drag also delivers its first OnDrag.
    if (SceneObject* target = data.pointerDrag.Get())
        ui_events::Execute<DragHandler>(target, [&](auto& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, SceneObject* over) {
    if (data.dragging)
        if (SceneObject* drag = data.pointerDrag.Get())
            ui_events::Execute<EndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(data); });
    if (SceneObject* press = data.pointerPress.Get())
        ui_events::Execute<PointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(data); });
    // Handlers are compared, not the objects hit: pressing a button's label and releasing over its
    // icon both resolve to the button, so it is clicked.
    SceneObject* clickUnder = ui_events::FindHandlerObject<PointerClickHandler>(over);
    SceneObject* click = data.pointerClick.Get();
    if (data.eligibleForClick && click && click == clickUnder)
        ui_events::Execute<PointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    data.dragging = false;
    // rawPointerPress, clickCount and clickTime are left in place for the multi-click test of the
    // next press.
    data.pointerPress.Reset();
    data.pointerClick.Reset();
    data.pointerDrag.Reset();
}

}  // namespace engine
