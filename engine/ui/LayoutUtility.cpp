/*
 * Works out the sizes one object offers to a layout, combining its group, image and layout
 * element. For a group this can recurse: CalculateSizes may call GetSizes for its children, so the
 * cost grows with the depth of nested groups.
 */
#include "engine/ui/LayoutUtility.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Returns the first match in component order, or null; disabled components and those awaiting
// destruction do not count.
template <class T>
const T* EnabledOn(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const auto* found = ComponentCast<T>(component.get());
        if (found && found->enabled() && !found->IsPendingDestroy()) return found;
    }
    return nullptr;
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    // The first enabled one of each kind, from one look over the components.
    const LayoutGroup* group = nullptr;
    const Image* image = nullptr;
    const LayoutElement* element = nullptr;
    for (const auto& component : rect.sceneObject().components()) {
        const Component* c = component.get();
        if (!c->enabled() || c->IsPendingDestroy()) continue;
        if (!group) group = ComponentCast<LayoutGroup>(c);
        if (!image) image = ComponentCast<Image>(c);
        if (!element) element = ComponentCast<LayoutElement>(c);
    }
    LayoutSizes sizes;
    if (group) {
        // A group takes precedence even when it needs nothing, so an image on the same object is
        // then not consulted.
        sizes = group->CalculateSizes(axis);
    } else if (image) {
        // Sliced and tiled images report 0, as does an image without a sprite.
        if (image->sprite &&
            (image->type == Image::Type::Simple || image->type == Image::Type::Filled))
            sizes.preferred = axis == 0 ? image->sprite->rect.width : image->sprite->rect.height;
    }
    if (element) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        // Each size is overridden on its own, and 0 is a real override; only negative values leave
        // the size found above.
        if (min >= 0.0f) sizes.min = min;
        if (preferred >= 0.0f) sizes.preferred = preferred;
        if (flexible >= 0.0f) sizes.flexible = flexible;
    }
    // Needed after the overrides: a minimum of 80 over a sprite width of 50 raises the preferred
    // width to 80.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const auto* element = EnabledOn<LayoutElement>(rect.sceneObject());
    return element && element->ignoreLayout;
}

}  // namespace engine
