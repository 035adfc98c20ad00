/*
 * Drives a TabsManager with three pages and three tabs through its start layout and through
 * changes made by click and by index. Here the pages themselves move, each to (page - active)
 * screen widths, and a page at rest off screen has its canvas disabled. Build has to come first in
 * a test, since it fills the pointers that X and Drawn read and attaches the listener that records
 * selections.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/UIView.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "meta/tabs/TabsManager.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/meta/MenuTestSupport.hpp"
#include "tests/meta/tabs/TabTestSupport.hpp"

namespace {

class TabsManagerTest : public menu_test::MenuFixture {
protected:
    // Three pages laid out with a vertical inset, three tabs, the third locked below
    // progression 2 (the player is at 1).
    void Build(int defaultTab = 1) {
        // Progression 1 is below the 2 asked by the third tab, which keeps that tab locked.
        Boot(1);
        LoadMenu([](engine::Context& c) { c.Bind<FeatureUnlockedView>().FromHierarchy(); },
                 [&](engine::SceneObject& canvas) {
                     // The binding above looks the view up in the scene, so one has to stand there
                     // even though these tests announce nothing.
                     canvas.CreateChild("Unlocked").AddComponent<FeatureUnlockedView>();
                     tabs = &canvas.CreateChild("Tabs").AddComponent<TabsManager>();
                     tabs->defaultTabIndex = defaultTab;
                     const char* names[] = {"Shop", "Play", "Talents"};
                     for (int k = 0; k < 3; ++k) {
                         UIView& page = viewtest::AddPanel(canvas, names[k], {0, 0});
                         auto* rect = page.GetComponent<engine::RectTransform>();
                         rect->SetAnchorMin({0, 0});
                         rect->SetAnchorMax({1, 1});
                         // The insets start at 40 and 60, so the later checks for offsets of 0
                         // hold only if the manager has cleared them.
                         rect->SetOffsetMin({0, 40});
                         rect->SetOffsetMax({0, -60});
                         pages.push_back(&page);
                         tabs->tabViews.emplace_back(page);
                         tabs->tabButtons.emplace_back(
                             tab_test::MakeTab(canvas, names[k], nullptr, k != 2, 2));
                     }
                 });
        // Attached after loading, so selections holds only what is raised from here on.
        tabs->OnTabSelection.Add([this](int index) { selections.push_back(index); });
    }
    float X(int page) const {
        return pages[page]->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    // Being drawn is judged by the page's own canvas, not by whether its object is active.
    bool Drawn(int page) const { return pages[page]->GetComponent<engine::Canvas>()->enabled(); }

    TabsManager* tabs = nullptr;
    std::vector<UIView*> pages;
    std::vector<int> selections;
};

TEST_F(TabsManagerTest, ThreePagesLieOneScreenApartAroundTheDefaultTab) {
    Build(1);
    const float w = 1080.0f;
    ASSERT_EQ(tabs->ScreenWidth(), w);
    Run(menu_test::kStep);  // the zero-length slides end at the next tween update
    EXPECT_EQ(X(0), -w);
    EXPECT_EQ(X(1), 0.0f);
    EXPECT_EQ(X(2), w);
    for (UIView* page : pages) {
        auto* rect = page->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->offsetMin().y, 0.0f);
        EXPECT_EQ(rect->offsetMax().y, 0.0f);
    }
    EXPECT_FALSE(Drawn(0));
    EXPECT_TRUE(Drawn(1));
    EXPECT_FALSE(Drawn(2));
    // The page of the active tab draws above the others.
    EXPECT_GT(pages[1]->transform().GetSiblingIndex(), pages[0]->transform().GetSiblingIndex());
    EXPECT_GT(pages[1]->transform().GetSiblingIndex(), pages[2]->transform().GetSiblingIndex());
    EXPECT_TRUE(tabs->tabButtons[1]->IsSelected());
    EXPECT_FALSE(tabs->tabButtons[0]->IsSelected());
    EXPECT_TRUE(selections.empty());
}

TEST_F(TabsManagerTest, ATabChangeSlidesThePagesAndIsRaisedOnce) {
    Build(1);
    // Lets the start's slides end, so the next change begins from pages at rest.
    Run(0.25f);
    tabs->tabButtons[0]->button->Click();
    tabs->tabButtons[0]->button->Click();  // already active
    tabs->SelectTabByIndex(0);
    tabs->tabButtons[2]->button->Click();  // locked
    // Four requests leave one entry: the second click and the call by index name the tab that is
    // already active, and the third tab is locked.
    EXPECT_EQ(selections, (std::vector<int>{0}));
    EXPECT_TRUE(Drawn(0));
    EXPECT_TRUE(tabs->tabButtons[0]->IsSelected());
    EXPECT_FALSE(tabs->tabButtons[1]->IsSelected());

    Run(0.25f);  // half way: moving, every page still drawn
    // Page 0 is on its way from -1080 to 0, so it must lie strictly between the two.
    EXPECT_GT(X(0), -1080.0f);
    EXPECT_LT(X(0), 0.0f);
    EXPECT_TRUE(Drawn(1));
    Run(0.25f);
    // Half a second completes the slide. Counted from tab 0 the pages stand at 0, 1 and 2 widths,
    // so page 2 is now at 2160.
    EXPECT_EQ(X(0), 0.0f);
    EXPECT_EQ(X(1), 1080.0f);
    EXPECT_EQ(X(2), 2160.0f);
    EXPECT_TRUE(Drawn(0));
    EXPECT_FALSE(Drawn(1));

    tabs->SelectTabByIndex(1);
    // The event is raised within the call, before any frame runs.
    EXPECT_EQ(selections, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

}  // namespace
