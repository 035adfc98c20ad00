#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class Canvas;
class EventSystem;
class GraphicRaycaster;
class LayoutController;
class RectTransform;
class SceneObject;

// The user interface's per-frame work, made on first use by the components that need it.
//
// At the input phase (after Input has taken the host's events) and again at the end of the frame:
// layouts whose inputs changed are applied again, parents before children, and every rectangle
// under an active root canvas is reconciled with its transform. Then, at the input phase only,
// the current event system dispatches the pointers to the user interface's handlers.
//
// The rectangle pass walks an order of the objects under the root canvases made once and kept
// while no hierarchy change touches an object in it (SceneObject::watchedHierarchyChanges()),
// and within it only what is marked (see RectTransform): a clean rectangle's subtree is passed
// over whole, and so is a root canvas whose rectangle and placing hold and whose parent's
// rectangle has the size it had.
class UISystem final : public FrameSystem {
public:
    explicit UISystem(Application& app);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void Step(FramePhase phase) override;

    // The current application's system (made on first use).
    static UISystem& Current();

    // Bumped each time any system makes its order again: a rectangle holding the current round
    // is in an order (its going away makes the order stale).
    static std::uint64_t orderRound() { return _orderRound; }
    // Bumped each time any system makes its layouts' order again. The rectangles from each
    // layout's object up to the top hold the current round, and the layouts' own rectangles
    // hold it as theirs (RectTransform::LayoutsMayRead): a layout reads nothing of a rectangle
    // off those chains whose parent holds no layout, while the order holds (a layout coming or
    // going, or a hierarchy change on those chains, makes it again, and the pass after that
    // runs whatever the layout changes count says).
    static std::uint64_t layoutRound() { return _layoutRound; }

    // Layouts, then rectangles, as at the frame's passes.
    void Refresh();
    // Reconciles the rectangles of an object's active subtree, parents first.
    static void SyncSubtree(SceneObject& root);
    static void SyncSubtreeWithin(SceneObject& root, const RectTransform* parent,
                                  Vector2 parentSize);

    // Canvases from creation to destruction; the rest while enabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(GraphicRaycaster& raycaster);
    void Remove(GraphicRaycaster& raycaster);
    void Add(EventSystem& eventSystem);
    void Remove(EventSystem& eventSystem);
    void Add(LayoutController& controller);
    void Remove(LayoutController& controller);

    // Rectangles the passes under the root canvases looked at (synced, or found as they were
    // left), counted over this system's life: a pass passes over clean stretches unlooked.
    std::uint64_t rectanglesLookedAt() const { return _rectanglesLookedAt; }
    // Layout passes run (a pass asks every layout whether its inputs changed), counted over
    // this system's life: a pass is passed over while nothing a layout reads has changed.
    std::uint64_t layoutPasses() const { return _layoutPasses; }

    std::span<Canvas* const> canvases() const { return _canvases; }
    std::span<GraphicRaycaster* const> raycasters() const { return _raycasters; }
    // The event system enabled first among those still enabled, or null.
    EventSystem* currentEventSystem() const;

private:
    struct LayoutEntry {
        int depth;
        int stage;
        std::uint64_t order;
        LayoutController* controller;
    };

    // One object of the sync pass's walk, in the walk's order (parents first): what the walk
    // would find there, as long as the hierarchy is as it was when the order was made.
    struct SyncStop {
        SceneObject* object;
        RectTransform* rect;  // null: its children sync within no parent
        Canvas* canvas;       // the canvas on its object, if any
        std::int32_t parent;  // the stop of its parent object; -1 for a root canvas
        std::uint32_t end;    // one past its last descendant's stop
        bool underCanvas;     // a canvas sits on an object above it
    };
    // A root canvas's stretch of the order; `above` is the rectangle of its parent, if any,
    // and `aboveIsTop` says that no rectangle sits above that one.
    struct SyncRoot {
        Canvas* canvas;
        RectTransform* above;
        bool aboveIsTop;
        std::uint32_t begin;
        std::uint32_t end;
    };

    void RunLayouts();
    // The walk's and the layouts' orders, made again when a hierarchy change touched them or a
    // canvas or a layout came or went.
    void KeepOrders();
    void MakeLayoutOrder();
    void MakeSyncOrder();
    void AddStops(SceneObject& object, std::int32_t parent, bool underCanvas);
    void SyncInOrder(const SyncRoot& root, Vector2 rootParentSize);
    // Syncs the rectangles above a root canvas; returns the size its parent's rectangle has.
    static Vector2 SyncAbove(const SyncRoot& root);
    // The pass below an object; `underCanvas` when a canvas is on an object above it.
    static void SyncBelow(SceneObject& object, const RectTransform* parent, Vector2 parentSize,
                          bool underCanvas);

    std::vector<Canvas*> _canvases;
    std::vector<GraphicRaycaster*> _raycasters;
    std::vector<EventSystem*> _eventSystems;
    std::vector<LayoutController*> _controllers;
    std::vector<LayoutEntry> _layoutScratch;  // the layouts in their order
    std::vector<SyncRoot> _syncRoots;
    std::vector<SyncStop> _syncOrder;
    std::vector<Vector2> _syncSizes;  // each stop's size at this pass, for its children
    // Per stop at this pass: its rectangle changed size or pivot, so all its children sync.
    std::vector<std::uint8_t> _syncAllBelow;
    // SceneObject::watchedHierarchyChanges() when the orders were made (their objects and
    // the chains above the root canvases and the layouts are the watched ones).
    std::uint64_t _ordersVersion = 0;
    // The layout pass that applied nothing: LayoutChanges::count() and the screen when it
    // began, and whether its order is still the one made then. While all three hold, every
    // layout's inputs are as that pass found them and a pass would apply none.
    struct SettledLayouts {
        std::uint64_t layoutChanges = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        bool holds = false;
    };
    SettledLayouts _settledLayouts;
    // A canvas came or went (both orders are made again), or a layout did (its order alone).
    bool _syncOrderStale = true;
    bool _layoutOrderStale = true;
    // The next pass walks every stop: the order is new.
    bool _syncEverything = true;
    static inline std::uint64_t _orderRound = 1;
    static inline std::uint64_t _layoutRound = 1;
    std::uint64_t _rectanglesLookedAt = 0;
    std::uint64_t _layoutPasses = 0;
};

}  // namespace engine
