/*
 * Builds pieces of a screen as new objects with their components already wired together. Canvas
 * makes a root, Panel fills its parent, and the smaller parts add a child at a given place; each
 * returns what the caller goes on to set up. Tap handling is settled here too: labels, pictures
 * and bar fills give up raycasts, while a button's image keeps them. Some functions share their
 * names with engine classes, hence the engine:: before the types.
 */
#include "content/UiParts.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/UIView.hpp"

namespace ui_parts {

namespace {

// Reuses a RectTransform the object already has, so a call never adds a second one.
engine::RectTransform& Rect(engine::SceneObject& object, engine::Vector2 at, engine::Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchoredPositionField(at);
    rect->SetSizeDelta(size);
    return *rect;
}

// Anchors in the parent's opposite corners with no extra size make the rectangle match the parent
// and follow it when it is resized.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

void MakeRoot(engine::SceneObject& object, int sortingOrder) {
    object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Layouts are written in these units, and the scaler fits them to the real screen; another
    // reference size would shift and resize every part under the canvas.
    scaler.referenceResolution = {kScreenWidth, kScreenHeight};
    object.AddComponent<engine::GraphicRaycaster>();
}

}  // namespace

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::SceneObject& object = scene.CreateObject(name);
    MakeRoot(object, sortingOrder);
    return object;
}

engine::SceneObject& Canvas(engine::SceneObject& parent, const std::string& name,
                            int sortingOrder) {
    engine::SceneObject& object = parent.CreateChild(name);
    MakeRoot(object, sortingOrder);
    return object;
}

UIView& Panel(engine::SceneObject& parent, const std::string& name, bool hiddenAtStart,
              bool modal) {
    engine::SceneObject& panel = parent.CreateChild(name);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    Stretch(rect);
    // With stretched anchors this is only an offset, so a hidden panel keeps its full size. On the
    // reference screen its top edge waits at -4000 + 960 = -3040, well below the screen's bottom
    // at -960.
    rect.SetAnchoredPositionField(hiddenAtStart ? kOffScreen : engine::Vector2{});
    panel.AddComponent<engine::CanvasGroup>();
    panel.AddComponent<engine::Canvas>();
    auto& view = panel.AddComponent<UIView>();
    view.hideAtStart = hiddenAtStart;
    if (modal) {
        // Made before the caller can add anything, so it is the panel's first child and comes
        // before the content in sibling order.
        engine::SceneObject& backdrop = panel.CreateChild("Backdrop");
        Stretch(backdrop.AddComponent<engine::RectTransform>());
        backdrop.AddComponent<engine::Image>().color = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    }
    return view;
}

engine::Button& Button(engine::SceneObject& parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    Rect(object, at, size);
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = image;
    // The name doubles as the first caption. The label gets the button's size in place of its own
    // 300 x 80 and, being no raycast target, leaves the taps to the image.
    Label(object, "Text", {}, name).rectTransform()->SetSizeDelta(size);
    return button;
}

engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name, engine::Vector2 at,
                         const std::string& text) {
    engine::SceneObject& object = parent.CreateChild(name);
    Rect(object, at, {300.0f, 80.0f});
    auto& label = object.AddComponent<engine::TextLabel>();
    label.raycastTarget = false;
    label.text = text;
    return label;
}

engine::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::Vector2 at,
                       engine::Vector2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    Rect(object, at, size);
    auto& image = object.AddComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

engine::SceneObject& Group(engine::SceneObject& parent, const std::string& name, engine::Vector2 at,
                           engine::Vector2 size) {
    engine::SceneObject& object = parent.CreateChild(name);
    Rect(object, at, size);
    return object;
}

engine::Slider& Bar(engine::SceneObject& parent, const std::string& name, engine::Vector2 at) {
    engine::SceneObject& object = parent.CreateChild(name);
    Rect(object, at, {800.0f, 40.0f});
    engine::SceneObject& fill = object.CreateChild("Fill");
    // The fill has no size of its own; it is handed to the slider, which shows its value through
    // it.
    auto& fillRect = Rect(fill, {}, {0.0f, 0.0f});
    fill.AddComponent<engine::Image>().raycastTarget = false;
    auto& slider = object.AddComponent<engine::Slider>();
    slider.fillRect = fillRect;
    // The bar only displays a value; the player cannot drag it.
    slider.interactable = false;
    return slider;
}

}  // namespace ui_parts
