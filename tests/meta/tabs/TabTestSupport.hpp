/*
 * Builds the scene objects that tab tests share: a wired tab button, and the announcement view
 * with the places it can point to. Both builders hang their objects under a scene object given by
 * the caller and hand back bare references or pointers, so the results are usable only while that
 * scene lives. Component fields are filled here by hand, which is what lets a test use a tab or
 * the view without a scene asset.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/UIView.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace tab_test {

inline engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name) {
    return parent.CreateChild(name);
}

// A 200 x 100 tab with its feedback button, panels, picture and layout element.
inline TabButton& MakeTab(engine::SceneObject& parent, const std::string& name,
                          const engine::Sprite* picture, bool unlockByDefault = true,
                          int unlockAtProgression = 2,
                          TargetPositionName target = TargetPositionName::TalentTree) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    // The feedback component brings the button with it on the same object, and the tab is then
    // pointed at that one, so clicking tab.button clicks the tab itself.
    ButtonFeedback& feedback = widget_test::MakeFeedbackButton(object);
    auto& tab = object.AddComponent<TabButton>();
    tab.unlockByDefault = unlockByDefault;
    tab.unlockAtProgression = unlockAtProgression;
    tab.button = feedback.button;
    tab.layoutElement = object.AddComponent<engine::LayoutElement>();
    tab.highlightPanel = Panel(object, "Highlight");
    tab.unhighlightPanel = Panel(object, "Unhighlight");
    tab.notificationPanel = Panel(object, "Dot");
    tab.lockedPanel = Panel(object, "Locked");
    tab.tabImage = widget_test::MakeImage(object, "Picture", {50, 50});
    // The picture is held by address: the sprite must outlive the tab, and null leaves the image
    // without one.
    tab.tabImage->sprite = picture;
    tab.tabName = name;
    tab.targetPosition = target;
    return tab;
}

// The announcement view, laid out where it shows, its picture at (100, 200) from the canvas
// centre; one target rectangle per entry of `targets` (null leaves the entry empty).
struct UnlockView {
    FeatureUnlockedView* view = nullptr;
    UIView* panel = nullptr;
    std::vector<engine::RectTransform*> targets;

    // Call this once per instance: a second call would replace view and panel but append to
    // targets. The places are read through their pointers during the call.
    void Build(engine::SceneObject& canvas, const std::vector<engine::Vector2*>& targetPlaces) {
        panel = &viewtest::AddPanel(canvas, "UnlockPanel", {0, 0});
        view = &canvas.CreateChild("Unlocked").AddComponent<FeatureUnlockedView>();
        view->view = *panel;
        view->itemImage =
            widget_test::MakeImage(panel->sceneObject(), "Item", {80, 80}, {100, 200});
        view->bgGlowSpiral = widget_test::MakeImage(panel->sceneObject(), "Glow", {300, 300});
        view->itemNameText = widget_test::MakeLabel(panel->sceneObject(), "Name");
        view->continueButton = viewtest::AddButton(panel->sceneObject(), "Continue");
        for (std::size_t i = 0; i < targetPlaces.size(); ++i) {
            engine::RectTransform* target = nullptr;
            if (targetPlaces[i])
                target = &widget_test::MakeRect(canvas, "Target" + std::to_string(i), {40, 40},
                                                *targetPlaces[i]);
            // An empty entry is pushed too, so index i means the same in targetPlaces, targets and
            // targetPositions. Places {&a, nullptr, &b} give Target0, null, Target2.
            targets.push_back(target);
            view->targetPositions.emplace_back(target);
        }
    }
};

}  // namespace tab_test
