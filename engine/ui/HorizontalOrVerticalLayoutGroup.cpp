/*
 * Measures and places children in a single row or column. CalculateSizes adds up what the children
 * need, and ApplyLayout runs SetChildrenAlongAxis for each axis, which uses those totals along the
 * row and handles children one by one across it. Measuring, placing and the inherited input digest
 * read a child through the same ChildSizes, so a change there affects the three together.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

#include "engine/math/MathUtil.hpp"

namespace engine {

namespace {

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                        int axis) const {
    LayoutSizes sizes;
    if (controlsSize(axis)) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        // An uncontrolled child enters with its size delta as both minimum and preferred, so its
        // cell never shrinks below it.
        sizes.min = At(child.sizeDelta(), axis);
        sizes.preferred = sizes.min;
        sizes.flexible = 0.0f;
    }
    // Lifts 0 to 1 so the child joins in sharing surplus room; a larger flexible size keeps its
    // larger share.
    if (forcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(_vertical);
    hash.Add(spacing);
    hash.Add(childControlWidth);
    hash.Add(childControlHeight);
    hash.Add(childForceExpandWidth);
    hash.Add(childForceExpandHeight);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) const {
    const float paddingOnAxis =
        static_cast<float>(axis == 0 ? padding.get().horizontal() : padding.get().vertical());
    const bool alongRow = (axis == 1) == _vertical;
    LayoutSizes total{paddingOnAxis, paddingOnAxis, 0.0f};
    int count = 0;
    ForEachLayoutChild([&](const RectTransform& child, int) {
        const LayoutSizes sizes = ChildSizes(child, axis);
        if (alongRow) {
            // Preferred sizes 50 and 70 with spacing 5 and padding 20 give 20 + 55 + 75 = 150,
            // then 145 once the last spacing is taken off below.
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min + paddingOnAxis);
            total.preferred = std::max(total.preferred, sizes.preferred + paddingOnAxis);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
        ++count;
    });
    // The count check keeps an empty group at its padding alone instead of subtracting a spacing
    // that was not added.
    if (alongRow && count > 0) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // Widths are written before heights are worked out, so the second pass reads the children's
    // new widths.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = At(ownSize(), axis);
    const bool control = controlsSize(axis);
    const float alignment = AlignmentOnAxis(axis);
    const float paddingOnAxis =
        static_cast<float>(axis == 0 ? padding.get().horizontal() : padding.get().vertical());
    const bool alongRow = (axis == 1) == _vertical;

    if (!alongRow) {
        const float innerSize = size - paddingOnAxis;
        ForEachLayoutChild([&](RectTransform& child, int) {
            const LayoutSizes sizes = ChildSizes(child, axis);
            const float limit = sizes.flexible > 0.0f ? innerSize : sizes.preferred;
            // The minimum wins over the inner size, so a child may overflow a group that is too
            // small.
            const float required = std::max(sizes.min, std::min(innerSize, limit));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // In a cell of 100, a child of 40 centred (0.5) moves in by 30.
                const float offsetInCell = (required - At(child.sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        });
        return;
    }

    const LayoutSizes total = CalculateSizes(axis);
    float position = static_cast<float>(axis == 0 ? padding.get().left : padding.get().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // StartOffset adds the padding itself, so it is taken out of the total here.
        if (total.flexible == 0.0f)
            position = StartOffset(axis, total.preferred - paddingOnAxis);
        else if (total.flexible > 0.0f)
            flexibleMultiplier = surplus / total.flexible;
    }
    // With a minimum total of 100, a preferred total of 200 and a size of 150 this is 0.5, so each
    // child sits halfway between its two sizes. Equal totals skip the division by zero.
    float minToPreferred = 0.0f;
    if (total.min != total.preferred)
        minToPreferred = Clamp01((size - total.min) / (total.preferred - total.min));
    ForEachLayoutChild([&](RectTransform& child, int) {
        const LayoutSizes sizes = ChildSizes(child, axis);
        // A surplus of 100 over flexible sizes 1 and 3 gives a multiplier of 25, adding 25 and 75.
        const float childSize =
            Lerp(sizes.min, sizes.preferred, minToPreferred) + sizes.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - At(child.sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        position += childSize + spacing;
    });
}

}  // namespace engine
