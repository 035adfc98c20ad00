/*
 * Turns events fed by the host into pointer and key state that stays put between input steps. The
 * static feed functions check the id or key and append to _queue. Step then clears the last
 * frame's edges, applies the queue and dispatches world pointer calls, in that order, because
 * dispatch reads the edges that applying has just set. Queries only read the resulting records,
 * while ResetAll changes them at once, outside the step.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {

namespace {

// Keys share the deferral list with pointers under ids no pointer can have.
constexpr int KeyDeferralId(int key) {
    // Valid pointer ids start at -1, while a key of value 5 maps to -1005, so a waiting key cannot
    // hold back a pointer.
    return -1000 - key;
}

bool ValidKey(Key key) {
    return key != Key::None && static_cast<int>(key) < kKeyCount;
}

// The nearest object from `object` upwards with a live world pointer handler.
SceneObject* FindWorldHandlerObject(SceneObject* object) {
    for (; object; object = object->parentObject()) {
        // An inactive object is passed over, but the walk still goes on to its parents.
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (component->enabledInHierarchy() &&
                ComponentCast<WorldPointerHandler>(component.get()))
                return object;
    }
    return nullptr;
}

template <class F>
void ForEachWorldHandler(SceneObject& object, F&& call) {
    // Index loop: a handler may add components to its object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // Size and element are read afresh on each pass, since adding a component can reallocate
        // the list.
        Component* component = object.components()[i].get();
        if (!component->enabledInHierarchy()) continue;
        if (auto* handler = ComponentCast<WorldPointerHandler>(component)) call(*handler);
    }
}

}  // namespace

Input::Input(Application& app) {
    // Starting capacities only; the vectors grow past them when needed.
    _pointers.reserve(10);
    _queue.reserve(32);
    _applying.reserve(32);
    _deferredIds.reserve(8);
    app.AddPhaseHandler(FramePhase::Input, *this);
}

Input::~Input() = default;

Input& Input::Current() {
    return Application::Current().GetSystem<Input>();
}

void Input::Step(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    BeginFrame();
    ApplyEvents();
    DispatchWorldPointer();
}

// Runs before any event is applied. A touch released in the last step has by now been visible to
// queries for one frame, so its record can go.
void Input::BeginFrame() {
    // Touches that ended last frame are gone; the mouse stays to hover.
    std::erase_if(_pointers, [](const PointerState& p) { return p.isTouch() && !p.down; });
    for (PointerState& p : _pointers) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
        p.canceled = false;
        p.delta = Vector2::zero();
    }
    // The primary is given up one step after its release, so that GetPointerUp still finds it in
    // the release frame. Another finger already held is not promoted: with fingers 0 and 1 down,
    // releasing 0 leaves no primary until a new press is applied.
    if (_hasPrimary) {
        const PointerState* primary = Find(_primaryId);
        if (!primary || !primary->down) _hasPrimary = false;
    }
    for (KeyState& key : _keys) {
        key.downThisFrame = false;
        key.upThisFrame = false;
    }
}

// Once one event of a pointer or key has to wait, its later events wait too, which keeps them in
// order. Say touch 0 is held and Release, Press, Release arrive together: the first Release
// applies, the Press waits, and the last Release waits behind it instead of being dropped as a
// release of a pointer that is not down. Other ids carry on meanwhile.
void Input::ApplyEvents() {
    _applying.swap(_queue);  // what arrives from here on belongs to the next frame
    _deferredIds.clear();
    for (const QueuedEvent& event : _applying) {
        const bool isKey = event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp;
        const int deferralId = isKey ? KeyDeferralId(event.id) : event.id;
        const bool waiting =
            std::find(_deferredIds.begin(), _deferredIds.end(), deferralId) != _deferredIds.end();
        if (waiting || !Apply(event)) {
            if (!waiting) _deferredIds.push_back(deferralId);
            // The swap left _queue empty, so deferred events sit ahead of whatever the host feeds
            // later.
            _queue.push_back(event);
        }
    }
    _applying.clear();
}

// Events that are ignored also return true: they are used up, not tried again in the next frame.
bool Input::Apply(const QueuedEvent& event) {
    switch (event.kind) {
        case EventKind::Press: {
            PointerState* p = Find(event.id);
            if (p && p->down) {
                Log::Warning("Input: pointer " + std::to_string(event.id) +
                             " pressed while already down; ignored.");
                return true;
            }
            // A record holds one release per frame, so a new press of the same pointer has to wait
            // until BeginFrame has cleared the flag.
            if (p && p->releasedThisFrame) return false;
            if (!p) {
                _pointers.push_back(PointerState{});
                p = &_pointers.back();
                p->id = event.id;
                // Starting at the event's own position makes the first delta zero instead of a
                // jump from the origin.
                p->position = event.position;
            }
            // Deltas add up over the frame: moves from x = 0 to 3 and then to 5 give 5.
            p->delta += event.position - p->position;
            p->position = event.position;
            p->pressPosition = event.position;
            p->down = true;
            p->pressedThisFrame = true;
            // Kept apart from the records so that pointerPosition has an answer after a touch's
            // record is gone.
            _lastPosition = event.position;
            if (!_hasPrimary) {
                _hasPrimary = true;
                _primaryId = event.id;
            }
            return true;
        }
        case EventKind::Move: {
            PointerState* p = Find(event.id);
            // The mouse can hover without ever being pressed, so its first move creates its
            // record; a touch gets one only from a press.
            if (!p && event.id == kMousePointerId) {
                _pointers.push_back(PointerState{});
                p = &_pointers.back();
                p->id = kMousePointerId;
                p->position = event.position;
            }
            // A null record can only mean a touch here, as the mouse was given one just above.
            if (!p || (p->isTouch() && !p->down)) {
                Log::Warning("Input: touch " + std::to_string(event.id) +
                             " moved while not down; ignored.");
                return true;
            }
            p->delta += event.position - p->position;
            p->position = event.position;
            _lastPosition = event.position;
            return true;
        }
        case EventKind::Release:
        case EventKind::Cancel: {
            PointerState* p = Find(event.id);
            if (!p || !p->down) {
                Log::Warning("Input: pointer " + std::to_string(event.id) +
                             " released while not down; ignored.");
                return true;
            }
            // Without a position the pointer stays where it last was, and the event's zero
            // position is not read.
            if (event.hasPosition) {
                p->delta += event.position - p->position;
                p->position = event.position;
                _lastPosition = event.position;
            }
            p->down = false;
            // pressedThisFrame is left alone, so a press and release applied in one step leave
            // both flags set and down false.
            p->releasedThisFrame = true;
            p->canceled = event.kind == EventKind::Cancel;
            return true;
        }
        case EventKind::KeyDown: {
            KeyState& key = _keys[static_cast<std::size_t>(event.id)];
            if (key.down) return true;  // a host's key repeat
            // Same rule as for pointers: a key that went up this frame cannot go down again until
            // the next.
            if (key.upThisFrame) return false;
            key.down = true;
            key.downThisFrame = true;
            return true;
        }
        case EventKind::KeyUp: {
            KeyState& key = _keys[static_cast<std::size_t>(event.id)];
            if (!key.down) return true;
            key.down = false;
            key.upThisFrame = true;
            return true;
        }
    }
    return true;
}

// The target is picked once, on the press, and kept until the release, so Held and Up go to the
// object that got Down wherever the pointer moves.
void Input::DispatchWorldPointer() {
    const PointerState* primary = Primary();
    if (!_picker || !primary) {
        if (!primary) _worldTarget.Reset();
        return;
    }
    if (primary->pressedThisFrame) {
        // Uses the press position, not the current one: a press at x = 10 followed by a move to x
        // = 50 in the same frame still picks at 10.
        _worldTarget = FindWorldHandlerObject(_picker->Pick(primary->pressPosition));
        if (SceneObject* target = _worldTarget.Get())
            ForEachWorldHandler(*target, [](WorldPointerHandler& h) { h.OnWorldPointerDown(); });
    } else if (primary->down) {
        if (SceneObject* target = _worldTarget.Get())
            ForEachWorldHandler(*target, [](WorldPointerHandler& h) { h.OnWorldPointerHeld(); });
    }
    // A separate test rather than another else branch, so a press and release in one frame send
    // Down and then Up.
    if (primary->releasedThisFrame) {
        if (SceneObject* target = _worldTarget.Get())
            ForEachWorldHandler(*target, [](WorldPointerHandler& h) { h.OnWorldPointerUp(); });
        _worldTarget.Reset();
    }
}

void Input::Queue(EventKind kind, int id, Vector2 position, bool hasPosition) {
    _queue.push_back({kind, id, position, hasPosition});
}

// The result points into _pointers, so it must not be kept across anything that adds or erases
// records.
PointerState* Input::Find(int pointerId) {
    for (PointerState& p : _pointers)
        if (p.id == pointerId) return &p;
    return nullptr;
}

const PointerState* Input::FindPointer(int pointerId) const {
    for (const PointerState& p : _pointers)
        if (p.id == pointerId) return &p;
    return nullptr;
}

const PointerState* Input::Primary() const {
    return _hasPrimary ? FindPointer(_primaryId) : nullptr;
}

namespace {
// Touches (0 and up) and the mouse (-1) pass; -2 and below are logged and the feed is dropped
// before it reaches the queue.
bool ValidPointerId(int pointerId) {
    if (pointerId >= Input::kMousePointerId) return true;
    Log::Error("Input: pointer id " + std::to_string(pointerId) + " is not a touch or the mouse.");
    return false;
}
}  // namespace

void Input::PressPointer(int pointerId, Vector2 screenPosition) {
    if (ValidPointerId(pointerId))
        Current().Queue(EventKind::Press, pointerId, screenPosition, true);
}

void Input::MovePointer(int pointerId, Vector2 screenPosition) {
    if (ValidPointerId(pointerId))
        Current().Queue(EventKind::Move, pointerId, screenPosition, true);
}

// The empty position is a filler; hasPosition being false tells Apply to skip it.
void Input::ReleasePointer(int pointerId) {
    if (ValidPointerId(pointerId)) Current().Queue(EventKind::Release, pointerId, {}, false);
}

void Input::ReleasePointer(int pointerId, Vector2 screenPosition) {
    if (ValidPointerId(pointerId))
        Current().Queue(EventKind::Release, pointerId, screenPosition, true);
}

void Input::CancelPointer(int pointerId) {
    if (ValidPointerId(pointerId)) Current().Queue(EventKind::Cancel, pointerId, {}, false);
}

// Checking here matters because Apply uses the queued id as an index into _keys without checking
// it again.
void Input::PressKey(Key key) {
    if (!ValidKey(key)) {
        Log::Error("Input: key " + std::to_string(static_cast<int>(key)) + " does not exist.");
        return;
    }
    Current().Queue(EventKind::KeyDown, static_cast<int>(key), {}, false);
}

void Input::ReleaseKey(Key key) {
    if (!ValidKey(key)) {
        Log::Error("Input: key " + std::to_string(static_cast<int>(key)) + " does not exist.");
        return;
    }
    Current().Queue(EventKind::KeyUp, static_cast<int>(key), {}, false);
}

// Takes effect immediately and also drops events still queued. The picker and _lastPosition
// survive, so pointerPosition then falls back to the last known point.
void Input::ResetAll() {
    Input& input = Current();
    input._pointers.clear();
    input._queue.clear();
    input._keys = {};
    input._hasPrimary = false;
    input._worldTarget.Reset();
}

int Input::touchCount() {
    const Input& input = Current();
    return static_cast<int>(std::count_if(input._pointers.begin(), input._pointers.end(),
                                          [](const PointerState& p) { return p.isTouch(); }));
}

// The index skips the mouse: with records for the mouse, touch 3 and touch 5, index 1 is touch 5.
// A negative index matches nothing and ends in the error below.
Touch Input::GetTouch(int index) {
    const Input& input = Current();
    int seen = 0;
    for (const PointerState& p : input._pointers) {
        if (!p.isTouch()) continue;
        if (seen++ != index) continue;
        Touch touch;
        touch.fingerId = p.id;
        touch.position = p.position;
        touch.deltaPosition = p.delta;
        touch.pressPosition = p.pressPosition;
        // The first match wins, so order matters. A cancel also sets releasedThisFrame and must be
        // tested before it; a touch pressed and released in one frame reports Ended, and one
        // pressed and moved reports Began.
        if (p.canceled)
            touch.phase = TouchPhase::Canceled;
        else if (p.releasedThisFrame)
            touch.phase = TouchPhase::Ended;
        else if (p.pressedThisFrame)
            touch.phase = TouchPhase::Began;
        else if (p.delta != Vector2::zero())
            touch.phase = TouchPhase::Moved;
        else
            touch.phase = TouchPhase::Stationary;
        return touch;
    }
    Log::Error("Input::GetTouch: no touch at index " + std::to_string(index) + ".");
    return {};
}

bool Input::GetPointerDown() {
    const PointerState* p = Current().Primary();
    return p && p->pressedThisFrame;
}

bool Input::GetPointer() {
    const PointerState* p = Current().Primary();
    return p && p->down;
}

bool Input::GetPointerUp() {
    const PointerState* p = Current().Primary();
    return p && p->releasedThisFrame;
}

Vector2 Input::pointerPosition() {
    const Input& input = Current();
    if (const PointerState* p = input.Primary()) return p->position;
    // A known mouse position is preferred even when a touch was the last pointer to move.
    if (const PointerState* mouse = input.FindPointer(kMousePointerId)) return mouse->position;
    return input._lastPosition;
}

// Like the two queries below, answers false for an invalid key without logging.
bool Input::GetKey(Key key) {
    return ValidKey(key) && Current()._keys[static_cast<std::size_t>(key)].down;
}

bool Input::GetKeyDown(Key key) {
    return ValidKey(key) && Current()._keys[static_cast<std::size_t>(key)].downThisFrame;
}

bool Input::GetKeyUp(Key key) {
    return ValidKey(key) && Current()._keys[static_cast<std::size_t>(key)].upThisFrame;
}

bool Input::anyKeyDown() {
    const Input& input = Current();
    return std::any_of(input._keys.begin(), input._keys.end(),
                       [](const KeyState& k) { return k.downThisFrame; });
}

WorldPointerPicker* Input::worldPointerPicker() {
    return Current()._picker;
}

void Input::SetWorldPointerPicker(WorldPointerPicker* picker) {
    Input& input = Current();
    input._picker = picker;
    // Unsetting the picker in mid-press drops the target, so it gets no Up. Swapping in another
    // picker keeps the target until the release.
    if (!picker) input._worldTarget.Reset();
}

}  // namespace engine
