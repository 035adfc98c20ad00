/*
 * Fills the project context's object by creating each service, screen and dialog in code and
 * assigning the references their components need. BuildProjectObject adds the loader and services
 * first, then the camera and one global canvas, and lets AddDialogs and AddTooltips fill that
 * canvas. The usual pattern is to create a panel or box, add the behaviour to its object, then
 * hand the behaviour its labels and buttons. Installers and world settings are passed on as
 * pointers, so their owners must outlive the context.
 */
#include "content/ProjectObject.hpp"

#include "content/GameContent.hpp"
#include "content/SceneInstallers.hpp"
#include "content/UiParts.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/ProjectContext.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/GameManager.hpp"
#include "framework/scenes/LoadingView.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/services/AdsManager.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/CelebrationView.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/InformationView.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/RvConfirmationView.hpp"
#include "framework/views/SettingView.hpp"
#include "framework/views/ToolTipsView.hpp"
#include "framework/views/TooltipBehavior.hpp"
#include "framework/views/TooltipBuyButton.hpp"
#include "framework/views/TooltipResources.hpp"
#include "framework/views/TooltipText.hpp"
#include "framework/views/UICamera.hpp"
#include "framework/views/UIView.hpp"

namespace {

// A tooltip box: the root the behaviour pops, holding what the tooltip shows.
TooltipBehavior& TooltipBox(engine::SceneObject& object) {
    // The object must come without a RectTransform, because this adds one; the callers pass a
    // fresh child or a template's root.
    object.AddComponent<engine::RectTransform>().SetSizeDelta({500.0f, 300.0f});
    engine::SceneObject& box = ui_parts::Group(object, "Box", {}, {500.0f, 300.0f});
    auto& behavior = object.AddComponent<TooltipBehavior>();
    // One rectangle serves as both parent and holder. Callers reach it through tooltipParentRect
    // and put their labels inside it, so the contents move and scale with the box.
    behavior.tooltipParentRect = box.GetComponent<engine::RectTransform>();
    behavior.tooltipHolderRect = box.GetComponent<engine::RectTransform>();
    return behavior;
}

// Unlike the other two tooltips, this one is a template: ToolTipsView receives its address instead
// of a finished object. It is a constant at namespace scope, so the address stays valid while the
// program runs.
const engine::ObjectTemplate kTooltipBuyButton{
    "TooltipBuyButton", [](engine::SceneObject& root) {
        TooltipBehavior& box = TooltipBox(root);
        engine::SceneObject& inside = box.tooltipParentRect->sceneObject();
        auto& tooltip = root.AddComponent<TooltipBuyButton>();
        tooltip.tooltip = box;
        tooltip.titleText = ui_parts::Label(inside, "Title", {0.0f, 80.0f});
        engine::Button& button = ui_parts::Button(inside, "Action", {0.0f, -60.0f});
        tooltip.buttonLabelText = ui_parts::Label(button.sceneObject(), "Label");
        tooltip.buttonAmountText = ui_parts::Label(button.sceneObject(), "Amount");
        tooltip.resourceIcon = ui_parts::Picture(button.sceneObject(), "Icon");
        // The tooltip takes a ButtonFeedback as its action button, not the plain button, so the
        // feedback must be linked to the button before it is handed over.
        auto& feedback = button.sceneObject().AddComponent<ButtonFeedback>();
        feedback.button = button;
        tooltip.actionButton = feedback;
    }};

// Each block builds one dialog and keeps its names to itself. The dialog's component sits on the
// panel's own object and refers back to that panel through `view`.
void AddDialogs(engine::SceneObject& canvas, GameContent& content) {
    {
        UIView& panel = ui_parts::Panel(canvas, "Confirmation", true, true);
        auto& dialog = panel.sceneObject().AddComponent<ConfirmationView>();
        dialog.view = panel;
        dialog.titleText = ui_parts::Label(panel.sceneObject(), "Title", {0.0f, 300.0f});
        dialog.messageText = ui_parts::Label(panel.sceneObject(), "Message", {0.0f, 100.0f});
        dialog.positiveButton = ui_parts::Button(panel.sceneObject(), "Yes", {-200.0f, -200.0f});
        dialog.negativeButton = ui_parts::Button(panel.sceneObject(), "No", {200.0f, -200.0f});
    }
    {
        UIView& panel = ui_parts::Panel(canvas, "Celebration", true, true);
        auto& dialog = panel.sceneObject().AddComponent<CelebrationView>();
        dialog.view = panel;
        dialog.titleText = ui_parts::Label(panel.sceneObject(), "Title", {0.0f, 300.0f});
        dialog.messageText = ui_parts::Label(panel.sceneObject(), "Message", {0.0f, 100.0f});
        dialog.positiveButton = ui_parts::Button(panel.sceneObject(), "Ok", {0.0f, -200.0f});
        auto& particles =
            panel.sceneObject().CreateChild("Confetti").AddComponent<engine::ParticleSystem>();
        // The confetti is a child of the panel, so it would otherwise start whenever the panel is
        // switched on. With this off, it waits until something plays it through the dialog's
        // reference.
        particles.main.playOnEnable = false;
        dialog.celebrationParticle = particles;
    }
    {
        // No rewarded video is ever available here: the watch button shows it unavailable.
        UIView& panel = ui_parts::Panel(canvas, "RvConfirmation", true, true);
        auto& dialog = panel.sceneObject().AddComponent<RvConfirmationView>();
        dialog.view = panel;
        dialog.titleText = ui_parts::Label(panel.sceneObject(), "Title", {0.0f, 300.0f});
        dialog.messageText = ui_parts::Label(panel.sceneObject(), "Message", {0.0f, 100.0f});
        dialog.iconImage = ui_parts::Picture(panel.sceneObject(), "Icon", {0.0f, 0.0f});
        engine::Button& watch = ui_parts::Button(panel.sceneObject(), "Watch", {-200.0f, -200.0f});
        auto& feedback = watch.sceneObject().AddComponent<ButtonFeedback>();
        feedback.button = watch;
        // The positive button of this dialog is an RvButton, where the other dialogs take a plain
        // button. It shares the object with the button and its feedback, and reaches the button
        // through the feedback.
        auto& rv = watch.sceneObject().AddComponent<RvButton>();
        rv.buttonFeedback = feedback;
        dialog.positiveButton = rv;
        dialog.negativeButton = ui_parts::Button(panel.sceneObject(), "Close", {200.0f, -200.0f});
    }
    {
        UIView& panel = ui_parts::Panel(canvas, "Settings", true, true);
        auto& settings = panel.sceneObject().AddComponent<SettingView>();
        settings.view = panel;
        settings.SoundImage = ui_parts::Picture(panel.sceneObject(), "Sound", {0.0f, 200.0f});
        settings.VibrationImage = ui_parts::Picture(panel.sceneObject(), "Vibration", {});
        settings.MusicImage = ui_parts::Picture(panel.sceneObject(), "Music", {0.0f, -200.0f});
        // The three setting images share this one pair of sprites for their on and off looks.
        settings.OnSprite = content.Sprite("ToggleOn");
        settings.OffSprite = content.Sprite("ToggleOff");
        settings.closeButton = ui_parts::Button(panel.sceneObject(), "Close", {0.0f, -500.0f});
    }
    {
        // This dialog has a single label and no button wired to it, so closing it is not arranged
        // here.
        UIView& panel = ui_parts::Panel(canvas, "Information", true);
        auto& info = panel.sceneObject().AddComponent<InformationView>();
        info.view = panel;
        info.descriptionText = ui_parts::Label(panel.sceneObject(), "Description");
    }
}

// Builds the text tooltip before the resources tooltip, because the second keeps a reference to
// the first.
void AddTooltips(engine::SceneObject& canvas) {
    engine::SceneObject& holder = ui_parts::Group(canvas, "Tooltips", {}, {1080.0f, 1920.0f});
    auto& view = holder.AddComponent<ToolTipsView>();
    view.tooltipBuyButtonPrefab = &kTooltipBuyButton;

    engine::SceneObject& textObject = holder.CreateChild("TooltipText");
    auto& text = textObject.AddComponent<TooltipText>();
    // This must come before the box is looked up: TooltipBox creates the rectangle that the next
    // line reads through `tooltip`.
    text.tooltip = TooltipBox(textObject);
    engine::SceneObject& textBox = text.tooltip->tooltipParentRect->sceneObject();
    text.titleText = ui_parts::Label(textBox, "Title", {0.0f, 80.0f});
    text.descriptionText = ui_parts::Label(textBox, "Description", {0.0f, -40.0f});
    view.tooltipText = text;

    engine::SceneObject& resourcesObject = holder.CreateChild("TooltipResources");
    auto& resources = resourcesObject.AddComponent<TooltipResources>();
    resources.thisTooltip = TooltipBox(resourcesObject);
    resources.tooltipText = text;
    view.tooltipResources = resources;
}

}  // namespace

void BuildProjectObject(engine::ProjectContext& project, GameContent& content,
                        SceneInstallers& installers) {
    // The context gets addresses of members of `installers`, not copies. Their editor-set fields
    // are filled by SceneInstallers::Link, which is not called here, so the caller has to see to
    // it.
    project.installers = {&installers.quarnel, &installers.haptic, &installers.global};
    engine::SceneObject& root = project.sceneObject();

    auto& loader = root.AddComponent<GameLoader>();
    loader.menuSceneName = "MenuOnly";
    // Without a world the loader's list stays empty, rather than holding a null entry.
    if (content.world) loader.worldSettings = {content.world};
    root.AddComponent<Quarnel::GameManager>();
    root.CreateChild("Time").AddComponent<TimeManager>();
    root.CreateChild("Ads").AddComponent<AdsManager>();

    engine::SceneObject& cameraObject = root.CreateChild("UICamera");
    auto& uiCamera = cameraObject.AddComponent<engine::Camera>();
    uiCamera.orthographic = true;
    uiCamera.depth = 10.0f;
    // It draws the screens, and none of the world's objects.
    uiCamera.cullingMask = 0;
    cameraObject.AddComponent<UICamera>().uiCamera = uiCamera;

    // Above every scene's screens.
    engine::SceneObject& canvas = ui_parts::Canvas(root, "GlobalCanvas", 100);

    engine::SceneObject& transitionObject = ui_parts::Group(canvas, "Transition");
    auto& transition = transitionObject.AddComponent<TransitionView>();
    engine::SceneObject& cover = ui_parts::Group(transitionObject, "Cover");
    engine::SceneObject& mask = ui_parts::Group(cover, "Mask", {}, {10.0f, 10.0f});
    transition.transitionParent = cover;
    transition.transitionMask = mask.GetComponent<engine::RectTransform>();
    // The mask is 10 pixels square, so at scale 250 it measures 2500. That is more than the
    // diagonal of a 1080 by 1920 screen, about 2203, so even a round mask would cover it to the
    // corners. Keep the product above the diagonal when changing either number.
    transition.toScale = 250.0f;
    transition.duration = 0.5f;

    UIView& loadingPanel = ui_parts::Panel(canvas, "Loading", true);
    auto& loading = loadingPanel.sceneObject().AddComponent<LoadingView>();
    loading.view = loadingPanel;
    loading.slider = ui_parts::Bar(loadingPanel.sceneObject(), "Progress", {0.0f, -600.0f});

    AddDialogs(canvas, content);
    AddTooltips(canvas);
}
