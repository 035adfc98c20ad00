/*
 * Builds small UI trees in code and boots them inside a project context, so widget tests need no
 * asset files. The Make helpers build on one another: a rectangle becomes an image or a label, an
 * image becomes the box of a tooltip, and the two larger templates assemble whole widgets from
 * these. WidgetFixture passes the project's object to GlobalTooltips, which hangs the shared
 * tooltips under it during the boot callback. A test calls BootWithTooltips first, then loads a
 * scene through the base fixture and taps or steps frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/Installer.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/ItemRarity.hpp"
#include "framework/resources/ResourceButton.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/ToolTipsView.hpp"
#include "framework/views/TooltipBehavior.hpp"
#include "framework/views/TooltipBuyButton.hpp"
#include "framework/views/TooltipResources.hpp"
#include "framework/views/TooltipText.hpp"
#include "framework/views/TooltipViewer.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace widget_test {

// An exact binary fraction: 0.15 s of pop-in ends in the third frame.
inline constexpr float kStep = 1.0f / 16.0f;
// Where the root canvas puts screen pixel (0, 0) relative to its centre.
inline constexpr engine::Vector2 kScreenCentre{540.0f, 960.0f};

// Bindings a test writes inline.
class InlineInstaller : public engine::Installer {
public:
    // LoadScene takes raw installer pointers and keeps them in the registered scene builder, so an
    // installer passed to it must outlive every load of that scene.
    explicit InlineInstaller(std::function<void(engine::Context&)> install = {})
        : install(std::move(install)) {}
    void InstallBindings(engine::Context& context) override {
        // The default argument leaves the function empty, and calling an empty std::function
        // throws, so an installer without bindings does nothing here.
        if (install) install(context);
    }
    std::function<void(engine::Context&)> install;
};

// A rectangle under parent, placed by its centre in screen pixels (parents at the centre).
inline engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name,
                                       engine::Vector2 size, engine::Vector2 position = {}) {
    // Returns the rectangle rather than the object; callers go through sceneObject() to add more
    // components beside it.
    auto& rect = parent.CreateChild(name).AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPositionField(position);
    return rect;
}

inline engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                                engine::Vector2 size, engine::Vector2 position = {}) {
    // Going through MakeRect means the image's object already carries a RectTransform, which
    // MakeTooltipBox later looks up.
    return MakeRect(parent, name, size, position).sceneObject().AddComponent<engine::Image>();
}

inline engine::TextLabel& MakeLabel(engine::SceneObject& parent, const std::string& name) {
    return MakeRect(parent, name, {100, 20}).sceneObject().AddComponent<engine::TextLabel>();
}

inline engine::Canvas& MakeCanvas(engine::SceneObject& object) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// The locked button's rising text.
inline const engine::ObjectTemplate kPopupText{
    "PopupText", [](engine::SceneObject& root) { root.AddComponent<engine::TextLabel>(); }};

// A decorated button on `object` (an image, the button, its feedback).
inline ButtonFeedback& MakeFeedbackButton(engine::SceneObject& object) {
    // Adds no RectTransform, so the caller supplies an object that has one, as the buy tooltip
    // does with its 80 x 40 "Action" rectangle.
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& feedback = object.AddComponent<ButtonFeedback>();
    feedback.button = button;
    // The address stays valid across tests because the template is a namespace-scope constant.
    feedback.nonInteractableTextPrefab = &kPopupText;
    return feedback;
}

// A tooltip box: the root on `root`, a 200 x 100 box under it.
inline TooltipBehavior& MakeTooltipBox(engine::SceneObject& root) {
    // The root must arrive without a RectTransform, since this adds one; callers then put their
    // own tooltip component on the same root.
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.SetSizeDelta({200, 100});
    engine::Image& box = MakeImage(root, "Box", {200, 100});
    auto& behavior = root.AddComponent<TooltipBehavior>();
    behavior.tooltipParentRect = rootRect;
    // MakeImage hands back the image, so the rectangle made along with it has to be fetched from
    // the same object.
    behavior.tooltipHolderRect = box.GetComponent<engine::RectTransform>();
    return behavior;
}

inline const engine::ObjectTemplate kBuyTooltip{
    "BuyTooltip", [](engine::SceneObject& root) {
        // The box has to exist before the labels, icon and button, which become its children and
        // not the root's.
        TooltipBehavior& behavior = MakeTooltipBox(root);
        engine::SceneObject& box = behavior.tooltipHolderRect->sceneObject();
        auto& tip = root.AddComponent<TooltipBuyButton>();
        tip.tooltip = behavior;
        tip.titleText = MakeLabel(box, "Title");
        tip.buttonLabelText = MakeLabel(box, "ButtonLabel");
        tip.buttonAmountText = MakeLabel(box, "Amount");
        tip.resourceIcon = MakeImage(box, "Icon", {20, 20});
        tip.actionButton = MakeFeedbackButton(MakeRect(box, "Action", {80, 40}).sceneObject());
    }};

inline const engine::ObjectTemplate kResourceButton{
    "ResourceButton", [](engine::SceneObject& root) {
        // Frame, button and tooltip viewer share the root object, while the icon and the amount
        // are children of it.
        root.AddComponent<engine::RectTransform>().SetSizeDelta({60, 60});
        auto& frame = root.AddComponent<engine::Image>();
        auto& resourceButton = root.AddComponent<ResourceButton>();
        resourceButton.resourceFrame = frame;
        resourceButton.button = root.AddComponent<engine::Button>();
        resourceButton.tooltipViewer = root.AddComponent<TooltipViewer>();
        resourceButton.resourceImage = MakeImage(root, "Icon", {40, 40});
        resourceButton.amountText = MakeLabel(root, "Amount");
    }};

// The global tooltips, as the project's object carries them.
struct GlobalTooltips {
    // These stay null until Build runs; they point at objects in the project's tree and do not own
    // them.
    engine::SceneObject* canvas = nullptr;
    ToolTipsView* view = nullptr;
    TooltipText* text = nullptr;
    TooltipResources* resources = nullptr;

    // The order matters: the resource tooltip refers to the text tooltip, and the view refers to
    // both, so each is made before whatever dereferences its pointer.
    void Build(engine::SceneObject& project) {
        engine::SceneObject& canvasObject = project.CreateChild("TooltipCanvas");
        MakeCanvas(canvasObject);
        canvas = &canvasObject;

        engine::SceneObject& textRoot = canvasObject.CreateChild("TextTooltip");
        TooltipBehavior& textBox = MakeTooltipBox(textRoot);
        text = &textRoot.AddComponent<TooltipText>();
        text->tooltip = textBox;
        text->titleText = MakeLabel(textBox.tooltipHolderRect->sceneObject(), "Title");
        text->descriptionText = MakeLabel(textBox.tooltipHolderRect->sceneObject(), "Description");

        engine::SceneObject& listRoot = canvasObject.CreateChild("ResourceTooltip");
        TooltipBehavior& listBox = MakeTooltipBox(listRoot);
        resources = &listRoot.AddComponent<TooltipResources>();
        resources->thisTooltip = listBox;
        // The same TooltipText goes to the view below, so both work with one text tooltip.
        resources->tooltipText = *text;
        resources->resourceButtonPrefab = &kResourceButton;

        view = &canvasObject.CreateChild("ToolTips").AddComponent<ToolTipsView>();
        view->tooltipText = *text;
        view->tooltipResources = *resources;
        view->tooltipBuyButtonPrefab = &kBuyTooltip;
    }
};

// Resources with sprites and a rarity, made fresh per test.
struct ResourceSet {
    // The rarity and the resources hold pointers to sibling members, so a copy of this struct
    // would still point into the original.
    engine::Sprite coinSprite{"Coin"};
    engine::Sprite gemSprite{"Gem"};
    engine::Sprite shardSprite{"Shard"};
    engine::Sprite rareBack{"RareBack"};
    ItemRarity rare{"Rare", nullptr, &rareBack, nullptr};
    ResourceData coin;
    ResourceData gem;
    ResourceData shard;

    ResourceSet() {
        coin.name = "Coin";
        coin.resourceId = 1;
        coin.unitPreviewSprite = &coinSprite;
        coin.description = "Spent on upgrades";
        gem.name = "Gem";
        gem.resourceId = 2;
        gem.unitPreviewSprite = &gemSprite;
        gem.description = "Rare and shiny";
        // Only the gem gets a rarity here; coin and shard keep whatever ResourceData starts with,
        // which gives tests both cases.
        gem.rarity = &rare;
        shard.name = "Shard";
        shard.resourceId = 3;
        shard.unitPreviewSprite = &shardSprite;
        shard.description = "Pieces of an item";
    }
};

// Project context with the global tooltips, a scene to put widgets in, frames of kStep.
class WidgetFixture : public composition_test::FrameworkFixture {
protected:
    // Half of this size is kScreenCentre (1080 / 2 = 540, 1920 / 2 = 960), so the two must change
    // together.
    WidgetFixture() { engine::Screen::SetSize(1080, 1920); }

    void BootWithTooltips() {
        // The tooltips are built inside the callback, so their references are set before the
        // project's object wakes.
        BootProject([&](engine::SceneObject& project) { tooltips.Build(project); });
        // LoadScene still passes kFrame, 1/60 s, to its own Step call, so the loading frame is not
        // given kStep.
        app.SetFrameStep(kStep);
    }

    // A tap of the primary finger, seen at the next frame.
    static void Tap(engine::Vector2 screenPoint) {
        // No frame runs between press and release; a test that needs a held finger has to make the
        // two calls itself and step in between.
        engine::Input::PressPointer(0, screenPoint);
        engine::Input::ReleasePointer(0, screenPoint);
    }

    static bool Active(const engine::Component* component) {
        // A null pointer counts as inactive, so a tooltip field that Build has not filled can be
        // checked directly.
        return component && component->sceneObject().active();
    }

    GlobalTooltips tooltips;
    ResourceSet res;
};

}  // namespace widget_test
