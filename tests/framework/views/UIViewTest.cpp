#include "framework/views/UIView.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "framework/animation/RectFade.hpp"
#include "framework/animation/RectMove.hpp"
#include "framework/animation/RectScale.hpp"
#include "tests/framework/ViewTestSupport.hpp"

namespace {

using viewtest::kStep;

// One scene with one panel laid out at (0, -800), played at time scale 0 from the moment it has
// loaded: everything a view does must run on unscaled time.
class PanelScene {
public:
    // `configure` gets the view while the scene is being built, so its fields are set before the
    // view plays anything. The builder captures `configure` by reference, which holds because the
    // scene loads before this constructor returns; the scene must not be loaded a second time
    // later.
    explicit PanelScene(const std::function<void(UIView&)>& configure = {}) {
        app.scenes().Register("Menu", [&](engine::Scene& scene) {
            engine::SceneObject& root = viewtest::AddRootCanvas(scene);
            view = &viewtest::AddPanel(root, "Panel");
            engine::SceneObject& close = view->sceneObject().CreateChild("Close");
            close.AddComponent<engine::RectTransform>();
            closeButton = &close.AddComponent<engine::Button>();
            if (configure) configure(*view);
        });
        app.scenes().LoadSceneAsync("Menu");
        app.Step(kStep);
        rect = view->RectTransform();
        group = view->GetComponent<engine::CanvasGroup>();
        canvas = view->GetComponent<engine::Canvas>();
        events.Watch(*view);
        // Time is frozen only once the loading frame is over, and the event clock restarts after
        // that, so event times count from the end of construction.
        engine::Time::SetTimeScale(0.0f);
        events.Restart();
    }
    // Runs whole frames until at least `seconds` have passed. With frames of a quarter second,
    // Run(1.25f) makes five, and Run(0.3f) would make two.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) app.Step(kStep);
    }
    float y() const { return rect->anchoredPosition().y; }

    engine::CapturingLogSink log;
    engine::Application app;
    UIView* view = nullptr;
    engine::Button* closeButton = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Canvas* canvas = nullptr;
    viewtest::EventLog events;
};

// One second long, so that a frame covers a quarter of the slide and the expected heights are
// exact in binary, which the tests rely on when they compare floats with EXPECT_EQ.
RectMove Slide(Visibility visibility) {
    RectMove move;
    move.name = visibility == Visibility::Show ? "SlideIn" : "SlideOut";
    move.visibility = visibility;
    move.duration = 1.0f;
    return move;
}

// Views are given the addresses of these two, so they live at namespace scope and outlast each
// scene that plays them.
const RectMove kSlideIn = Slide(Visibility::Show);
const RectMove kSlideOut = Slide(Visibility::Hide);

TEST(UIViewTest, TheEventWaitsForTheAnimationUnlessInstantAndTheAnimationPlaysEitherWay) {
    // One row is one call: `yAfterOneStep` is the height a single frame after it, and `events` is
    // what has been reported once the animation is long over.
    struct Case {
        bool show;
        bool animated;
        bool instant;
        float yAfterOneStep;
        std::vector<std::string> events;
    };
    // OutQuad, the tween library's default ease: 0.4375 of the way after a quarter second.
    const Case cases[] = {
        {true, false, false, 0.0f, {"showed@0.25"}},
        {true, false, true, 0.0f, {"showed@0.25"}},
        {true, true, false, -450.0f, {"showed@1"}},
        {true, true, true, -450.0f, {"showed@0.25"}},
        {false, false, false, -800.0f, {"hidden@0.25"}},
        {false, false, true, -800.0f, {"hidden@0.25"}},
        {false, true, false, -350.0f, {"hidden@1"}},
        {false, true, true, -350.0f, {"hidden@0.25"}},
    };
    // The heights follow from the 800 units between the two places. After one frame a show has
    // covered 0.4375 * 800 = 350 of them and stands at -800 + 350 = -450, while a hide that began
    // at 0 stands at -350.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.show ? "show" : "hide") + (c.animated ? " animated" : "") +
                     (c.instant ? " instant" : ""));
        PanelScene scene([&](UIView& view) {
            if (c.animated && c.show) view.showAnimation = &kSlideIn;
            if (c.animated && !c.show) view.hideAnimation = &kSlideOut;
        });
        if (c.show) {
            scene.view->Show(c.instant);
        } else {
            // A hide has to start from a shown panel. No show animation is set in these rows, so
            // the panel goes straight to its place; the frame lets the showed event pass, and
            // Restart drops it and sets the event clock back to zero.
            scene.view->Show(true);
            scene.Run(kStep);
            scene.events.Restart();
            scene.view->Hide(c.instant);
        }
        // These four states change inside the call, before any frame has run. The movement and the
        // event come later.
        EXPECT_EQ(scene.view->IsHidden(), !c.show);
        EXPECT_EQ(scene.canvas->enabled(), c.show);
        EXPECT_EQ(scene.group->interactable, c.show);
        EXPECT_EQ(scene.group->blocksRaycasts, c.show);
        EXPECT_TRUE(scene.events.lines.empty());  // never inside the call
        scene.Run(kStep);
        EXPECT_EQ(scene.y(), c.yAfterOneStep);
        // Together with the frame above this makes 1.5 seconds, well past the one-second slide, so
        // an event sent twice or too late would show up in the list.
        scene.Run(1.25f);
        EXPECT_EQ(scene.y(), c.show ? 0.0f : -800.0f);
        EXPECT_EQ(scene.events.lines, c.events);
    }
}

TEST(UIViewTest, ASlidingPanelMovesAndFadesOnUnscaledTimeWhileTheGameIsPaused) {
    PanelScene scene([](UIView& view) {
        view.hideAtStart = true;
        view.showAnimation = &kSlideIn;
    });
    scene.group->alpha = 0.0f;
    scene.view->Show(false);
    std::vector<std::pair<float, float>> frames;
    // Height and alpha follow the same ease. After two frames, half the time, it gives 0.75: 600
    // of the 800 units, hence y -200 and alpha 0.75. The fourth frame ends the slide, and the
    // fifth shows that the panel then stays put.
    for (int i = 0; i < 5; ++i) {
        scene.Run(kStep);
        frames.push_back({scene.y(), scene.group->alpha});
    }
    EXPECT_EQ(
        frames,
        (std::vector<std::pair<float, float>>{
            {-450.0f, 0.4375f}, {-200.0f, 0.75f}, {-50.0f, 0.9375f}, {0.0f, 1.0f}, {0.0f, 1.0f}}));
    EXPECT_EQ(scene.events.lines, (std::vector<std::string>{"showed@1"}));
}

TEST(UIViewTest, AFadeStaysInPlaceNoAnimationJumpsAndAScaleDropsToZeroAtOnce) {
    // Declared outside the block so that it outlives the scene whose view points at it.
    RectFade fadeIn;
    fadeIn.duration = 1.0f;
    {
        PanelScene scene([&](UIView& view) { view.showAnimation = &fadeIn; });
        scene.group->alpha = 0.0f;
        scene.view->Show(false);
        // Half the time gives 1 - (1 - 0.5)^2 = 0.75 of the fade.
        scene.Run(0.5f);
        EXPECT_EQ(scene.y(), -800.0f);
        EXPECT_EQ(scene.group->alpha, 0.75f);
        scene.Run(0.5f);
        EXPECT_EQ(scene.y(), -800.0f);
        EXPECT_EQ(scene.group->alpha, 1.0f);
    }
    {
        PanelScene scene;
        scene.view->Show(false);
        // No frame is run before this check: without an animation the panel is in place when Show
        // returns.
        EXPECT_EQ(scene.y(), 0.0f);
    }
    {
        RectScale shrink;
        shrink.visibility = Visibility::Hide;
        shrink.duration = 0.5f;
        PanelScene scene([&](UIView& view) { view.hideAnimation = &shrink; });
        scene.view->Show(true);
        scene.Run(kStep);
        scene.events.Restart();
        scene.view->Hide(false);
        // The scale is already zero when Hide returns; the alpha is what takes the half second.
        EXPECT_EQ(scene.view->transform().localScale(), engine::Vector3::zero());
        EXPECT_EQ(scene.y(), 0.0f);  // it does not move
        scene.Run(kStep);
        EXPECT_EQ(scene.group->alpha, 0.25f);  // 1 - OutQuad(0.5)
        scene.Run(0.5f);
        EXPECT_EQ(scene.group->alpha, 0.0f);
        EXPECT_EQ(scene.view->transform().localScale(), engine::Vector3::zero());
        EXPECT_EQ(scene.events.lines, (std::vector<std::string>{"hidden@0.5"}));
    }
}

// The values index `names` in the test of pairs, so the order here must match the order there.
enum class Kind { None, Fade, Move, Scale };

// One animation of each kind, all for one direction and one second long. Of returns pointers into
// this object, so it must outlive the views that are given them.
struct PanelAnimations {
    explicit PanelAnimations(Visibility visibility) {
        for (RectAnimationBase* animation :
             std::initializer_list<RectAnimationBase*>{&fade, &move, &scale}) {
            animation->visibility = visibility;
            animation->duration = 1.0f;
        }
    }
    const RectAnimationBase* Of(Kind kind) const {
        switch (kind) {
            case Kind::Fade:
                return &fade;
            case Kind::Move:
                return &move;
            case Kind::Scale:
                return &scale;
            // None leaves the switch and gives null, which is how a view is told that it has no
            // animation.
            case Kind::None:
                break;
        }
        return nullptr;
    }
    RectFade fade;
    RectMove move;
    RectScale scale;
};

// Compared exactly, without a tolerance: a finished animation has to land on its end values, not
// near them.
struct PanelLook {
    float y;
    float alpha;
    float scale;
    bool operator==(const PanelLook&) const = default;
};

// Lets a failed comparison print the three numbers instead of the raw bytes of the struct. It has
// to stay in the namespace of PanelLook for the test library to find it.
std::ostream& operator<<(std::ostream& out, const PanelLook& look) {
    return out << "y " << look.y << ", alpha " << look.alpha << ", scale " << look.scale;
}

// Where a finished animation of that kind leaves the panel: every kind fades, a move and no
// animation at all bring it to its place, a scale grows or shrinks it.
PanelLook Played(Kind kind, bool show, PanelLook from) {
    // For example, a panel at y -800, alpha 0, scale 1 that is shown by a move ends at 0, 1, 1.
    // Hidden from there by a scale it ends at 0, 0, 0: it shrinks where it stands. With no
    // animation the alpha stays as `from` had it.
    const float target = show ? 1.0f : 0.0f;
    if (kind == Kind::None || kind == Kind::Move) from.y = show ? 0.0f : -800.0f;
    if (kind != Kind::None) from.alpha = target;
    if (kind == Kind::Scale) from.scale = target;
    return from;
}

std::string At(const std::string& what, float seconds) {
    std::ostringstream line;
    line << what << "@" << seconds;
    return line.str();
}

// Sixteen pairs, each interrupted and not, and each in both orders, make 64 scenes. A fresh scene
// for each keeps one run's leftovers out of the next.
TEST(UIViewTest, EachPairOfAnimationsEndsAsTheLastCallAskedInterruptedOrNot) {
    const PanelAnimations shows(Visibility::Show);
    const PanelAnimations hides(Visibility::Hide);
    const Kind kinds[] = {Kind::None, Kind::Fade, Kind::Move, Kind::Scale};
    const char* names[] = {"none", "fade", "move", "scale"};
    for (Kind showKind : kinds) {
        for (Kind hideKind : kinds) {
            for (bool interrupted : {false, true}) {
                // Past a quarter of the animation, or long past its end.
                const float pause = interrupted ? kStep : 1.5f;
                SCOPED_TRACE(std::string("show ") + names[int(showKind)] + ", hide " +
                             names[int(hideKind)] + (interrupted ? ", interrupted" : ""));
                const auto look = [](const PanelScene& scene) {
                    return PanelLook{scene.y(), scene.group->alpha,
                                     scene.view->transform().localScale().x};
                };
                {
                    // A hide after a show, from the laid-out panel, transparent.
                    PanelScene scene([&](UIView& view) {
                        view.showAnimation = shows.Of(showKind);
                        view.hideAnimation = hides.Of(hideKind);
                    });
                    scene.group->alpha = 0.0f;
                    // Taken before any call: both uses of Played build on this look, so a value
                    // that no animation touches must come through unchanged.
                    const PanelLook laidOut = look(scene);
                    scene.view->Show(false);
                    scene.Run(pause);
                    scene.view->Hide(false);
                    scene.Run(1.5f);
                    // The hide's result is built on the finished show, even when the show was cut
                    // off. A move interrupted at y -450 and followed by a fade must end at y 0
                    // with alpha 0, so the overtaken show is taken to its end rather than left
                    // part way.
                    EXPECT_EQ(look(scene),
                              Played(hideKind, false, Played(showKind, true, laidOut)));
                    EXPECT_TRUE(scene.view->IsHidden());
                    EXPECT_FALSE(scene.canvas->enabled());
                    // An overtaken show never tells it was shown.
                    std::vector<std::string> events;
                    // A show without an animation reports after one frame. That is no later than
                    // the interruption, so its event is expected in both runs; an animated show
                    // reports at 1 and is expected only when the pause is 1.5.
                    const float showDelay = showKind == Kind::None ? kStep : 1.0f;
                    if (showDelay <= pause) events.push_back(At("showed", showDelay));
                    // The clock has run since the show, so the pause is added: an animated hide
                    // reports at 0.25 + 1 = 1.25 when it interrupts, and at 2.5 otherwise.
                    events.push_back(At("hidden", pause + (hideKind == Kind::None ? kStep : 1.0f)));
                    EXPECT_EQ(scene.events.lines, events);
                }
                {
                    // A show after a hide, from the panel shown in place.
                    PanelScene scene(
                        [&](UIView& view) { view.hideAnimation = hides.Of(hideKind); });
                    scene.view->Show(true);
                    scene.Run(kStep);
                    const PanelLook shown = look(scene);
                    // Set only now, so that the instant show above put the panel in place without
                    // starting this animation.
                    scene.view->showAnimation = shows.Of(showKind);
                    scene.events.Restart();
                    scene.view->Hide(false);
                    scene.Run(pause);
                    scene.view->Show(false);
                    scene.Run(1.5f);
                    // Interrupted, the hide is undone before the show plays; a hide without
                    // an animation is over at once.
                    const PanelLook from = interrupted && hideKind != Kind::None
                                               ? shown
                                               : Played(hideKind, false, shown);
                    // The end need not be opaque: after a finished fade-out, a show without an
                    // animation enables the canvas but leaves alpha at 0, since Played raises it
                    // only for a real animation.
                    EXPECT_EQ(look(scene), Played(showKind, true, from));
                    EXPECT_FALSE(scene.view->IsHidden());
                    EXPECT_TRUE(scene.canvas->enabled());
                }
            }
        }
    }
}

TEST(UIViewTest, ANewViewIsHiddenUntilFirstShownEvenWhenItStartsVisible) {
    PanelScene scene;
    // Being hidden here tells of the calls made, not of the looks: the canvas is enabled and takes
    // input, yet the view counts as hidden until the first Show.
    EXPECT_TRUE(scene.view->IsHidden());
    EXPECT_TRUE(scene.canvas->enabled());
    EXPECT_TRUE(scene.group->interactable);
    EXPECT_EQ(scene.y(), -800.0f);
    scene.Run(1.0f);
    EXPECT_TRUE(scene.events.lines.empty());
}

TEST(UIViewTest, AnEventOvertakenByTheOppositeCallNeverComes) {
    {
        // Hidden before the show's delay has passed: no shown event afterwards.
        PanelScene scene([](UIView& view) { view.showAnimation = &kSlideIn; });
        scene.view->Show(false);
        scene.Run(0.5f);
        scene.view->Hide(true);
        // The hide comes at 0.5 and reports one frame later, at 0.75. The slide's own event was
        // due at 1, and these two seconds run well past that moment.
        scene.Run(2.0f);
        EXPECT_EQ(scene.events.lines, (std::vector<std::string>{"hidden@0.75"}));
        EXPECT_TRUE(scene.view->IsHidden());
    }
    {
        // Shown again before the hide's delay has passed: no hidden event afterwards.
        PanelScene scene([](UIView& view) { view.hideAnimation = &kSlideOut; });
        scene.view->Show(true);
        scene.Run(kStep);
        scene.events.Restart();
        scene.view->Hide(false);
        scene.Run(0.5f);
        // Comes half way through the one-second hide. The show reports a frame later, at 0.75, and
        // the hidden event that was due at 1 must be gone.
        scene.view->Show(true);
        scene.Run(2.0f);
        EXPECT_EQ(scene.events.lines, (std::vector<std::string>{"showed@0.75"}));
        EXPECT_FALSE(scene.view->IsHidden());
        // Nor does the hide animation pull the shown panel back out.
        EXPECT_EQ(scene.y(), 0.0f);
    }
    {
        // A second show does not cancel the first one's event: each call does all its steps.
        PanelScene scene([](UIView& view) { view.showAnimation = &kSlideIn; });
        scene.view->Show(false);
        scene.Run(0.5f);
        scene.view->Show(false);
        // The two delays run side by side: the first call reports at 1, the second at 0.5 + 1 =
        // 1.5.
        scene.Run(2.0f);
        EXPECT_EQ(scene.events.lines, (std::vector<std::string>{"showed@1", "showed@1.5"}));
    }
}

TEST(UIViewTest, TheHideButtonHidesTheShownViewOnceHoweverOftenItWasShown) {
    PanelScene scene([](UIView& view) { view.hideAnimation = &kSlideOut; });
    scene.view->hideButton = scene.closeButton;
    engine::Event<>& clicks = scene.closeButton->OnClick;
    // Assigning the button connects nothing yet; the view starts to listen when it is shown.
    EXPECT_EQ(clicks.Count(), 0);
    scene.view->Show(true);
    scene.view->Show(true);
    EXPECT_EQ(clicks.Count(), 1);
    scene.Run(kStep);
    scene.events.Restart();

    ASSERT_TRUE(scene.closeButton->Click());
    EXPECT_TRUE(scene.view->IsHidden());
    // The hide started by the click has already removed the listener, so it is disconnected while
    // the button's event is still being delivered.
    EXPECT_EQ(clicks.Count(), 0);
    scene.Run(kStep);
    EXPECT_EQ(scene.y(), -350.0f);  // with its hide animation
    scene.Run(1.0f);
    EXPECT_EQ(scene.events.lines, (std::vector<std::string>{"hidden@1"}));

    // The next show connects again, and a hide made from code disconnects just as one made by the
    // button does.
    scene.view->Show(true);
    EXPECT_EQ(clicks.Count(), 1);
    scene.view->Hide(true);
    EXPECT_EQ(clicks.Count(), 0);
}

TEST(UIViewTest, AViewDestroyedWhileShownStopsListeningToAHideButtonThatStays) {
    PanelScene scene;
    scene.view->hideButton = scene.closeButton;
    scene.view->Show(true);
    ASSERT_EQ(scene.closeButton->OnClick.Count(), 1);
    // Destroys the view component alone. The panel and its close button stay, so a listener left
    // behind would call into a view that is gone. The frame after it gives the destruction time to
    // take effect.
    engine::Destroy(scene.view);
    scene.Run(kStep);
    EXPECT_EQ(scene.closeButton->OnClick.Count(), 0);
    scene.closeButton->Click();
}

TEST(UIViewTest, WithoutACanvasGroupHideDoesNothingAndShowIsRefused) {
    engine::CapturingLogSink log;
    engine::Application app;
    UIView* view = nullptr;
    app.scenes().Register("Menu", [&](engine::Scene& scene) {
        engine::SceneObject& bare = scene.CreateObject("Bare");
        bare.AddComponent<engine::RectTransform>();
        view = &bare.AddComponent<UIView>();
    });
    app.scenes().LoadSceneAsync("Menu");
    app.Step(kStep);
    viewtest::EventLog events;
    events.Watch(*view);
    // Set by hand, because a new view counts as hidden and Show is refused here. Without it, a
    // hide that was ignored could not be told from one that worked.
    view->isHidden = false;
    view->Hide(true);
    view->Show(true);
    app.Step(kStep);
    EXPECT_FALSE(view->IsHidden());
    EXPECT_TRUE(events.lines.empty());
    // The single warning comes from Show; Hide on such a view returns without a word.
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "UIView::Show on 'Bare': the view has no canvas group or rect transform."}));
}

}  // namespace
