/*
 * Answers whether a graphic is shown and hit by asking its object's RectTransform, canvas and
 * groups. The class keeps none of these answers, so each call looks them up afresh.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::OnCreate() {
    if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(sceneObject());
}

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::Effective(sceneObject()).alpha;
}

bool Graphic::isShown() const {
    if (!enabledInHierarchy()) return false;
    const Canvas* owner = canvas();
    // An alpha of exactly zero, from the colour or any counted group, hides the graphic, though
    // HitTest does not look at it.
    return owner && owner->isShown() && effectiveAlpha() > 0.0f;
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    RectTransform* rect = rectTransform();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
