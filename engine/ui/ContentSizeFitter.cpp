/*
 * Writes the size the content reports into the fitted axes of the object's own rectangle.
 * ApplyLayout does the writing, while LayoutInputs condenses what the result depends on into a
 * hash; both measure through Fitted, so the hash follows the figure that gets applied.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/ui/LayoutUtility.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

float Fitted(const RectTransform& rect, int axis, ContentSizeFitter::FitMode mode) {
    const LayoutSizes sizes = LayoutUtility::GetSizes(rect, axis);
    return mode == ContentSizeFitter::FitMode::MinSize ? sizes.min : sizes.preferred;
}

}  // namespace

void ContentSizeFitter::ApplyLayout() {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Width goes first, so the height is measured with the new width in place; a grid with
    // flexible columns needs that to count its rows.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        rect->SetSizeOnAxis(static_cast<RectTransform::Axis>(axis),
                            Fitted(*rect, axis, modes[axis]));
    }
}

std::uint64_t ContentSizeFitter::LayoutInputs() const {
    LayoutHash hash;
    const RectTransform* rect = rectTransform();
    if (!rect) return hash.value();
    hash.Add(static_cast<int>(horizontalFit.get()));
    hash.Add(static_cast<int>(verticalFit.get()));
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis)
        if (modes[axis] != FitMode::Unconstrained) hash.Add(Fitted(*rect, axis, modes[axis]));
    // The sizeDelta that yields a given size depends on the anchors and the parent's size, so a
    // change in either must change the hash.
    const RectTransform* parent = rect->parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero();
    hash.Add(parentSize.x);
    hash.Add(parentSize.y);
    hash.Add(rect->anchorMin().x);
    hash.Add(rect->anchorMin().y);
    hash.Add(rect->anchorMax().x);
    hash.Add(rect->anchorMax().y);
    // A hand-set size is fitted again.
    hash.Add(rect->sizeDelta().x);
    hash.Add(rect->sizeDelta().y);
    return hash.value();
}

}  // namespace engine
