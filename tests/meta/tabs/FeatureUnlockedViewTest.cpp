#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "tests/meta/MenuTestSupport.hpp"
#include "tests/meta/tabs/TabTestSupport.hpp"

namespace {

using menu_test::kStep;

engine::Vector3 WorldOf(engine::RectTransform& rect) {
    rect.SyncTransforms();
    return rect.transform().position();
}

bool Near(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance(a, b) < 0.01f;
}

class FeatureUnlockedViewTest : public menu_test::MenuFixture {
protected:
    ~FeatureUnlockedViewTest() override { engine::Time::SetTimeScale(1.0f); }

    // Steps frames until the queue is empty (or `limit` seconds), noting each animation's
    // start ("start:<name>@t", with the picture where it starts) and its arrival at a target.
    void Watch(float limit) {
        std::string shownName;
        bool arrived = false;
        for (int frame = 0; frame < static_cast<int>(limit / kStep); ++frame) {
            const std::string name = unlock.view->itemNameText->text;
            engine::RectTransform& picture = *unlock.view->itemImage->rectTransform();
            if (name != shownName) {
                shownName = name;
                arrived = false;
                starts.push_back(engine::Time::unscaledTime());
                names.push_back(name);
                startedAtHome.push_back(Near(WorldOf(picture), home));
            }
            for (std::size_t t = 0; t < unlock.targets.size(); ++t)
                if (!arrived && unlock.targets[t] &&
                    Near(WorldOf(picture), WorldOf(*unlock.targets[t]))) {
                    arrived = true;
                    arrivals.push_back(name + "@" + std::to_string(t));
                }
            if (!unlock.view->IsAnimating()) return;
            app.Step(kStep);
        }
    }

    tab_test::UnlockView unlock;
    engine::Vector3 home{540.0f + 100.0f, 960.0f + 200.0f, 0.0f};
    std::vector<float> starts;
    std::vector<std::string> names;
    std::vector<bool> startedAtHome;
    std::vector<std::string> arrivals;
};

// A paused menu still plays its announcements, one after another in arrival order; a request
// for an empty entry or for one the list does not have is dropped.
TEST_F(FeatureUnlockedViewTest, RequestsPlayInOrderOnUnscaledTimeAndBadTargetsAreDropped) {
    Boot();
    engine::Vector2 shop{-400, -900}, battle{0, -900}, talents{400, -900};
    LoadMenu({}, [&](engine::SceneObject& canvas) {
        unlock.Build(canvas, {&shop, &battle, nullptr, &talents});
    });
    engine::Time::SetTimeScale(0.0f);
    engine::Sprite bag{"Bag"}, tree{"Tree"};
    const float requested = engine::Time::unscaledTime();
    unlock.view->ShowNewFeature(&bag, "Bag", TargetPositionName::Shop);
    unlock.view->ShowNewFeature(&bag, "Lost", TargetPositionName::WeaponBag);
    unlock.view->ShowNewFeature(&bag, "Prayer", TargetPositionName::PrayerRoom);
    unlock.view->ShowNewFeature(&tree, "Talents", TargetPositionName::TalentTree);
    ASSERT_EQ(unlock.view->Queue().size(), 2u);
    EXPECT_TRUE(unlock.panel->IsHidden());
    Run(0.25f);
    EXPECT_FALSE(unlock.panel->IsHidden());  // shown 0.25 s after the request

    Watch(10.0f);
    EXPECT_EQ(names, (std::vector<std::string>{"Bag", "Talents"}));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"Bag@0", "Talents@3"}));
    EXPECT_EQ(startedAtHome, (std::vector<bool>{true, true}));
    // 0.25 to show, 0.85 of pop and wobble, 0.25 + 1.5 of flight, 0.25 to vanish; each stage
    // waits at most a frame for the one before.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GE(starts[1] - requested, 3.1f - 0.001f);
    EXPECT_LE(starts[1] - requested, 3.1f + 5 * kStep);
    EXPECT_FALSE(unlock.view->IsAnimating());
    EXPECT_TRUE(unlock.view->Queue().empty());
    EXPECT_TRUE(unlock.panel->IsHidden());
    EXPECT_EQ(unlock.view->itemImage->transform().localScale(), engine::Vector3::zero());
}

// Requests made before the view has started (its object still inactive) after the picture
// has been laid out: it still starts from its own place, not from the origin, and so does the
// next one.
TEST_F(FeatureUnlockedViewTest, ARequestBeforeTheViewStartsLeavesThePictureItsOwnPlace) {
    Boot();
    engine::Sprite picture{"TalentsTab"}, slot{"Slot"};
    engine::Vector2 battle{0, -900}, talents{400, -900};
    LoadMenu({}, [&](engine::SceneObject& canvas) {
        unlock.Build(canvas, {nullptr, &battle, nullptr, &talents});
        unlock.view->sceneObject().SetActive(false);
    });
    Run(kStep);
    ASSERT_FALSE(unlock.view->hasStarted());
    unlock.view->ShowNewFeature(&picture, "Talents", TargetPositionName::TalentTree);
    unlock.view->ShowNewFeature(&slot, "Slot", TargetPositionName::Battle);
    unlock.view->sceneObject().SetActive(true);
    Watch(10.0f);
    EXPECT_EQ(names, (std::vector<std::string>{"Talents", "Slot"}));
    EXPECT_EQ(startedAtHome, (std::vector<bool>{true, true}));
    EXPECT_EQ(arrivals, (std::vector<std::string>{"Talents@3", "Slot@1"}));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Play tapped mid-announcement: the menu goes, and nothing of its animation runs afterwards.
TEST_F(FeatureUnlockedViewTest, NothingRunsAfterTheMenuIsUnloaded) {
    Boot();
    engine::Vector2 shop{-400, -900};
    LoadMenu({}, [&](engine::SceneObject& canvas) { unlock.Build(canvas, {&shop}); });
    engine::Sprite bag{"Bag"};
    unlock.view->ShowNewFeature(&bag, "Bag", TargetPositionName::Shop);
    unlock.view->ShowNewFeature(&bag, "Again", TargetPositionName::Shop);
    Run(1.0f);  // past the pop, into the flight
    LoadScene("Battle", {});
    Run(5.0f);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
