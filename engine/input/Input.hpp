#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/WorldPointer.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class SceneObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the last frame.
    Vector2 deltaPosition;
    Vector2 pressPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer (a touch or the mouse) as this frame's input step left it.
struct PointerState {
    int id = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Held at the end of the input step.
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // The release was a cancel (the system took the touch away).
    bool canceled = false;

    bool isTouch() const { return id >= 0; }
};

// Touches, the mouse and keys, fed by the host (tests, the autoplayer, a window) and read by the
// game and the event system.
//
// What the host feeds is queued and applied at the next frame's input step (FramePhase::Input),
// in the order fed; queries answer for the frame being run. A press and a release of one pointer
// or key fed before the same frame both show in that frame (down and up this frame); a press fed
// after a release of the same pointer or key waits for the next frame, so no frame loses one.
//
// Pointer ids: touches use 0 and above; the mouse is kMousePointerId and keeps its position (and
// hovers) after its release, while a touch is gone the frame after it ended. The primary pointer
// is the first pointer pressed while none was held (what the game reads as "the" pointer); a
// second finger is not primary.
//
// Bad feeds (a press of a held pointer, a release or move of a touch that is not down) are logged
// and dropped.
class Input final : public FrameSystem {
public:
    static constexpr int kMousePointerId = -1;

    explicit Input(Application& app);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void Step(FramePhase phase) override;

    // The current application's input (made on first use).
    static Input& Current();

    // Host side.
    static void PressPointer(int pointerId, Vector2 screenPosition);
    static void MovePointer(int pointerId, Vector2 screenPosition);
    // Releases where the pointer last was.
    static void ReleasePointer(int pointerId);
    static void ReleasePointer(int pointerId, Vector2 screenPosition);
    static void CancelPointer(int pointerId);
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    // Forgets every pointer and key at once (focus lost); no releases are reported.
    static void ResetAll();

    // Touches (not the mouse) present this frame: held, or ended this frame.
    static int touchCount();
    // The touch at an index below touchCount(), in the order of their presses; a default touch
    // (logged) for a bad index.
    static Touch GetTouch(int index);

    // The primary pointer went down this frame / is held / went up this frame.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    // Where the primary pointer is; without one, where the mouse or the last pointer was.
    static Vector2 pointerPosition();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();

    // The hook through which world objects get pointer calls (see WorldPointerHandler); null
    // turns them off. The picker must outlive its use or be unset (ColliderPointerPicker is the
    // one for colliders).
    static void SetWorldPointerPicker(WorldPointerPicker* picker);
    static WorldPointerPicker* worldPointerPicker();

    // Every pointer present this frame (held, released this frame, or the hovering mouse), in
    // the order they appeared.
    std::span<const PointerState> pointers() const { return _pointers; }
    const PointerState* FindPointer(int pointerId) const;

private:
    enum class EventKind { Press, Move, Release, Cancel, KeyDown, KeyUp };
    struct QueuedEvent {
        EventKind kind;
        int id;
        Vector2 position;
        bool hasPosition;
    };
    struct KeyState {
        bool down = false;
        bool downThisFrame = false;
        bool upThisFrame = false;
    };

    void Queue(EventKind kind, int id, Vector2 position, bool hasPosition);
    void BeginFrame();
    void ApplyEvents();
    // False when the event must wait for the next frame.
    bool Apply(const QueuedEvent& event);
    PointerState* Find(int pointerId);
    const PointerState* Primary() const;
    void DispatchWorldPointer();

    std::vector<PointerState> _pointers;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _applying;
    std::vector<int> _deferredIds;
    std::array<KeyState, kKeyCount> _keys{};
    int _primaryId = 0;
    bool _hasPrimary = false;
    Vector2 _lastPosition;
    WorldPointerPicker* _picker = nullptr;
    Ref<SceneObject> _worldTarget;
};

}  // namespace engine
