/*
 * Checks UIUtils: text for numbers and times, a count-up routine, icons that fly from a source to
 * a resource's counter, and raycasts against the UI. The text tests call static functions, while
 * the others load a Menu scene with the components bound for injection. They start an action and
 * then step the application in frames of 1/8 s, so values, positions and haptics can be compared
 * at known moments. Icons are created as children of the UIUtils object, which is how the tests
 * find them.
 */
#include "framework/utilities/UIUtils.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/haptics/Haptics.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/resources/DynamicResourceView.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourcePanel.hpp"
#include "framework/resources/ResourceShowView.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/utilities/ArcadeIdleHelper.hpp"
#include "tests/framework/WalletSceneFixture.hpp"

namespace {

using engine::HapticPattern;
using engine::LogLevel;
using engine::Vector3;

// Both functions must give the same text. From 1000 up the decimal stays even when it is zero;
// smaller numbers, negative ones included, are printed whole. The unit is picked before rounding,
// so 999999 gives 1000.0K, while 999999999 gives 1.0B, being 10^9 in single precision.
TEST(UIUtilsTextTest, NumbersAbbreviateWithKMAndBAndOneDecimal) {
    struct Case {
        int num;
        const char* text;
    };
    const Case cases[] = {
        {-5000, "-5000"},
        {0, "0"},
        {999, "999"},
        {1000, "1.0K"},
        // The single-precision quotient lies just below 1.55.
        {1550, "1.5K"},
        // Halves round away from zero; 3 050 000 in single precision is a hair below 3.05M.
        {1250, "1.3K"},
        {3050000, "3.0M"},
        {999999, "1000.0K"},
        {1000000, "1.0M"},
        {2500000, "2.5M"},
        {999999999, "1.0B"},
        {std::numeric_limits<int>::max(), "2.1B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIUtils::MakeKmb(c.num), c.text) << c.num;
        EXPECT_EQ(Tolver::ArcadeIdleHelper::ToFormattedTextValue(c.num), c.text) << c.num;
    }
}

// Minutes wrap at 60 because hours are dropped: 3725 s is 62 minutes and 5 seconds, shown as 02m
// 05s.
TEST(UIUtilsTextTest, TimesShowMinutesAndSecondsWithoutHours) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00m 00s"},    {5, "00m 05s"},    {65, "01m 05s"},
        {3599, "59m 59s"}, {3600, "00m 00s"}, {3725, "02m 05s"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUtils::FormatTime(c.seconds), c.text) << c.seconds;
}

// The result equals a - n * floor(a / n): for -7 and 3 that is -7 + 9 = 2, where the remainder in
// C++ would be -1.
TEST(UIUtilsTextTest, ModTakesTheSignOfTheDivisor) {
    struct Case {
        int a;
        float n;
        float result;
    };
    const Case cases[] = {
        {7, 3.0f, 1.0f},  {-1, 3.0f, 2.0f}, {-7, 3.0f, 2.0f}, {7, -3.0f, -2.0f},
        {-6, 3.0f, 0.0f}, {5, 2.5f, 0.0f},  {-1, 0.5f, 0.0f}, {3, 1.25f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUtils::Mod(c.a, c.n), c.result) << c.a << " " << c.n;
}

// Starts a count-up on itself and records what it reports.
class Counter : public engine::Component {
public:
    // UIUtils only builds the routine; it runs on this component, and its first value is reported
    // before Count returns. The callbacks capture this, so the counter must outlive the run.
    void Count(UIUtils& utils, int from, int to, float duration) {
        engine::StartRoutine(*this,
                             utils.IncrementScore(
                                 from, to, duration, [this](int value) { values.push_back(value); },
                                 [this] { values.push_back(kCompleted); }));
    }
    static constexpr int kCompleted = -999;
    std::vector<int> values;
};

// A scene with the utilities, the counters (one panel, for gold) and the haptics; frames of
// 1/8 s.
class UIUtilsTest : public wallet_test::WalletSceneFixture {
protected:
    static constexpr float kFrame = 0.125f;

    UIUtilsTest() {
        // Layer names are static and shared between tests, so they are cleared before and after; 5
        // is the layer the icons are expected on.
        engine::Layers::Reset();
        engine::Layers::SetName(5, "UI");
        gold.name = "Gold";
        gold.unitPreviewSprite = &coinSprite;
        // Gems gets no sprite and no panel, which makes it the resource without a counter.
        gems.name = "Gems";
        RegisterAndLoad(
            "Menu",
            [this](engine::Context& c) {
                c.Bind<HapticManager>().FromInstance(&haptics);
                c.Bind<UIUtils>().FromHierarchy();
                c.Bind<DynamicResourceView>().FromHierarchy();
                c.Bind<PlayerResource>().FromHierarchy();
                c.Bind<ResourceShowView>().FromHierarchy();
            },
            [this](engine::Scene& s) {
                // These raw pointers refer to objects of the loaded scene and are valid only as
                // long as it is.
                utils = &s.CreateObject("Utils").AddComponent<UIUtils>();
                counter = &s.CreateObject("Counter").AddComponent<Counter>();
                source = &s.CreateObject("Source").transform();
                source->SetPosition({10.0f, 20.0f, 0.0f});
                engine::SceneObject& counters = s.CreateObject("Counters");
                counters.AddComponent<DynamicResourceView>();
                counters.AddComponent<PlayerResource>();
                counters.AddComponent<ResourceShowView>();
                engine::SceneObject& panel = counters.CreateChild("GoldPanel");
                auto& goldPanel = panel.AddComponent<ResourcePanel>(&gold);
                engine::SceneObject& icon = panel.CreateChild("Icon");
                goldPanel.resourceImage = &icon.AddComponent<engine::Image>();
                goldIcon = &icon.transform();
                // From the source at (10, 20) the flight to this icon covers (80, 160), which
                // keeps the expected positions in whole numbers.
                goldIcon->SetPosition({90.0f, 180.0f, 0.0f});
            });
        app->SetFrameStep(kFrame);
        // Drops what loading logged, so the tests count only their own messages.
        log.Clear();
    }
    ~UIUtilsTest() override {
        engine::Time::SetTimeScale(1.0f);
        // Closed here because app belongs to the base class and would otherwise outlive gold,
        // storage and haptics, which the scene points at.
        CloseApplication();
        engine::Layers::Reset();
    }

    std::vector<engine::SceneObject*> Icons() const {
        std::vector<engine::SceneObject*> icons;
        const engine::Transform& t = utils->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            engine::SceneObject& child = t.GetChild(i)->sceneObject();
            // A destroyed icon can still hang under its parent for a while, so those pending are
            // left out.
            if (!child.IsPendingDestroy()) icons.push_back(&child);
        }
        return icons;
    }
    const std::vector<HapticPattern>& played() const {
        return engine::Haptics::Current()->played();
    }

    engine::Sprite coinSprite;
    ResourceData gold;
    ResourceData gems;
    StorageManager storage;
    // Declared after storage, whose address it takes, so storage is built first and destroyed
    // last.
    HapticManager haptics{&storage};
    UIUtils* utils = nullptr;
    Counter* counter = nullptr;
    engine::Transform* source = nullptr;
    engine::Transform* goldIcon = nullptr;
};

// 0.5 s is four frames of 25 each. The first value comes before any frame, and the frame that
// reaches the duration reports the end and then completes.
TEST_F(UIUtilsTest, ACountUpReportsOneValuePerFrameThenTheEndAndCompletes) {
    counter->Count(*utils, 0, 100, 0.5f);
    EXPECT_EQ(counter->values, std::vector<int>{0});
    app->StepFrames(3);
    EXPECT_EQ(counter->values, (std::vector<int>{0, 25, 50, 75}));
    app->StepFrames(1);
    EXPECT_EQ(counter->values, (std::vector<int>{0, 25, 50, 75, 100, Counter::kCompleted}));
    app->StepFrames(2);
    EXPECT_EQ(counter->values.size(), 6u);
}

TEST_F(UIUtilsTest, ACountUpDownTruncatesAndAZeroDurationEndsInItsFirstStep) {
    // 10 -> 0 over 0.375 s: 10, 10 - 10/3 = 6.67, 3.33, then the end.
    counter->Count(*utils, 10, 0, 0.375f);
    app->StepFrames(3);
    EXPECT_EQ(counter->values, (std::vector<int>{10, 6, 3, 0, Counter::kCompleted}));

    counter->values.clear();
    // A zero duration goes straight to the end: the start value 10 is not reported and no frame is
    // needed.
    counter->Count(*utils, 10, 0, 0.0f);
    EXPECT_EQ(counter->values, (std::vector<int>{0, Counter::kCompleted}));
}

// A frame at scale zero adds no game time but still reports, so the 0 repeats. Afterwards the way
// to 8 takes two frames, giving 4 and then 8.
TEST_F(UIUtilsTest, ACountUpStandsStillWhileTheGameIsPaused) {
    counter->Count(*utils, 0, 8, 0.25f);
    engine::Time::SetTimeScale(0.0f);
    app->StepFrames(2);
    EXPECT_EQ(counter->values, (std::vector<int>{0, 0, 0}));
    engine::Time::SetTimeScale(1.0f);
    app->StepFrames(2);
    EXPECT_EQ(counter->values, (std::vector<int>{0, 0, 0, 4, 8, Counter::kCompleted}));
}

// One icon stands for 30 points: 95 / 30 is 3.17, so three icons appear and the remaining 5 points
// get none.
TEST_F(UIUtilsTest, IconsStartAtTheSourceAsUIImagesOfTheResource) {
    utils->MoveResourcesWithAnimation(*source, &gold, 95, 30.0f, 10.0f, 1.0f);
    const std::vector<engine::SceneObject*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (engine::SceneObject* icon : icons) {
        EXPECT_EQ(icon->name(), "ResourceImage");
        EXPECT_EQ(icon->layer(), 5);
        auto* image = icon->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, &coinSprite);
        EXPECT_TRUE(image->preserveAspect);
        EXPECT_EQ(icon->transform().position(), (Vector3{10.0f, 20.0f, 0.0f}));
        EXPECT_EQ(icon->transform().localScale(), Vector3::one());
    }
    // Fewer points than one icon is worth: nothing flies.
    utils->MoveResourcesWithAnimation(*source, &gold, 29, 30.0f, 10.0f, 1.0f);
    EXPECT_EQ(Icons().size(), 3u);
}

// Seeding again with the same number replays the generator, so the test can draw the very offsets
// and delays the icons got. This holds only while the draws keep their order and ranges.
TEST_F(UIUtilsTest, EachIconSpreadsAfterItsOwnDelayByTheSeededDraws) {
    engine::Random::Seed(7u);
    utils->MoveResourcesWithAnimation(*source, &gold, 2, 1.0f, 10.0f, 1.0f);
    // The draws per icon, in order: x and y offsets, then the start delay.
    engine::Random::Seed(7u);
    struct Draw {
        float dx, dy, delay;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 2; ++i) {
        const float dx = engine::Random::Range(-10.0f, 10.0f);
        const float dy = engine::Random::Range(-10.0f, 10.0f);
        draws.push_back({dx, dy, engine::Random::Range(0.0f, 0.5f)});
    }
    app->StepFrames(4);  // 0.5 s: every delay is over, no spread has ended
    const std::vector<engine::SceneObject*> icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Time since this icon's own start, over a spread of 1 s. With a delay of 0.25 it is 0.25,
        // and eased it is 1 - 0.75^2 = 0.4375.
        const float t = 0.5f - draws[i].delay;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // the default quadratic ease-out
        const Vector3 at = icons[i]->transform().position();
        EXPECT_NEAR(at.x, 10.0f + draws[i].dx * eased, 1e-4f) << i;
        EXPECT_NEAR(at.y, 20.0f + draws[i].dy * eased, 1e-4f) << i;
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(UIUtilsTest, IconsLandOnTheirCounterWhichPopsWithASuccessHapticEach) {
    // No spread and no first leg: the icon sets off for the counter at the first update.
    utils->MoveResourcesWithAnimation(*source, &gold, 1, 1.0f, 0.0f, 0.0f);
    app->StepFrames(1);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->transform().position(), (Vector3{10.0f, 20.0f, 0.0f}));
    app->StepFrames(3);  // 0.375 of the 0.5 s flight, eased out: 15/16 of the way
    ASSERT_EQ(Icons().size(), 1u);
    // 10 + 80 * 15/16 = 85 and 20 + 160 * 15/16 = 170.
    EXPECT_EQ(Icons()[0]->transform().position(), (Vector3{85.0f, 170.0f, 0.0f}));
    EXPECT_TRUE(played().empty());

    // Landing removes the icon and plays the haptic in the same frame, while the counter's pop
    // first shows one frame later.
    app->StepFrames(1);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(played(), std::vector<HapticPattern>{HapticPattern::Success});
    EXPECT_EQ(goldIcon->localScale(), Vector3::one());
    app->StepFrames(1);  // 0.125 of the 0.2 s rise to 1.25
    // Eased out at 0.625 of the rise: 1 + 0.25 * (1 - 0.375^2) = 1.21484375.
    EXPECT_FLOAT_EQ(goldIcon->localScale().x, 1.21484375f);
    app->StepFrames(3);
    EXPECT_EQ(goldIcon->localScale(), Vector3::one());

    // Three more landings bring the total to 1 + 3 = 4 haptics, and the scale must return to
    // exactly 1 rather than add up.
    utils->MoveResourcesWithAnimation(*source, &gold, 3, 1.0f, 0.0f, 0.0f);
    app->StepFrames(12);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(played().size(), 4u);
    EXPECT_EQ(goldIcon->localScale(), Vector3::one());
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

// With no panel for gems a warning is logged and the icon stays where it is. It still takes the
// 0.5 s of a flight before it is removed, and gold's counter does not pop.
TEST_F(UIUtilsTest, AnIconWithoutACounterEndsWhereItsFlightStarts) {
    utils->MoveResourcesWithAnimation(*source, &gems, 1, 1.0f, 0.0f, 0.0f);
    app->StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no counter for Gems"));
    app->StepFrames(3);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->transform().position(), (Vector3{10.0f, 20.0f, 0.0f}));
    app->StepFrames(1);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(goldIcon->localScale(), Vector3::one());
}

// The icon count comes from dividing by the scale, so zero has no finite answer. That call and the
// one with a null resource each log an error and create nothing.
TEST_F(UIUtilsTest, AScaleOfZeroIsRefusedRatherThanAskingForEndlessIcons) {
    utils->MoveResourcesWithAnimation(*source, &gold, 5, 0.0f, 0.0f, 0.0f);
    utils->MoveResourcesWithAnimation(*source, nullptr, 5, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A screen canvas with two raycast targets, one on the UI layer (5) and one on layer 7.
class UIUtilsRaycastTest : public UIUtilsTest {
protected:
    // The base constructor has already loaded the Menu scene, so there is an active scene to build
    // in. No event system is created here, because one test needs the scene without it.
    UIUtilsRaycastTest() {
        engine::Scene& scene = *app->scenes().activeScene();
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        // Offsets of 200 from the centre put the targets at x 340 and 740, the points the tests
        // probe; 540 falls between them.
        ui = &AddTarget(canvas, "Button", 5, {-200.0f, 0.0f});
        gui = &AddTarget(canvas, "Panel", 7, {200.0f, 0.0f});
        app->StepFrames(1);
    }

    engine::SceneObject& AddTarget(engine::SceneObject& canvas, const char* name, int layer,
                                   engine::Vector2 at) {
        engine::SceneObject& object = canvas.CreateChild(name);
        object.SetLayer(layer);
        object.AddComponent<engine::Image>();
        // Fetched rather than added, so the rect must already exist once the image is on the
        // object.
        auto* rect = object.GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({100.0f, 100.0f});
        return object;
    }

    // The screen is 1080 x 1920; the canvas centre is (540, 960).
    engine::SceneObject* ui = nullptr;
    engine::SceneObject* gui = nullptr;
};

// The point counts as not over the GUI, even though the panel lies there, and the reason goes to
// the log.
TEST_F(UIUtilsRaycastTest, WithoutAnEventSystemNothingIsHitAndTheRaycastLogs) {
    EXPECT_FALSE(utils->IsPointOverGui({740.0f, 960.0f}));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Failed to RaycastGui because your scene doesn't have an event "
                             "system!"));
}

TEST_F(UIUtilsRaycastTest, OnlyElementsOnTheMaskedLayersCount) {
    engine::SceneObject& events = app->scenes().activeScene()->CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    // The default mask is layer 7 alone.
    EXPECT_TRUE(utils->IsPointOverGui({740.0f, 960.0f}));
    // The button is under this point, but its layer 5 is outside the mask.
    EXPECT_FALSE(utils->IsPointOverGui({340.0f, 960.0f}));
    EXPECT_FALSE(utils->IsPointOverGui({540.0f, 960.0f}));

    // Both layers are allowed, yet only the button lies under the point, so there is one hit. The
    // call after it points at the panel with layer 5 alone and finds nothing.
    const auto hits = UIUtils::RaycastGui({340.0f, 960.0f}, engine::LayerMask::Of(5, 7));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].sceneObject.Get(), ui);
    EXPECT_TRUE(UIUtils::RaycastGui({740.0f, 960.0f}, engine::LayerMask::Of(5)).empty());
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());

    // A disabled event system is still found in the scene.
    events.GetComponent<engine::EventSystem>()->SetEnabled(false);
    // The enabled state has no bearing on the lookup, so raycasts go on working as before.
    EXPECT_EQ(UIUtils::GetEventSystem(), events.GetComponent<engine::EventSystem>());
    EXPECT_TRUE(utils->IsPointOverGui({740.0f, 960.0f}));
}

}  // namespace
