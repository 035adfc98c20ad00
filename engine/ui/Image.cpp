/*
 * Keeps an image's fill and sprite geometry, and counts a layout change when the component turns
 * on or off where layouts may read its rectangle.
 */
#include "engine/ui/Image.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// An image gives its sprite's size to the layouts that read its rectangle.
void NoteLayoutChange(const RectTransform* rect) {
    // Without a rectangle to ask, the change is counted anyway.
    if (!rect || rect->LayoutsMayRead()) LayoutChanges::Note();
}

}  // namespace

void Image::OnEnable() {
    NoteLayoutChange(rectTransform());
}

void Image::OnDisable() {
    NoteLayoutChange(rectTransform());
}

void Image::SetFillAmount(float amount) {
    fillAmount = amount >= 0.0f ? (amount <= 1.0f ? amount : 1.0f) : 0.0f;
}

void Image::SetSizeFromSprite() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    // With the anchors joined in one point the parent's size adds nothing, so the size delta is
    // the whole size.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(sprite->rect.Size());
}

Rect Image::drawnRect() const {
    const RectTransform* rectTransform = GetComponent<RectTransform>();
    if (!rectTransform) return {};
    Rect r = rectTransform->rect();
    const bool keepsAspect =
        preserveAspect && sprite && (type == Type::Simple || type == Type::Filled);
    // The negated comparisons also catch NaN, and keep both ratios from dividing by zero.
    if (!keepsAspect || !(sprite->rect.height > 0.0f) || !(r.height > 0.0f)) return r;
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform->pivot();
    // A 200 by 100 sprite in a 100 by 100 rectangle gets height 50, and a pivot of 0.5 raises y by
    // 25.
    if (spriteRatio > rectRatio) {
        const float oldHeight = r.height;
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

}  // namespace engine
