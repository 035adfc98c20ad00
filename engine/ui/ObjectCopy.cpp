/*
 * Duplicates an object with its children, either through SpawnCopy when the original came from a
 * template or by rebuilding it piece by piece. The rebuild creates an inactive root, lets CopyInto
 * and CopyComponent fill the tree recursively, then redirects button targets, places the root and
 * only then activates it. CopyState travels through the recursion and gathers the pairs that the
 * redirection needs. Component kinds that CopyComponent does not test for are left out of a
 * rebuilt copy, so a new kind or a new field must be added there by hand.
 */
#include "engine/ui/ObjectCopy.hpp"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {
namespace {

// Pairs of originals and copies, gathered over the whole tree; the pointers are used only within
// one CopyObject call.
struct CopyState {
    // Original graphic, its copy: for the buttons' target graphics.
    std::vector<std::pair<const Graphic*, Graphic*>> graphics;
    // Buttons wait here because a target graphic may be copied later than the button that names
    // it.
    std::vector<std::pair<const Button*, Button*>> buttons;
};

template <class T>
bool Is(const Component& component) {
    // Exact kinds only: a derived game component is not one of these.
    return typeid(component) == typeid(T);
}

// Copies the fields common to graphics and records the pair; a new graphic kind must pass through
// here for buttons to find its copy.
void CopyGraphic(const Graphic& from, Graphic& to, CopyState& state) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    to.material = from.material;
    state.graphics.emplace_back(&from, &to);
}

void CopyComponent(const Component& component, SceneObject& to, CopyState& state) {
    Component* made = nullptr;
    if (Is<RectTransform>(component)) {
        const auto& from = static_cast<const RectTransform&>(component);
        // Reuses a rectangle the new object already has, so that it does not end up with two.
        auto& rect = to.GetComponent<RectTransform>() ? *to.GetComponent<RectTransform>()
                                                      : to.AddComponent<RectTransform>();
        rect.SetAnchorMin(from.anchorMin());
        rect.SetAnchorMax(from.anchorMax());
        rect.SetPivot(from.pivot());
        rect.SetAnchoredPositionField(from.anchoredPosition());
        rect.SetSizeDelta(from.sizeDelta());
        made = &rect;
    } else if (Is<Image>(component)) {
        const auto& from = static_cast<const Image&>(component);
        auto& image = to.AddComponent<Image>();
        CopyGraphic(from, image, state);
        image.sprite = from.sprite;
        image.type = from.type;
        image.fillAmount = from.fillAmount;
        image.fillMethod = from.fillMethod;
        image.fillOrigin = from.fillOrigin;
        image.fillClockwise = from.fillClockwise;
        image.preserveAspect = from.preserveAspect;
        made = &image;
    } else if (Is<TextLabel>(component)) {
        const auto& from = static_cast<const TextLabel&>(component);
        auto& label = to.AddComponent<TextLabel>();
        CopyGraphic(from, label, state);
        label.text = from.text;
        label.fontSize = from.fontSize;
        label.characterSpacing = from.characterSpacing;
        label.richText = from.richText;
        made = &label;
    } else if (Is<Button>(component)) {
        const auto& from = static_cast<const Button&>(component);
        auto& button = to.AddComponent<Button>();
        button.interactable = from.interactable;
        state.buttons.emplace_back(&from, &button);
        made = &button;
    } else if (Is<CanvasGroup>(component)) {
        const auto& from = static_cast<const CanvasGroup&>(component);
        auto& group = to.AddComponent<CanvasGroup>();
        group.alpha = from.alpha;
        group.interactable = from.interactable;
        group.blocksRaycasts = from.blocksRaycasts;
        group.ignoreParentGroups = from.ignoreParentGroups;
        made = &group;
    }
    // Applies to the recognised kinds alone, since made stays null for the others. A disabled
    // component is copied as disabled.
    if (made) made->SetEnabled(component.enabled());
}

// Fills an object that already exists; name, active state and position are the caller's task. The
// child count is passed in because the root's must be taken before the copy is created.
void CopyInto(const SceneObject& from, SceneObject& to, int childCount, CopyState& state) {
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    to.transform().SetLocalRotation(from.transform().localRotation());
    to.transform().SetLocalScale(from.transform().localScale());
    for (const auto& component : from.components())
        if (component && !component->IsPendingDestroy()) CopyComponent(*component, to, state);
    for (int i = 0; i < childCount; ++i) {
        const SceneObject& child = from.transform().GetChild(i)->sceneObject();
        // A child awaiting destruction is dropped together with its subtree.
        if (child.IsPendingDestroy()) continue;
        SceneObject& made = to.CreateChild(child.name());
        // The child may be marked active here, yet it stays asleep under the inactive root.
        made.SetActive(child.active());
        made.transform().SetLocalPosition(child.transform().localPosition());
        CopyInto(child, made, child.transform().childCount(), state);
    }
}

// Looks up through the parents as well, since an object under a destroyed one goes with it.
bool Destroyed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parentObject())
        if (o->IsPendingDestroy()) return true;
    return false;
}

}  // namespace

SceneObject* CopyObject(const SceneObject& original, Transform* parent) {
    if (Destroyed(original)) {
        Log::Error("'" + original.name() + "' is destroyed; no copy made.");
        return nullptr;
    }
    if (original.spawnedFrom()) {
        SceneObject* copy =
            SpawnCopy(original, original.transform().position(), original.transform().rotation());
        // Reparents only when needed, and passes on a null result as it is.
        if (copy && copy->transform().parent() != parent) copy->transform().SetParent(parent);
        return copy;
    }
    // Counted first: the copy may go under the original itself.
    const int childCount = original.transform().childCount();
    SceneObject& copy = parent ? parent->sceneObject().CreateChild(original.name())
                               : original.scene().CreateObject(original.name());
    // Built asleep, so that nothing of it wakes half made.
    copy.SetActive(false);
    CopyState state;
    CopyInto(original, copy, childCount, state);
    // A button aiming at a graphic inside the copied tree is turned to that graphic's copy; one
    // aiming outside the tree keeps the original target.
    for (auto& [from, to] : state.buttons) {
        const Graphic* aimed = from->targetGraphic.Get();
        for (auto& [graphic, made] : state.graphics)
            if (graphic == aimed) aimed = made;
        to->targetGraphic = const_cast<Graphic*>(aimed);
    }
    // The copied fields place it first; then it goes where the original stands.
    if (auto* rect = copy.GetComponent<RectTransform>()) rect->SyncTransforms();
    // Sets the world position, so the copy stands on the original even under a different parent.
    copy.transform().SetPosition(original.transform().position());
    // Comes last, so that components wake with their fields, targets and place already set.
    copy.SetActive(original.active());
    return &copy;
}

}  // namespace engine
