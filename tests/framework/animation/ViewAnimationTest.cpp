/*
 * Checks when view and button animations finish and what they leave on screen, with the game
 * paused in the table-driven test. Each table row starts one animation on a fresh panel, and the
 * loop records the unscaled time of each completion call, so a late, missing or repeated call
 * fails the same comparison. A second test follows a button press step by step and then lets a pop
 * run past its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "framework/animation/RectFade.hpp"
#include "framework/animation/RectMove.hpp"
#include "framework/animation/RectScale.hpp"
#include "framework/animation/ScaleInAnimation.hpp"
#include "framework/animation/ScaleOutAnimation.hpp"
#include "tests/framework/ViewTestSupport.hpp"

namespace {

// 1/16 s: exact in binary.
constexpr float kFine = 0.0625f;

// Bundles what the table's functions act on and read. It holds references, so it must not outlive
// the application that owns the view.
struct Panel {
    engine::RectTransform& rect;
    engine::CanvasGroup& group;
    float scale() const { return rect.transform().localScale().x; }
};

struct Case {
    std::string name;
    // Starts the animation with the completion callback.
    std::function<void(Panel&, std::function<void()>)> play;
    // Seconds of unscaled time from the start of the animation to its completion call.
    float doneAt;
    // What the panel shows at the end.
    std::function<float(const Panel&)> read;
    float end;
};

// Visibility is left at its default here and in GrowIn; the table expects both to end fully shown,
// at alpha 1 and scale 1.
RectFade FadeIn() {
    RectFade fade;
    fade.duration = 0.5f;
    return fade;
}
RectMove SlideOut() {
    RectMove move;
    // Hiding turns the position passed to DoAnimation into the place the panel moves to, so it
    // ends at y = -800.
    move.visibility = Visibility::Hide;
    move.duration = 0.5f;
    return move;
}
RectScale GrowIn() {
    RectScale grow;
    grow.duration = 0.25f;
    return grow;
}
ScaleInAnimation Press() {
    ScaleInAnimation press;
    press.animationDuration = 0.125f;
    return press;
}
ScaleOutAnimation Pop() {
    ScaleOutAnimation pop;
    pop.animationDuration = 0.125f;
    return pop;
}

// Constant and shared by the tests: DoAnimation can run on a const object, and what changes is the
// panel or button passed to it.
const RectFade kFadeIn = FadeIn();
const RectMove kSlideOut = SlideOut();
const RectScale kGrowIn = GrowIn();
const ScaleInAnimation kPress = Press();
const ScaleOutAnimation kPop = Pop();

TEST(ViewAnimationTest, EveryAnimationCallsItsCompletionWhenItsTweenEndsAlsoWhilePaused) {
    const Case cases[] = {
        {"RectFade",
         [](Panel& p, std::function<void()> done) {
             // Starts invisible, so the alpha of 1 at the end has to come from the fade.
             p.group.alpha = 0.0f;
             kFadeIn.DoAnimation(p.rect, p.group, {5.0f, 5.0f}, done);
         },
         0.5f, [](const Panel& p) { return p.group.alpha; }, 1.0f},
        {"RectMove",
         [](Panel& p, std::function<void()> done) {
             kSlideOut.DoAnimation(p.rect, p.group, {0.0f, -800.0f}, done);
         },
         0.5f, [](const Panel& p) { return p.rect.anchoredPosition().y; }, -800.0f},
        {"RectScale",
         [](Panel& p, std::function<void()> done) {
             kGrowIn.DoAnimation(p.rect, p.group, {}, done);
         },
         0.25f, [](const Panel& p) { return p.scale(); }, 1.0f},
        // Down to 0.85 and back up: two loops of 0.125 s.
        {"ScaleInAnimation",
         [](Panel& p, std::function<void()> done) { kPress.DoAnimation(p.rect.transform(), done); },
         0.25f, [](const Panel& p) { return p.scale(); }, 1.0f},
        {"ScaleOutAnimation",
         [](Panel& p, std::function<void()> done) { kPop.DoAnimation(p.rect.transform(), done); },
         0.125f, [](const Panel& p) { return p.scale(); }, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application per row, so no tween or panel carries over from the row before.
        engine::Application app;
        UIView* view = nullptr;
        app.scenes().Register("Menu", [&](engine::Scene& scene) {
            view = &viewtest::AddPanel(viewtest::AddRootCanvas(scene), "Panel", {0.0f, 0.0f});
        });
        app.scenes().LoadSceneAsync("Menu");
        app.Step(kFine);
        // Paused after the first step has built the scene and set `view`; from here on just the
        // unscaled clock moves.
        engine::Time::SetTimeScale(0.0f);
        Panel panel{*view->RectTransform(), *view->GetComponent<engine::CanvasGroup>()};
        const float start = engine::Time::unscaledTime();
        std::vector<float> done;
        // Stores a time for each call instead of setting a flag, so a second completion would show
        // up as an extra entry.
        c.play(panel, [&] { done.push_back(engine::Time::unscaledTime() - start); });
        // 12 steps are 0.75 s, beyond the longest animation of 0.5 s, which leaves room to notice
        // a repeated call or a value that drifts after the end.
        for (int i = 0; i < 12; ++i) app.Step(kFine);
        EXPECT_EQ(done, std::vector<float>{c.doneAt});
        EXPECT_EQ(c.read(panel), c.end);
    }
}

TEST(ViewAnimationTest, APressDipsTo85HundredthsAndComesBackAndAPopStaysOut) {
    engine::Application app;
    engine::Transform* button = nullptr;
    app.scenes().Register(
        "Menu", [&](engine::Scene& scene) { button = &scene.CreateObject("Button").transform(); });
    app.scenes().LoadSceneAsync("Menu");
    app.Step(kFine);
    button->SetLocalScale(engine::Vector3::one() * 3.0f);
    kPress.DoAnimation(*button, {});
    EXPECT_EQ(button->localScale().x, 1.0f);  // from 1, whatever it was
    // Five samples for a press of four steps: the extra one shows that the scale rests at 1 and
    // does not dip again.
    std::vector<float> scales;
    for (int i = 0; i < 5; ++i) {
        app.Step(kFine);
        scales.push_back(button->localScale().x);
    }
    // OutQuad: 0.75 of the way at half a loop; the way back plays the way down in reverse.
    const float halfway = 1.0f + (0.85f - 1.0f) * 0.75f;
    // Halfway is 1 - 0.15 * 0.75 = 0.8875, met once on the way down and once on the way back.
    EXPECT_EQ(scales, (std::vector<float>{halfway, 0.85f, halfway, 1.0f, 1.0f}));

    kPop.DoAnimation(*button, {});
    // 0.25 s is twice the pop's duration, so this also shows that the scale does not return to 1
    // afterwards.
    for (int i = 0; i < 4; ++i) app.Step(kFine);
    EXPECT_EQ(button->localScale(), engine::Vector3::one() * 1.25f);
}

}  // namespace
