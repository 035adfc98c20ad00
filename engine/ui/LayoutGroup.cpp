/*
 * Supplies what concrete groups share: the digest of their inputs, alignment arithmetic and the
 * pinning of children to the left or top edge. The digest calls back into the derived group
 * through HashSettings and ChildSizes, so a value that group reads but leaves out of both will not
 * trigger a new layout.
 */
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

namespace {

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

std::uint64_t LayoutGroup::LayoutInputs() const {
    LayoutHash hash;
    const Vector2 size = ownSize();
    hash.Add(size.x);
    hash.Add(size.y);
    hash.Add(padding.get().left);
    hash.Add(padding.get().right);
    hash.Add(padding.get().top);
    hash.Add(padding.get().bottom);
    hash.Add(static_cast<int>(childAlignment.get()));
    HashSettings(hash);
    ForEachLayoutChild([&](const RectTransform& child, int index) {
        hash.Add(index);
        // The id beside the index makes two equally sized children that swap places change the
        // digest.
        hash.Add(child.InstanceId());
        hash.Add(child.pivot().x);
        hash.Add(child.pivot().y);
        for (int axis = 0; axis < 2; ++axis) {
            const LayoutSizes sizes = ChildSizes(child, axis);
            hash.Add(sizes.min);
            hash.Add(sizes.preferred);
            hash.Add(sizes.flexible);
        }
    });
    return hash.value();
}

int LayoutGroup::LayoutChildCount() const {
    int count = 0;
    ForEachLayoutChild([&](const RectTransform&, int) { ++count; });
    return count;
}

Vector2 LayoutGroup::ownSize() const {
    const RectTransform* rect = rectTransform();
    return rect ? rect->size() : Vector2::zero();
}

// The arithmetic relies on the enum's order, three per row from the top: MiddleRight is 5, so 5 %
// 3 gives 1.0 across and 5 / 3 gives 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment.get());
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f
                     : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float paddingOnAxis =
        static_cast<float>(axis == 0 ? padding.get().horizontal() : padding.get().vertical());
    // Size 300, padding 10 and 20 and content 200 leave 70; centred, the content starts at 10 + 35
    // = 45. Oversized content makes this negative and, unless aligned to the start, begins before
    // the padding edge.
    const float surplus = At(ownSize(), axis) - (requiredSpaceWithoutPadding + paddingOnAxis);
    const float start = static_cast<float>(axis == 0 ? padding.get().left : padding.get().top);
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, At(child.sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.PinToParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                          position, size);
}

}  // namespace engine
