/*
 * Finds, moves and copies the connector lines. Callers first use MoveBehind, then CopyTurned, so
 * that the copies land under the same holder, next to the moved line. The overlay is found by
 * child position alone, which is why copying keeps the order of children.
 */
#include "meta/talents/TalentConnectors.hpp"

#include "engine/core/Scene.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"

namespace talent_connectors {

namespace {

// Copies just the components and fields named here, then does the same for the children. A line
// that gains another component type needs it added here, or its turned copies will lack it.
void CopyInto(const engine::SceneObject& source, engine::SceneObject& copy) {
    if (const auto* rect = source.GetComponent<engine::RectTransform>()) {
        auto& to = copy.AddComponent<engine::RectTransform>();
        to.SetAnchorMin(rect->anchorMin());
        to.SetAnchorMax(rect->anchorMax());
        to.SetPivot(rect->pivot());
        to.SetAnchoredPositionField(rect->anchoredPosition());
        to.SetSizeDelta(rect->sizeDelta());
    }
    copy.transform().SetLocalPosition(source.transform().localPosition());
    copy.transform().SetLocalRotation(source.transform().localRotation());
    copy.transform().SetLocalScale(source.transform().localScale());
    if (const auto* image = source.GetComponent<engine::Image>()) {
        auto& to = copy.AddComponent<engine::Image>();
        to.sprite = image->sprite;
        to.color = image->color;
        to.type = image->type;
        to.fillAmount = image->fillAmount;
        to.fillMethod = image->fillMethod;
        to.fillOrigin = image->fillOrigin;
        to.preserveAspect = image->preserveAspect;
        to.raycastTarget = image->raycastTarget;
    }
    // The lines sit among the laid-out rows; a copy must keep out of the layout like its source.
    if (const auto* element = source.GetComponent<engine::LayoutElement>()) {
        auto& to = copy.AddComponent<engine::LayoutElement>();
        to.ignoreLayout = element->ignoreLayout;
        to.minWidth = element->minWidth;
        to.minHeight = element->minHeight;
        to.preferredWidth = element->preferredWidth;
        to.preferredHeight = element->preferredHeight;
        to.flexibleWidth = element->flexibleWidth;
        to.flexibleHeight = element->flexibleHeight;
    }
    for (int i = 0; i < source.transform().childCount(); ++i) {
        const engine::SceneObject& child = source.transform().GetChild(i)->sceneObject();
        // Children are made in source order, so the overlay is again child 1 and OverlayOf works
        // on the copy.
        engine::SceneObject& childCopy = copy.CreateChild(child.name());
        CopyInto(child, childCopy);
    }
    // Carries over the hidden state of an unlit overlay, so a fresh copy does not start lit.
    copy.SetActive(source.active());
}

}  // namespace

engine::SceneObject* OverlayOf(engine::RectTransform& connector) {
    engine::Transform& line = connector.transform();
    return line.childCount() > 1 ? &line.GetChild(1)->sceneObject() : nullptr;
}

void MoveBehind(engine::RectTransform& connector, engine::Transform& talent, int levels) {
    engine::Transform* holder = &talent;
    // Stops early at the root: with levels 3 and just two ancestors, the upper one becomes the
    // holder.
    for (int i = 0; i < levels && holder->parent(); ++i) holder = holder->parent();
    // Synced first, so that the place kept by the reparenting is the current one.
    connector.SyncTransforms();
    connector.transform().SetParent(holder, true);
    connector.transform().SetAsFirstSibling();
}

engine::RectTransform& CopyTurned(engine::RectTransform& connector, float zDegrees) {
    connector.SyncTransforms();
    engine::SceneObject& source = connector.sceneObject();
    engine::Transform* parent = source.transform().parent();
    engine::SceneObject& copy = parent ? parent->sceneObject().CreateChild(source.name())
                                       : source.scene().CreateObject(source.name());
    CopyInto(source, copy);
    // Right after the source, hence still ahead of the siblings that follow it and draw over it.
    copy.transform().SetSiblingIndex(source.transform().GetSiblingIndex() + 1);
    // Set after CopyInto, which copies the source's rotation. The angle replaces it rather than
    // adding to it, so 90 points up even from a line turned by 180.
    copy.transform().SetLocalEulerAngles({0.0f, 0.0f, zDegrees});
    auto* rect = copy.GetComponent<engine::RectTransform>();
    return rect ? *rect : copy.AddComponent<engine::RectTransform>();
}

}  // namespace talent_connectors
