/*
 * Finds the canvas chain by walking up parent objects and derives sorting, scale and size from it.
 * A root's scale comes from its enabled scaler, else its own scaleFactor, and PlaceAsRoot writes
 * it into the transform and rectangle together with the screen size. That placing also records
 * what it saw, which PlacementHolds later compares with the present state. Creation registers the
 * canvas with UISystem and its RectTransform, and destruction undoes both.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

void Canvas::OnCreate() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = &sceneObject().AddComponent<RectTransform>();
    rect->_canvasHere = this;
    // The rectangles below measure from a canvas now.
    LayoutChanges::Note();
    UISystem::Current().Add(*this);
}

void Canvas::OnEnable() {
    ApplyRootPlacement();
    // What is below was passed over while this canvas was off.
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->NoteChanged();
        rect->_changedBelow = true;
    }
}

void Canvas::OnDestroy() {
    LayoutChanges::Note();
    // The pointer is cleared only if it still names this canvas, so another canvas registered on
    // the same rectangle keeps its place.
    if (auto* rect = GetComponent<RectTransform>(); rect && rect->_canvasHere == this)
        rect->_canvasHere = nullptr;
    if (Application::HasCurrent()) UISystem::Current().Remove(*this);
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parentObject())
        if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Canvas* Canvas::parentCanvas() const {
    const SceneObject* parent = sceneObject().parentObject();
    // Starts at the parent because Of also looks at the object it is given and would find this
    // canvas itself.
    return parent ? Of(*parent) : nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->parentCanvas()) canvas = parent;
    return *canvas;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* canvas = this;
    while (const Canvas* parent = canvas->parentCanvas()) canvas = parent;
    return *canvas;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* parent = parentCanvas();
    // Recursion ends at the root or at the first canvas with overrideSorting: a plain canvas
    // nested under an overriding one of order 5 gets 5.
    return (!parent || overrideSorting) ? sortingOrder : parent->effectiveSortingOrder();
}

float Canvas::effectiveScaleFactor() const {
    return rootCanvas().ScaleFactorAsRoot();
}

float Canvas::ScaleFactorAsRoot() const {
    // A null result is remembered too, so a canvas without a scaler isn't searched again until the
    // hierarchy count moves.
    if (const std::uint64_t changes = SceneObject::hierarchyChanges(); _scalerFoundAt != changes) {
        _scaler = GetComponent<CanvasScaler>();
        _scalerFoundAt = changes;
    }
    float scale = scaleFactor;
    // Enabled is read on each call, outside the cached lookup, so switching the scaler off falls
    // back to scaleFactor at once.
    if (_scaler && _scaler->enabled()) scale = _scaler->ComputeScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

Vector2 Canvas::rootSize() const {
    return rootCanvas().SizeAsRoot();
}

Vector2 Canvas::SizeAsRoot() const {
    const float scale = ScaleFactorAsRoot();
    // A 1920x1080 screen at scale 1.5 gives 1280x720; the scale is above 0 here, so the division
    // is defined.
    return {static_cast<float>(Screen::width()) / scale,
            static_cast<float>(Screen::height()) / scale};
}

bool Canvas::isShown() const {
    for (const Canvas* canvas = this; canvas; canvas = canvas->parentCanvas())
        if (!canvas->enabledInHierarchy()) return false;
    return true;
}

void Canvas::ApplyRootPlacement() {
    if (isRootCanvas()) PlaceAsRoot();
}

std::uint64_t Canvas::ChainChanges() const {
    std::uint64_t changes = 0;
    // The sum describes one particular chain, so PlacementHolds also compares the hierarchy count.
    for (const Transform* t = &transform(); t; t = t->parent()) changes += t->changes();
    return changes;
}

bool Canvas::PlacementHolds() const {
    return _placing.kept && scaleFactor == _placing.scale &&
           _placing.screenWidth == Screen::width() && _placing.screenHeight == Screen::height() &&
           _placing.hierarchyChanges == SceneObject::watchedHierarchyChanges() &&
           _placing.scale == ScaleFactorAsRoot() && _placing.chainChanges == ChainChanges();
}

void Canvas::PlaceAsRoot() {
    ++_placeCount;
    const float scale = ScaleFactorAsRoot();
    // Writing the scale back replaces a scaleFactor of 0 or less with 1, and lets PlacementHolds
    // notice a later change to it.
    scaleFactor = scale;
    transform().SetPosition({static_cast<float>(Screen::width()) * 0.5f,
                             static_cast<float>(Screen::height()) * 0.5f, 0.0f});
    transform().SetRotation(Quaternion::Identity());
    transform().SetLocalScale({scale, scale, scale});
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchors(Vector2::zero());
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({static_cast<float>(Screen::width()) / scale,
                            static_cast<float>(Screen::height()) / scale});
    }
    RectTransform* rect = GetComponent<RectTransform>();
    // Recorded after the writes above, so that changes they make to the transform are already
    // counted and don't void this placing.
    _placing = {Screen::width(),
                Screen::height(),
                scale,
                ChainChanges(),
                SceneObject::watchedHierarchyChanges(),
                rect && rect->_orderRound == UISystem::orderRound()};
}

}  // namespace engine
