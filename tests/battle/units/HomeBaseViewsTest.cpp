/*
 * Checks how the home base and its views show damage, healing and armour. Load builds a scene
 * around a base with 100 health, Hit damages it in the name of the enemy team, and the tests then
 * step time to chosen moments of the animations. The display and the health line follow the base
 * by themselves, while the trailing bars are also driven directly through Bars, which feeds one
 * value to the slider kind and the image kind and expects them to agree. Frames last 1/64 s unless
 * a step names its own length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/units/HomeBase.hpp"
#include "battle/views/HealthBarTrailing.hpp"
#include "battle/views/HealthBarTrailingImage.hpp"
#include "battle/views/HealthLineRenderer.hpp"
#include "battle/views/PlayerHealthAndArmorView.hpp"
#include "combat/PlayerHealth.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace {

using combat_test::Named;
using combat_test::Popup;
using engine::Color;
using engine::Vector3;

// A power of two is exact in a float, so frame times add up without rounding and the tests can
// count frames.
constexpr float kFine = 0.015625f;  // 1/64 s
// Differs from the flash colours, so a text that has returned to its own colour can be told from
// one still flashing.
const Color kEditorColor{0.5f, 0.5f, 0.5f, 1.0f};

// A battle scene with the base (health 100, no armour) and, when asked, its views.
class HomeBaseViewsTest : public combat_test::CombatSceneFixture {
protected:
    // The scene points to the team data and icons declared below, and members of this class are
    // destroyed before those of its base. Resetting app here ends the scene while they still
    // exist.
    ~HomeBaseViewsTest() override { app.reset(); }

    // Builds the scene and sets the frame length. extra runs last in the scene's set-up, so
    // whatever it adds finds the base already there.
    void Load(std::function<void(engine::Scene&)> extra = {}) {
        LoadBattle([this, extra](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Base");
            object.transform().SetPosition(Vector3(1.0f, 0.0f, 10.0f));
            // A rest scale other than 1 lets the tests tell a return to the base's own scale from
            // a reset to one.
            object.transform().SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
            base = &object.AddComponent<PlayerHealth>();
            base->teamData = &players;
            base->floatingArmorIcon = &armorIcon;
            base->floatingHealthIcon = &healthIcon;
            sprite = &object.CreateChild("Art").AddComponent<engine::SpriteRenderer>();
            homeBase = &object.AddComponent<HomeBase>();
            if (extra) extra(scene);
        });
        app->SetFrameStep(kFine);
    }

    void Hit(float amount) { base->DoDamage(amount, nullptr, &enemies, nullptr); }
    // Reads the strength of the hit flash from the sprite's property block: 1 at its height, 0
    // when it is over.
    float Tint() const { return sprite->propertyBlock().GetFloat(HomeBase::StrongTintFade); }
    // The popups of the base object's own feedback (the health component's carry icons).
    std::vector<Popup> BasePopups() const {
        std::vector<Popup> own;
        for (const Popup& popup : popups)
            if (!popup.icon) own.push_back(popup);
        return own;
    }

    const TeamData players = Named<TeamData>("Players");
    const TeamData enemies = Named<TeamData>("Enemies");
    engine::Sprite armorIcon{"Armour"};
    engine::Sprite healthIcon{"Health"};
    PlayerHealth* base = nullptr;
    HomeBase* homeBase = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

// Both bar kinds side by side, their bars full.
struct Bars {
    HealthBarTrailing* sliders = nullptr;
    HealthBarTrailingImage* images = nullptr;

    // Only the sliders are raised to 1 by hand. The images are left as created, and the
    // comparisons below rely on a new image being full.
    static Bars Make(engine::Scene& scene) {
        Bars bars;
        engine::SceneObject& a = scene.CreateObject("SliderBar");
        bars.sliders = &a.AddComponent<HealthBarTrailing>();
        auto& immediate = a.CreateChild("Immediate").AddComponent<engine::Slider>();
        auto& trailed = a.CreateChild("Trailed").AddComponent<engine::Slider>();
        immediate.SetValue(1.0f);
        trailed.SetValue(1.0f);
        bars.sliders->sliderImmediate = immediate;
        bars.sliders->sliderTrailed = trailed;
        engine::SceneObject& b = scene.CreateObject("ImageBar");
        bars.images = &b.AddComponent<HealthBarTrailingImage>();
        bars.images->fillImmediate = b.CreateChild("Immediate").AddComponent<engine::Image>();
        bars.images->fillTrailed = b.CreateChild("Trailed").AddComponent<engine::Image>();
        return bars;
    }
    void Update(float value) const {
        sliders->UpdateHealth(value);
        images->UpdateHealth(value);
    }
    // Both kinds show the same; the slider's values are returned.
    float Immediate() const {
        // A difference between the two kinds is reported here without ending the test, which goes
        // on with the slider's value.
        EXPECT_EQ(sliders->sliderImmediate->value(), images->fillImmediate->fillAmount);
        return sliders->sliderImmediate->value();
    }
    float Trailed() const {
        EXPECT_EQ(sliders->sliderTrailed->value(), images->fillTrailed->fillAmount);
        return sliders->sliderTrailed->value();
    }
};

TEST_F(HomeBaseViewsTest, TheTrailedBarWaitsForTheLastHitThenSlidesToItsValue) {
    Load();
    const Bars bars = Bars::Make(*app->scenes().activeScene());
    bars.Update(0.8f);
    EXPECT_EQ(bars.Immediate(), 0.8f);
    // The second hit comes half way through the 0.2 s wait of the first and starts the wait again.
    app->Step(0.1f);
    bars.Update(0.5f);
    EXPECT_EQ(bars.Immediate(), 0.5f);
    // 0.2 s of waiting after the second hit: frames of 1/64 s, the wait ends in the 13th.
    app->StepFrames(12);
    EXPECT_EQ(bars.Trailed(), 1.0f);
    app->StepFrames(1);
    EXPECT_LT(bars.Trailed(), 1.0f);
    EXPECT_GT(bars.Trailed(), 0.9f);
    // The slide takes 0.5 s, its first frame included.
    app->StepFrames(30);
    // The slide's 0.5 s are 32 frames. One was stepped above and 30 here, so the bar is still just
    // short of its value, and the 32nd frame brings it there exactly.
    EXPECT_GT(bars.Trailed(), 0.5f);
    app->StepFrames(1);
    EXPECT_EQ(bars.Trailed(), 0.5f);
    EXPECT_EQ(bars.Immediate(), 0.5f);
}

TEST_F(HomeBaseViewsTest, BarValuesAreClampedIntoZeroToOne) {
    Load();
    const Bars bars = Bars::Make(*app->scenes().activeScene());
    struct Row {
        float value;
        float shown;
    };
    // Values beyond the ends are cut to 1 and 0, 0.25 passes unchanged and NaN counts as 0. NaN
    // needs its own row because it fails every ordered comparison, so a range check alone need not
    // catch it.
    const Row rows[] = {{1.3f, 1.0f},
                        {-0.2f, 0.0f},
                        {0.25f, 0.25f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Row& row : rows) {
        bars.Update(row.value);
        EXPECT_EQ(bars.Immediate(), row.shown) << row.value;
        // One second covers the 0.2 s wait and the 0.5 s slide, so the trailed bar is at rest
        // before the next row starts from there.
        app->Advance(1.0f);
        EXPECT_EQ(bars.Trailed(), row.shown) << row.value;
    }
}

TEST_F(HomeBaseViewsTest, AHiddenBarShowsBothValuesAtOnceWithoutARoutine) {
    Load();
    const Bars bars = Bars::Make(*app->scenes().activeScene());
    bars.sliders->sceneObject().SetActive(false);
    bars.images->sceneObject().SetActive(false);
    // Counted after hiding the bars, so only a problem reported by the update itself could raise
    // the number.
    const std::size_t problems = Problems().size();
    bars.Update(0.4f);
    EXPECT_EQ(bars.Immediate(), 0.4f);
    EXPECT_EQ(bars.Trailed(), 0.4f);
    EXPECT_EQ(Problems().size(), problems);
}

TEST_F(HomeBaseViewsTest, TheTestHooksLowerTheirOwnValueAndStopAtZero) {
    Load();
    const Bars bars = Bars::Make(*app->scenes().activeScene());
    bars.sliders->TestDamage();
    bars.images->TestDamage();
    EXPECT_GE(bars.sliders->health, 0.85f);
    EXPECT_LE(bars.sliders->health, 0.9f);
    // The two hooks lower separate values, which may differ, so each bar is compared with its own
    // value. Immediate(), which expects both kinds to be equal, is used only once both have
    // reached zero.
    EXPECT_EQ(bars.sliders->sliderImmediate->value(), bars.sliders->health);
    EXPECT_EQ(bars.images->fillImmediate->fillAmount, bars.images->currentHealth);
    // At most 0.9 is left after the first call. If a call takes at least 0.1, as the first one did
    // from a full bar, ten more would pass zero, so this reaches the lower limit.
    for (int i = 0; i < 10; ++i) {
        bars.sliders->TestDamage();
        bars.images->TestDamage();
    }
    EXPECT_EQ(bars.sliders->health, 0.0f);
    EXPECT_EQ(bars.images->currentHealth, 0.0f);
    EXPECT_EQ(bars.Immediate(), 0.0f);
}

TEST_F(HomeBaseViewsTest, EveryHitOnTheBaseShowsItsWholeNumberAFlashASquashAndAShake) {
    Load();
    struct Row {
        const char* name;
        float armour;
        float hit;
        std::string text;
    };
    // 12.7 is shown as "12", so the fraction is cut off and not rounded. In the second row the
    // armour takes the hit, and the popup still shows the full 20.
    const Row rows[] = {{"health hit", 0.0f, 12.7f, "12"}, {"armour hit", 50.0f, 20.0f, "20"}};
    for (const Row& row : rows) {
        // Lets the animation of the row before finish, so scale and position start from rest.
        app->Advance(1.0f);
        base->SetCurrentArmorHealth(row.armour);
        popups.clear();
        Hit(row.hit);
        const std::vector<Popup> shown = BasePopups();
        ASSERT_EQ(shown.size(), 1u) << row.name;
        EXPECT_EQ(shown[0].text, row.text) << row.name;
        EXPECT_EQ(shown[0].position, Vector3(1.0f, 2.0f, 10.0f)) << row.name;
        EXPECT_EQ(shown[0].color, Color::white()) << row.name;
        EXPECT_EQ(shown[0].strength, -1.0f) << row.name;

        engine::Transform& body = homeBase->transform();
        app->Step(0.05f);
        EXPECT_EQ(Tint(), 1.0f) << row.name;
        app->Step(0.05f);
        // The squash goes to fixed values and not to a multiple of the rest scale of 1.5, which is
        // restored only at the end.
        EXPECT_NEAR(body.localScale().x, 0.85f, 1e-5f) << row.name;
        EXPECT_NEAR(body.localScale().y, 1.1f, 1e-5f) << row.name;
        EXPECT_NEAR(body.localScale().z, 1.0f, 1e-5f) << row.name;
        app->Step(0.05f);
        EXPECT_EQ(Tint(), 0.0f) << row.name;
        app->Step(0.05f);
        EXPECT_NE(body.localPosition(), Vector3(1.0f, 0.0f, 10.0f)) << row.name << " shaking";
        // The steps add up to 0.301 s. The extra millisecond keeps rounding from leaving the
        // sequence a hair short of 0.3 s.
        app->Step(0.101f);
        EXPECT_EQ(body.localScale(), Vector3(1.5f, 1.5f, 1.5f)) << row.name;
        EXPECT_EQ(body.localPosition(), Vector3(1.0f, 0.0f, 10.0f)) << row.name;
        EXPECT_FALSE(homeBase->currentSequence.IsActive()) << row.name;
    }
}

TEST_F(HomeBaseViewsTest, OverlappingHitShakesLeaveTheBaseAtItsRestPosition) {
    Load();
    app->Advance(1.0f);
    Hit(5.0f);
    app->StepFrames(6);
    Hit(5.0f);
    // The second shake begins while the first one is half way.
    app->StepFrames(14);
    // 14 frames are about 0.22 s after the second hit, so its animation is still running. The 20
    // frames that follow make it about 0.53 s, well past the end.
    EXPECT_NE(homeBase->transform().localPosition(), Vector3(1.0f, 0.0f, 10.0f));
    app->StepFrames(20);
    EXPECT_FALSE(homeBase->currentSequence.IsActive());
    // A second shake that took the displaced position for its rest would end beside this point,
    // hence the exact comparison.
    EXPECT_EQ(homeBase->transform().localPosition(), Vector3(1.0f, 0.0f, 10.0f));
    EXPECT_EQ(homeBase->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

// The heads-up display with its bars and texts as set in the editor.
class HealthAndArmorViewTest : public HomeBaseViewsTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            engine::SceneObject& hud = scene.CreateObject("Hud");
            view = &hud.AddComponent<PlayerHealthAndArmorView>();
            for (HealthBarTrailingImage** bar : {&healthBar, &armorBar}) {
                engine::SceneObject& object = hud.CreateChild("Bar");
                *bar = &object.AddComponent<HealthBarTrailingImage>();
                auto& fill = object.CreateChild("Fill").AddComponent<engine::Image>();
                // The starting fill of 0.3 and the text "editor" show whether the view has written
                // to a widget yet. Only the immediate fill is set here, and it is the one that
                // HealthFill and ArmorFill read.
                fill.fillAmount = 0.3f;
                (*bar)->fillImmediate = fill;
            }
            for (engine::TextLabel** text : {&healthText, &armorText}) {
                *text = &hud.CreateChild("Text").AddComponent<engine::TextLabel>();
                (*text)->text = "editor";
                (*text)->color = kEditorColor;
            }
            view->healthBar = healthBar;
            view->armorBar = armorBar;
            view->healthText = healthText;
            view->armorText = armorText;
        });
    }
    float HealthFill() const { return healthBar->fillImmediate->fillAmount; }
    float ArmorFill() const { return armorBar->fillImmediate->fillAmount; }

    PlayerHealthAndArmorView* view = nullptr;
    HealthBarTrailingImage* healthBar = nullptr;
    HealthBarTrailingImage* armorBar = nullptr;
    engine::TextLabel* healthText = nullptr;
    engine::TextLabel* armorText = nullptr;
};

TEST_F(HealthAndArmorViewTest, TheFirstRefreshShowsTheHealthAndLeavesAnEmptyArmourAsSet) {
    // One frame, the end of a frame, another frame and 0.25 s of frames.
    app->StepFrames(17);
    // 0.25 s are 16 frames, which with the two single frames makes 18. After 17 the display is
    // still as set in the editor, and the next frame brings the first refresh.
    EXPECT_EQ(healthText->text, "editor");
    EXPECT_EQ(HealthFill(), 0.3f);
    app->StepFrames(1);
    EXPECT_EQ(healthText->text, "100");
    EXPECT_EQ(HealthFill(), 1.0f);
    EXPECT_EQ(armorText->text, "editor");
    EXPECT_EQ(ArmorFill(), 0.3f);
    EXPECT_EQ(view->ArmorBarTransform(), &armorBar->transform());
}

TEST_F(HealthAndArmorViewTest, GainsFlashGreenOrCyanAndLossesRedBeforeTheTextReturns) {
    // Passes the first refresh, so the changes below are the only ones that make a text flash.
    app->Advance(1.0f);
    struct Row {
        const char* name;
        std::function<void()> change;
        engine::TextLabel* text;
        std::string shown;
        Color flash;
        float fill;
    };
    // The rows build on each other and their order matters. Health goes 100 - 40 = 60, then + 10.5
    // = 70.5, shown as "70" while the bar keeps the fraction at 0.705. Armour goes from 0 to 30
    // and then, as it takes the hit, to 18.
    const Row rows[] = {
        {"health loss", [this] { Hit(40.0f); }, healthText, "60", Color{1, 0, 0, 1}, 0.6f},
        {"heal", [this] { base->DoHeal(10.5f); }, healthText, "70", Color{0, 1, 0, 1}, 0.705f},
        {"armour gain", [this] { base->SetCurrentArmorHealth(30.0f); }, armorText, "30",
         Color{0, 1, 1, 1}, 0.3f},
        {"armour loss", [this] { Hit(12.0f); }, armorText, "18", Color{1, 0, 0, 1}, 0.18f},
    };
    for (const Row& row : rows) {
        engine::TextLabel* other = row.text == healthText ? armorText : healthText;
        const std::string otherBefore = other->text;
        row.change();
        EXPECT_EQ(row.text->text, row.shown) << row.name;
        EXPECT_EQ(other->text, otherBefore) << row.name << ": the other number is unchanged";
        const float fill = row.text == healthText ? HealthFill() : ArmorFill();
        EXPECT_NEAR(fill, row.fill, 1e-6f) << row.name;
        // The flash colour is reached by 0.1 s, the text stands at 1.2 times its size at 0.15 s,
        // and by 0.5 s both are back. The next row therefore starts from a text at rest.
        app->Step(0.1f);
        EXPECT_EQ(row.text->color, row.flash) << row.name;
        app->Step(0.05f);
        EXPECT_NEAR(row.text->transform().localScale().x, 1.2f, 1e-5f) << row.name;
        app->Step(0.35f);
        EXPECT_EQ(row.text->color, kEditorColor) << row.name;
        EXPECT_EQ(row.text->transform().localScale(), Vector3::one()) << row.name;
    }
    EXPECT_EQ(PlayerHealthAndArmorView::HealthGainColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(PlayerHealthAndArmorView::ArmorGainColor, (Color{0, 1, 1, 1}));
}

TEST_F(HealthAndArmorViewTest, ADisabledViewStopsListening) {
    app->Advance(1.0f);
    view->SetEnabled(false);
    // Health falls to 70 unseen and the text stays at "100". Enabling does not write 70 either;
    // the hit of 10 after it is what brings "60".
    Hit(30.0f);
    EXPECT_EQ(healthText->text, "100");
    view->SetEnabled(true);
    Hit(10.0f);
    // Enabling takes the current values as shown, so only the new loss is displayed.
    EXPECT_EQ(healthText->text, "60");
}

TEST_F(HomeBaseViewsTest, TheHealthLineThinsWithTheBasesHealth) {
    HealthLineRenderer* healthLine = nullptr;
    engine::LineRenderer* line = nullptr;
    Load([&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Line");
        // The object stays inactive while its parts are set up, so the health line first becomes
        // active with its line renderer and the line's width already in place.
        object.SetActive(false);
        line = &object.AddComponent<engine::LineRenderer>();
        line->startWidth = 0.7f;
        healthLine = &object.AddComponent<HealthLineRenderer>();
        healthLine->lineRenderer = *line;
        healthLine->maxWidth = 5.0f;  // replaced by the line's own width
        object.SetActive(true);
    });
    EXPECT_EQ(healthLine->maxWidth, 0.7f);
    EXPECT_EQ(line->startWidth, 0.7f);
    EXPECT_EQ(line->endWidth, 0.7f);
    // Half the health gives half the width: 0.7 * 0.5 = 0.35.
    Hit(50.0f);
    EXPECT_EQ(line->startWidth, 0.35f);
    EXPECT_EQ(line->endWidth, 0.35f);
    healthLine->SetEnabled(false);
    Hit(25.0f);
    EXPECT_EQ(line->startWidth, 0.35f);
    // Unlike the display's texts, the line catches up as soon as it is enabled. The hit taken
    // meanwhile left 25 of 100 health, so the width becomes 0.7 * 0.25 = 0.175 without a further
    // change.
    healthLine->SetEnabled(true);
    EXPECT_EQ(line->startWidth, 0.175f);
}

}  // namespace
