/*
 * Lays out the merge wheel's panel as a tree of scene objects and wires the parts to one
 * SlotRewardView, which the caller gets back. Two templates describe a slot and a result card;
 * each is spawned once, switched off and referenced by the view. Nothing here spins the wheel or
 * handles a press: this code settles sizes, references, sound clips and which parts start hidden.
 */
#include "content/MergeWheelScreen.hpp"

#include "board/SlotCardView.hpp"
#include "board/SlotRewardView.hpp"
#include "board/SlotTarget.hpp"
#include "content/GameContent.hpp"
#include "content/UiParts.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/UIView.hpp"

namespace {

constexpr engine::Vector2 kWheelCentre{0.0f, 250.0f};
// The disc's radius is 380. A slot centred at 280 reaches 360 with its half size of 80, and its
// 180-pixel highlight reaches 370, so both end inside the rim. Change the disc, the slot radius
// and the slot size together.
constexpr float kWheelSize = 760.0f;
// Canvas pixels from the centre to a slot.
constexpr float kSlotRadius = 280.0f;
constexpr int kMostSlots = 6;

const engine::ObjectTemplate kWheelSlot{
    "WheelSlot", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({160.0f, 160.0f});
        auto& slot = root.AddComponent<SlotTarget>();
        engine::Image& glow = ui_parts::Picture(root, "Highlight", {}, {180.0f, 180.0f});
        // Only the image component is off; its object stays active, so enabling the image is
        // enough to light the slot.
        glow.SetEnabled(false);
        slot.highlighter = glow;
        slot.slotSkillImage = ui_parts::Picture(root, "Weapon", {}, {140.0f, 140.0f});
    }};

// The icon and level before the merge stand 220 pixels left of the centre, those after it 220
// pixels right. The arrow between them is fixed text, so the card keeps no reference to it.
const engine::ObjectTemplate kResultCard{
    "MergeResultCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({700.0f, 220.0f});
        auto& card = root.AddComponent<SlotCardView>();
        card.titleText = ui_parts::Label(root, "Title", {0.0f, 80.0f});
        card.fromSprite = ui_parts::Picture(root, "FromIcon", {-220.0f, -10.0f});
        card.fromLevelText = ui_parts::Label(root, "FromLevel", {-220.0f, -90.0f});
        ui_parts::Label(root, "Arrow", {0.0f, -10.0f}, ">");
        card.toSprite = ui_parts::Picture(root, "ToIcon", {220.0f, -10.0f});
        card.toLevelText = ui_parts::Label(root, "ToLevel", {220.0f, -90.0f});
    }};

// Adds the feedback component to the button's own object and links the two. Call it once per
// button, since each call adds another component.
ButtonFeedback& Feedback(engine::Button& button) {
    auto& feedback = button.sceneObject().AddComponent<ButtonFeedback>();
    feedback.button = button;
    return feedback;
}

}  // namespace

SlotRewardView& AddMergeWheelScreen(engine::SceneObject& canvas, GameContent& content) {
    UIView& panel = ui_parts::Panel(canvas, "MergeWheelScreen", true, true);
    engine::SceneObject& screen = panel.sceneObject();
    auto& wheel = screen.AddComponent<SlotRewardView>();
    wheel.view = panel;
    wheel.maxNumberOfSkills = kMostSlots;
    wheel.radius = kSlotRadius;

    engine::SceneObject& disc =
        ui_parts::Group(screen, "Wheel", kWheelCentre, {kWheelSize, kWheelSize});
    ui_parts::Picture(disc, "Face", {}, {kWheelSize, kWheelSize});
    wheel.wheelTransform = disc.GetComponent<engine::RectTransform>();
    // The slot hangs under the disc, at its centre, so whatever is placed on the disc turns with
    // it.
    engine::SceneObject& slot = canvas.scene().Spawn(
        kWheelSlot, engine::Vector3::zero(), engine::Quaternion::Identity(), &disc.transform());
    slot.SetActive(false);
    wheel.slotTargetTemplate = slot.GetComponent<SlotTarget>();
    // The pointer stands over the top of the disc; the anchor's up is where it points.
    engine::SceneObject& anchor = ui_parts::Group(screen, "Anchor", kWheelCentre);
    // Half the disc plus 30 puts the pointer 410 pixels above the centre. Its anchor is a child of
    // the screen and not of the disc, so the pointer stays still while the disc turns.
    ui_parts::Picture(anchor, "Pointer", {0.0f, kWheelSize / 2.0f + 30.0f}, {80.0f, 80.0f});
    wheel.anchorPoint = anchor.transform();
    engine::Image& indicator =
        ui_parts::Picture(screen, "SlotIndicator", kWheelCentre, {190.0f, 190.0f});
    wheel.slotIndicator = indicator.sceneObject().GetComponent<engine::RectTransform>();

    engine::SceneObject& cards = ui_parts::Group(screen, "ResultCards", {0.0f, -330.0f});
    engine::SceneObject& card = canvas.scene().Spawn(
        kResultCard, engine::Vector3::zero(), engine::Quaternion::Identity(), &cards.transform());
    card.SetActive(false);
    wheel.slotTargetVisuals = {card.GetComponent<SlotCardView>()};

    // Skip and re-spin share one place, as do the no-thanks and close buttons further down. Only
    // skip starts active; showing both buttons of a pair at once would stack them.
    wheel.skipButton = ui_parts::Button(screen, "SkipButton", {0.0f, -620.0f}, {360.0f, 130.0f});
    ui_parts::Label(wheel.skipButton->sceneObject(), "Text", {}, "SKIP");
    engine::Button& respin =
        ui_parts::Button(screen, "RespinButton", {0.0f, -620.0f}, {420.0f, 150.0f});
    ui_parts::Label(respin.sceneObject(), "Text", {}, "SPIN AGAIN");
    auto& rv = respin.sceneObject().AddComponent<RvButton>();
    rv.autoInit = false;
    rv.placementName = "MergeWheelRespin";
    rv.buttonFeedback = Feedback(respin);
    // No video ever plays, so the way out after the first spin is this.
    rv.hideOnRewarded = true;
    rv.canCancelReward = true;
    engine::Button& noThanks =
        ui_parts::Button(screen, "NoThanksButton", {0.0f, -790.0f}, {300.0f, 100.0f});
    ui_parts::Label(noThanks.sceneObject(), "Text", {}, "NO THANKS");
    noThanks.sceneObject().SetActive(false);
    rv.cancelButton = Feedback(noThanks);
    respin.sceneObject().SetActive(false);
    wheel.reRollRvButton = rv;
    wheel.closeButton = ui_parts::Button(screen, "CloseButton", {0.0f, -790.0f}, {300.0f, 100.0f});
    wheel.closeButton->sceneObject().SetActive(false);
    wheel.tapAnywhereText =
        ui_parts::Label(screen, "TapAnywhere", {0.0f, -880.0f}, "Tap anywhere to continue");
    wheel.tapAnywhereText->sceneObject().SetActive(false);
    wheel.slotRotateClip = content.Clip("Wheel Spin");
    wheel.slotCompleteClip = content.Clip("Wheel Stop");
    return wheel;
}
