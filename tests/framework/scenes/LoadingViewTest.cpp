/*
 * Drives a loading panel through one scene load, one Show and one Hide, and records the events of
 * its view in order. Show and Hide change the position and the canvas group at once, while the
 * events are looked for after the next Step. The components are built inside the scene callback,
 * so the pointers to them stay null until the scene has loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/scenes/LoadingView.hpp"
#include "framework/views/UIView.hpp"

namespace {

TEST(LoadingViewTest, ShowsAndHidesItsViewWithTheEventsOnUnscaledTime) {
    engine::Application app;
    std::vector<std::string> events;
    LoadingView* loading = nullptr;
    UIView* view = nullptr;
    engine::Slider* slider = nullptr;
    app.scenes().Register("Boot", [&](engine::Scene& scene) {
        engine::SceneObject& panel = scene.CreateObject("Panel");
        // The panel is authored at y -800; Show brings y to 0 and Hide puts -800 back.
        panel.AddComponent<engine::RectTransform>().SetAnchoredPositionField({0.0f, -800.0f});
        panel.AddComponent<engine::CanvasGroup>();
        view = &panel.AddComponent<UIView>();
        view->hideAtStart = true;
        view->OnShowed.Add([&] { events.push_back("showed"); });
        view->OnHidden.Add([&] { events.push_back("hidden"); });
        loading = &panel.AddComponent<LoadingView>();
        loading->view = view;
        slider = &panel.CreateChild("Bar").AddComponent<engine::Slider>();
        loading->slider = slider;
    });
    app.scenes().LoadSceneAsync("Boot");
    app.Step(0.1f);
    engine::Time::SetTimeScale(0.0f);  // a paused game still gets its events
    auto* group = view->GetComponent<engine::CanvasGroup>();
    auto* rect = view->RectTransform();
    EXPECT_EQ(loading->ProgressBar(), slider);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_FALSE(group->interactable);
    // hideAtStart has already produced one hidden event during the first step, so the later counts
    // start from one.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));

    loading->Show();
    EXPECT_FALSE(view->IsHidden());
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(rect->anchoredPosition().y, 0.0f);
    EXPECT_EQ(events.size(), 1u);  // never inside Show
    app.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden", "showed"}));

    loading->Hide();
    EXPECT_TRUE(view->IsHidden());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(rect->anchoredPosition().y, -800.0f);
    app.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden", "showed", "hidden"}));
}

}  // namespace
