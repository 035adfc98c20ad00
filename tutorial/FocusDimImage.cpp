/*
 * Narrows the base image's hit test by the hole; with no hole set, every point the base accepts is
 * a hit.
 */
#include "tutorial/FocusDimImage.hpp"

#include "engine/ui/RectTransform.hpp"

bool FocusDimImage::HitTest(engine::Vector2 screenPoint) const {
    if (!engine::Image::HitTest(screenPoint)) return false;
    engine::RectTransform* rect = hole.Get();
    return !rect || !rect->ContainsScreenPoint(screenPoint);
}
