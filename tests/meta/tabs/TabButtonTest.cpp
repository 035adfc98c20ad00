/*
 * Checks a tab button's lock, its unlock announcement and its selection animation. The lock test
 * runs over a table of progress states: the tab decides while the menu loads, and the test then
 * reads its panels and the announcement view's queue. The selection test steps time in small
 * amounts to catch the size changes half way and at their end. Both menus bind a
 * FeatureUnlockedView from the hierarchy, so each canvas must contain one, even where nothing is
 * announced.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/math/Vector2.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "tests/meta/MenuTestSupport.hpp"
#include "tests/meta/tabs/TabTestSupport.hpp"

namespace {

struct LockCase {
    bool unlockByDefault;
    int progression;
    int failedAttempts;
    bool locked;
    bool announced;
};

// GoogleTest prints a failing parameter with this operator; only the inputs are written, since the
// failed checks show the expected results.
std::ostream& operator<<(std::ostream& out, const LockCase& c) {
    return out << "{default " << c.unlockByDefault << ", progression " << c.progression
               << ", failed " << c.failedAttempts << "}";
}

class TabButtonLockTest : public menu_test::MenuFixture,
                          public ::testing::WithParamInterface<LockCase> {};

// unlockAtProgression 2 throughout.
TEST_P(TabButtonLockTest, LocksAndAnnouncesByProgressionAndFailedAttempts) {
    const LockCase c = GetParam();
    Boot(c.progression);
    // Progression counts from 1 and the list from 0, so progression 2 uses index 1. The value is
    // set before LoadMenu because the tab reads it while loading.
    assets.levels[static_cast<std::size_t>(c.progression - 1)].failedAttempts = c.failedAttempts;
    engine::Sprite picture{"TalentsTab"};
    engine::Vector2 talents{-300, 900};
    // Places are looked up by target, and the null ones have no position; a request for one of
    // those is dropped, so index 3 must be filled for the announcement to be queued.
    std::vector<engine::Vector2*> places(4, nullptr);
    places[3] = &talents;  // TalentTree
    tab_test::UnlockView unlock;
    TabButton* tab = nullptr;
    bool selected = false;
    LoadMenu([](engine::Context& c) { c.Bind<FeatureUnlockedView>().FromHierarchy(); },
             [&](engine::SceneObject& canvas) {
                 unlock.Build(canvas, places);
                 tab = &tab_test::MakeTab(canvas, "Talents", &picture, c.unlockByDefault, 2);
             });
    tab->OnSelected.Add([&](TabButton*) { selected = true; });

    EXPECT_EQ(tab->IsLocked(), c.locked);
    EXPECT_EQ(tab->lockedPanel->active(), c.locked);
    EXPECT_EQ(tab->CanSelect(), !c.locked);
    EXPECT_FALSE(tab->notificationPanel->active());
    // No frame has been run by the test since the load, so an announcement is still waiting in the
    // queue.
    ASSERT_EQ(unlock.view->Queue().size(), c.announced ? 1u : 0u);
    if (c.announced) {
        EXPECT_EQ(unlock.view->Queue().front().ItemName, "Talents");
        EXPECT_EQ(unlock.view->Queue().front().ItemSprite, &picture);
    }

    // A locked tab keeps its dot off and selects nothing; an unlocked one does both.
    tab->ShowNotification(true);
    EXPECT_EQ(tab->notificationPanel->active(), !c.locked);
    tab->button->Click();
    EXPECT_EQ(selected, !c.locked);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Reaching progression 2 exactly, without a failed attempt, is the one row that announces. A
// failed attempt there, or progression 3, leaves the tab open but silent, and a tab unlocked by
// default is silent too.
INSTANTIATE_TEST_SUITE_P(Table, TabButtonLockTest,
                         ::testing::Values(LockCase{true, 1, 0, false, false},
                                           LockCase{false, 1, 0, true, false},
                                           LockCase{false, 2, 0, false, true},
                                           LockCase{false, 2, 1, false, false},
                                           LockCase{false, 3, 0, false, false}));

class TabButtonTest : public menu_test::MenuFixture {};

TEST_F(TabButtonTest, SelectionGrowsTheTabAndDeselectionShrinksIt) {
    Boot();
    TabButton* tab = nullptr;
    LoadMenu([](engine::Context& c) { c.Bind<FeatureUnlockedView>().FromHierarchy(); },
             [&](engine::SceneObject& canvas) {
                 canvas.CreateChild("Unlocked").AddComponent<FeatureUnlockedView>();
                 tab = &tab_test::MakeTab(canvas, "Play", nullptr);
             });
    auto* rect = tab->GetComponent<engine::RectTransform>();
    Run(0.25f);  // the wake's animated deselect
    EXPECT_EQ(tab->layoutElement->flexibleWidth, 1.0f);
    EXPECT_TRUE(tab->unhighlightPanel->active());

    // Selecting takes the flexible width from 1 to 2 and the height from 100 to 110, over
    // different times.
    tab->Select(true);
    EXPECT_TRUE(tab->highlightPanel->active());
    EXPECT_FALSE(tab->unhighlightPanel->active());
    Run(0.125f);  // half way through the width's 0.2 s; the height's 0.1 s is over
    EXPECT_GT(tab->layoutElement->flexibleWidth, 1.0f);
    EXPECT_LT(tab->layoutElement->flexibleWidth, 2.0f);
    EXPECT_FLOAT_EQ(rect->rect().height, 110.0f);
    Run(0.125f);
    EXPECT_EQ(tab->layoutElement->flexibleWidth, 2.0f);

    tab->Select(true);  // already selected: nothing restarts
    // A restarted animation would show a width below 2 after this single frame.
    Run(menu_test::kStep);
    EXPECT_EQ(tab->layoutElement->flexibleWidth, 2.0f);

    // Without animation the width must be back at 1 after one frame, where the animated change
    // takes 0.2 s. The height is checked only once its 0.1 s has passed.
    tab->Deselect(false);
    Run(menu_test::kStep);
    EXPECT_EQ(tab->layoutElement->flexibleWidth, 1.0f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(rect->rect().height, 100.0f);
    EXPECT_FALSE(tab->IsSelected());
}

}  // namespace
