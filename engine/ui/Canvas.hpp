#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/LayoutSetting.hpp"

namespace engine {

class Camera;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The surface that the user-interface objects below it belong to. State only: what a backend
// would draw, where, and in which order.
//
// A root canvas (one with no canvas above it) covers the screen: its transform sits at the
// screen's centre with the scale factor as its scale, and its rectangle measures the screen
// divided by the scale factor, so world positions under it are screen pixels. A camera canvas is
// placed the same way: screen points map onto its plane one to one, which is all that hit
// testing needs; `worldCamera` and `planeDistance` say where a renderer would put it.
//
// A nested canvas takes its parent's sorting unless overrideSorting is set. A disabled canvas
// hides its subtree (nested canvases included) from drawing and from raycasts.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Canvas units per screen pixel's inverse; a sibling CanvasScaler overwrites it.
    LayoutSetting<float> scaleFactor = 1.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    // A canvas needs a RectTransform; one is added when missing.
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Root placings done over the whole program (a pass passes over a placing that holds).
    static std::uint64_t placeCount() { return _placeCount; }

    bool isRootCanvas() const;
    // The nearest canvas above this one, or null.
    Canvas* parentCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    int effectiveSortingOrder() const;
    RenderMode effectiveRenderMode() const { return rootCanvas().renderMode; }
    // The scale factor of the root (with its scaler); 1 when that is not above 0.
    float effectiveScaleFactor() const;
    // The root rectangle's size: the screen divided by the scale factor.
    Vector2 rootSize() const;
    // The same for a canvas known to be the root, without the walk up to find it.
    Vector2 SizeAsRoot() const;
    // This canvas and every canvas above it are enabled and active.
    bool isShown() const;

    // Puts a root canvas over the screen (its transform, rectangle and scale factor); nothing for
    // a nested one. The user interface's passes call it every frame; they pass over a canvas
    // whose placing still holds (see PlacementHolds).
    void ApplyRootPlacement();

    // The canvas an object belongs to: the nearest one on it or above it (any state), or null.
    static Canvas* Of(const SceneObject& object);

private:
    friend class RectTransform;
    friend class UISystem;

    // The scale factor this canvas has when it is the root (its scaler's, else its own).
    float ScaleFactorAsRoot() const;
    // ApplyRootPlacement for a canvas known to be a root (the rectangle syncs' driving canvas).
    void PlaceAsRoot();
    // Whether placing it again would write what its last placing wrote: the screen's size and
    // the scale factor are as then, no transform from this one up to the top has changed since
    // (their change counts) and no hierarchy change the user interface watches has happened
    // (so the chain is the same one). Only a canvas in the interface's order, whose chain is
    // watched, keeps its placing.
    bool PlacementHolds() const;
    std::uint64_t ChainChanges() const;

    // What the last placing saw; `kept` is false when none is kept.
    struct Placing {
        int screenWidth = 0;
        int screenHeight = 0;
        float scale = 0.0f;
        std::uint64_t chainChanges = 0;
        std::uint64_t hierarchyChanges = 0;
        bool kept = false;
    };
    Placing _placing;
    // The scaler on this object, as GetComponent found it when SceneObject::hierarchyChanges()
    // was `_scalerFoundAt`: a component coming or going anywhere has it looked up again.
    mutable const CanvasScaler* _scaler = nullptr;
    mutable std::uint64_t _scalerFoundAt = ~std::uint64_t{0};
    static inline std::uint64_t _placeCount = 0;
};

}  // namespace engine
