/*
 * Drives the tooltips in a running application: a test places an anchor rectangle, shows a tip
 * through tooltips.view, moves time forward by hand and reads back position, scale, text and
 * events. Three kinds of tip are covered: one shared text box, one shared resource list, and
 * pooled tips with an action button. Content is filled in as soon as a tip is shown, while the
 * pop-in and the hide need frames to finish, so checks made before and after a step test different
 * stages. Pooled tips move between the view's pool and its active list, and many checks depend on
 * the order of those two lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "framework/resources/ResourceButton.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using widget_test::kScreenCentre;
using widget_test::MakeCanvas;
using widget_test::MakeRect;
using Resources = std::vector<const ResourceData*>;
using Amounts = std::vector<int>;

// Anchors live on a canvas in the loaded scene, apart from tooltips.canvas, which holds the pooled
// tips.
class TooltipTest : public widget_test::WidgetFixture {
protected:
    void SetUp() override {
        BootWithTooltips();
        LoadScene("Menu", {}, [&](engine::Scene& scene) {
            sceneCanvas = &scene.CreateObject("Canvas");
            MakeCanvas(*sceneCanvas);
        });
    }

    // A 100 x 50 element centred on a screen point.
    engine::RectTransform* Anchor(Vector2 screenPoint) {
        // Screen points count from the corner, while the rectangle is placed relative to the
        // canvas centre, hence the subtraction. Each call creates another object, so a test may
        // show several tips without moving an earlier anchor.
        return &MakeRect(*sceneCanvas, "Anchor", {100, 50}, screenPoint - kScreenCentre);
    }

    TooltipBehavior& TextBox() { return *tooltips.text->tooltip; }
    // The position is the centre of the box, so expected values include half its height once it
    // has grown.
    static Vector3 RootPosition(TooltipBehavior& box) {
        return box.tooltipParentRect->transform().position();
    }
    static float RootScale(TooltipBehavior& box) {
        return box.tooltipParentRect->transform().localScale().x;
    }
    // A snapshot in pool order. It does not follow later changes, so tests call it again after
    // each press or hide.
    std::vector<TooltipBuyButton*> Pool() const {
        std::vector<TooltipBuyButton*> out;
        for (const auto& entry : tooltips.view->TooltipPool()) out.push_back(entry.Get());
        return out;
    }
    std::vector<TooltipBuyButton*> ActiveTips() const {
        std::vector<TooltipBuyButton*> out;
        for (const auto& entry : tooltips.view->ActiveTooltips()) out.push_back(entry.Get());
        return out;
    }
    // Clicks the button directly instead of tapping a screen point, so a press also reaches a tip
    // that is hidden or whose button is not clickable.
    static void Press(TooltipBuyButton& tip) { tip.actionButton->Button()->Click(); }

    // Not owned. Set while the scene is being built in SetUp, so Anchor() can be used only after
    // that.
    engine::SceneObject* sceneCanvas = nullptr;
};

TEST_F(TooltipTest, APopInStartsAtTheAnchorAndSettlesAboveItOnceItHasGrown) {
    TooltipBehavior& box = TextBox();
    EXPECT_TRUE(box.TipHidden());
    EXPECT_EQ(RootScale(box), 0.0f);
    int showed = 0;
    box.OnShowed.Add([&] { ++showed; });

    // Anchor half height 25; the box has no height yet at scale 0; padding 1.
    tooltips.view->ShowToolTip(Anchor({540, 960}), "Sword", "Cuts through armour");
    EXPECT_TRUE(Active(box.tooltipParentRect.Get()));
    // 960 + 25 (anchor half height) + 1 (padding) = 986.
    EXPECT_EQ(RootPosition(box), (Vector3{540, 986, 0}));
    EXPECT_EQ(tooltips.text->titleText->text, "Sword");
    EXPECT_TRUE(Active(tooltips.text->titleText.Get()));
    EXPECT_EQ(tooltips.text->descriptionText->text, "Cuts through armour");

    app.StepFrames(2);  // 0.125 s of 0.15
    EXPECT_EQ(showed, 0);
    // TipHidden() stays true until the pop-in has finished, so it does not mean that nothing is
    // visible: the root is already active and partly scaled here.
    EXPECT_TRUE(box.TipHidden());
    EXPECT_GT(RootScale(box), 0.0f);
    EXPECT_LT(RootScale(box), 1.0f);
    // The third frame passes 0.15 s. OnShowed, TipHidden() and the final scale change together in
    // that frame.
    app.Step(widget_test::kStep);
    EXPECT_EQ(showed, 1);
    EXPECT_FALSE(box.TipHidden());
    EXPECT_EQ(RootScale(box), 1.0f);
    // Now that the box has its size it moves up by its own half height (50) in 0.15 s.
    app.Advance(0.25f);
    // 986 + 50 = 1036, the resting height that the other tests build on.
    EXPECT_EQ(RootPosition(box), (Vector3{540, 1036, 0}));

    // An empty title leaves the title line out.
    tooltips.view->ShowToolTip(Anchor({540, 960}), "", "Only a description");
    EXPECT_FALSE(Active(tooltips.text->titleText.Get()));
    EXPECT_EQ(tooltips.text->descriptionText->text, "Only a description");
}

TEST_F(TooltipTest, TheBoxIsKeptInsideTheCanvas) {
    // Where the anchor is centred, and where the centre of the box must come to rest.
    struct Case {
        Vector2 anchor;
        Vector3 settled;
    };
    // The box is 200 x 100 and the canvas 1080 x 1920; the box rises 76 above the anchor.
    const Case cases[] = {
        {{540, 1900}, {540, 1870, 0}},   // pushed down from the top edge
        {{1050, 960}, {980, 1036, 0}},   // pushed in from the right
        {{20, 960}, {100, 1036, 0}},     // pushed in from the left
        {{1070, 1910}, {980, 1870, 0}},  // a corner: both
        {{540, 10}, {540, 86, 0}},       // near the bottom it fits above its anchor
    };
    // The rise of 76 is 25 + 1 + 50. With half sizes of 100 and 50, the centre must stay within x
    // 100 to 980 and y 50 to 1870. For the first case 1900 + 76 = 1976 is cut to 1870; for the
    // last 10 + 76 = 86 is in range and stays. The box is not hidden between cases, so later ones
    // also cover moving a box that is already up.
    for (const Case& c : cases) {
        tooltips.view->ShowToolTip(Anchor(c.anchor), "Tip", "Text");
        // Long enough for the 0.15 s pop-in and the 0.15 s move that follows it.
        app.Advance(0.5f);
        EXPECT_EQ(RootPosition(TextBox()), c.settled) << c.anchor.x << "," << c.anchor.y;
    }
}

TEST_F(TooltipTest, ATapElsewhereClosesTheTipOnlyAfterItsPopInAndATapOnTheBoxNever) {
    TooltipBehavior& box = TextBox();
    int hidden = 0;
    box.OnHidden.Add([&] { ++hidden; });
    tooltips.view->ShowToolTip(Anchor({540, 960}), "Tip", "Text");

    // A tap is handled in the next frame, so each one is followed by a step. This early tap must
    // be dropped, not remembered: the tip is still up half a second later.
    Tap({100, 100});  // during the pop-in
    app.Step(widget_test::kStep);
    app.Advance(0.5f);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(box.TipHidden());

    // The settled box covers x 440 to 640 and y 986 to 1086, so this point is its centre.
    Tap({540, 1036});  // on the box, which settled at (540, 1036)
    app.Step(widget_test::kStep);
    EXPECT_EQ(hidden, 0);

    Tap({100, 100});
    app.Step(widget_test::kStep);
    EXPECT_EQ(hidden, 1);  // raised as hiding starts
    // The root stays active while the box shrinks and is switched off once the hide has finished,
    // so OnHidden listeners run with the box still on screen.
    EXPECT_TRUE(Active(box.tooltipParentRect.Get()));
    app.Advance(0.25f);
    EXPECT_TRUE(box.TipHidden());
    EXPECT_FALSE(Active(box.tooltipParentRect.Get()));
    EXPECT_EQ(RootScale(box), 0.0f);

    // Without hide-on-any-tap the tip stays.
    box.SetHideOnAnyTap(false);
    tooltips.view->ShowToolTip(Anchor({540, 960}), "Tip", "Text");
    app.Advance(0.5f);
    Tap({100, 100});
    app.Step(widget_test::kStep);
    // Still 1 from the first hide; the second tip added nothing.
    EXPECT_EQ(hidden, 1);
}

TEST_F(TooltipTest, TheResourceListBuildsOneButtonPerResourceAndDropsThemWhenItHides) {
    TooltipResources& list = *tooltips.resources;
    tooltips.view->ShowToolTip(Anchor({540, 960}), Resources{&res.coin, &res.gem},
                               Amounts{5, 1500});
    ASSERT_EQ(list.ResourceButtons().size(), 2u);
    ResourceButton& coin = *list.ResourceButtons()[0];
    ResourceButton& gem = *list.ResourceButtons()[1];
    // Buttons are children of the list object itself, in the order of the resources passed in.
    EXPECT_EQ(coin.transform().parent(), &list.transform());
    EXPECT_EQ(coin.amountText->text, "5");
    EXPECT_EQ(coin.resourceImage->sprite, &res.coinSprite);
    // Amounts from the thousands are shortened: 1500 becomes 1.5K, while 5 is printed as it is.
    EXPECT_EQ(gem.amountText->text, "1.5K");
    EXPECT_EQ(gem.resourceFrame->sprite, &res.rareBack);
    app.Advance(0.5f);

    // A button opens the text tooltip of its resource, above itself.
    gem.button->Click();
    EXPECT_EQ(tooltips.text->titleText->text, "Gem");
    EXPECT_EQ(tooltips.text->descriptionText->text, "Rare and shiny");
    // The text box and the list are separate tooltips, so opening one leaves the other up.
    EXPECT_FALSE(list.thisTooltip->TipHidden());

    list.thisTooltip->HideToolTip();
    EXPECT_TRUE(list.ResourceButtons().empty());
    // The list forgets its buttons at once, but the objects live until the frame ends, so coin can
    // still be bound to a Ref here. After the step, coin and gem must not be used.
    engine::Ref<ResourceButton> oldCoin(coin);
    app.Step(widget_test::kStep);
    EXPECT_FALSE(oldCoin);  // destroyed at the end of the frame

    tooltips.view->ShowToolTip(Anchor({540, 960}), Resources{&res.shard}, Amounts{7});
    ASSERT_EQ(list.ResourceButtons().size(), 1u);
    EXPECT_EQ(list.ResourceButtons()[0]->amountText->text, "7");
    // Shown again while up: the new list replaces the old one.
    engine::Ref<ResourceButton> shard = list.ResourceButtons()[0];
    tooltips.view->ShowToolTip(Anchor({540, 960}), Resources{&res.coin, &res.shard}, Amounts{1, 2});
    // Counts the new buttons alone, even though the old shard button is not destroyed until the
    // coming step.
    EXPECT_EQ(list.ResourceButtons().size(), 2u);
    app.Step(widget_test::kStep);
    EXPECT_FALSE(shard);
}

// Resources and amounts are matched by index, so lists of different length are refused as a whole:
// the coin is not shown either, although it has an amount.
TEST_F(TooltipTest, AResourceListWithoutAnAmountPerResourceShowsNothing) {
    TooltipResources& list = *tooltips.resources;
    tooltips.view->ShowToolTip(Anchor({540, 960}), Resources{&res.coin, &res.gem}, Amounts{5});
    EXPECT_TRUE(list.ResourceButtons().empty());
    // Either an inactive root or a scale of zero counts as not visible.
    EXPECT_FALSE(Active(list.thisTooltip->tooltipParentRect.Get()) &&
                 RootScale(*list.thisTooltip) > 0.0f);
    // Gives a pop-in time to finish, which shows that none was started.
    app.Advance(0.5f);
    EXPECT_TRUE(list.thisTooltip->TipHidden());
    // Compares the whole list of errors, so a second message would fail the test too.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              std::vector<std::string>{
                  "TooltipResources on 'ResourceTooltip': 2 resources but 1 amounts; nothing "
                  "is shown."});
}

TEST_F(TooltipTest, ThePoolStartsWithThreeGrowsOnDemandAndTakesPressedTipsBack) {
    const std::vector<TooltipBuyButton*> initial = Pool();
    ASSERT_EQ(initial.size(), 3u);
    for (TooltipBuyButton* tip : initial) {
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->transform().parent(), &tooltips.canvas->transform());
        EXPECT_TRUE(tip->Tooltip()->TipHidden());
    }

    std::vector<std::string> pressed;
    // title is captured by value because the loop variable changes with each tip; pressed is
    // shared by reference so that all presses land in one log.
    for (const char* title : {"A", "B", "C", "D"})
        tooltips.view->ShowToolTip(Anchor({540, 960}), title, "Learn",
                                   [&pressed, title] { pressed.push_back(title); });
    const std::vector<TooltipBuyButton*> active = ActiveTips();
    ASSERT_EQ(active.size(), 4u);
    // Tips are taken from the front of the pool and appended to the active list. A, B and C use
    // the initial three in order, and D finds the pool empty and gets a new one.
    EXPECT_EQ((std::vector<TooltipBuyButton*>{active[0], active[1], active[2]}), initial);
    EXPECT_TRUE(Pool().empty());
    TooltipBuyButton& fourth = *active[3];
    EXPECT_EQ(fourth.titleText->text, "D");
    app.Advance(0.5f);

    Press(fourth);
    EXPECT_EQ(pressed, std::vector<std::string>{"D"});
    // A pressed tip is back in the pool immediately, before its hide animation has run.
    EXPECT_EQ(Pool(), std::vector<TooltipBuyButton*>{&fourth});
    EXPECT_EQ(ActiveTips(), initial);
    app.Advance(0.25f);
    EXPECT_TRUE(fourth.Tooltip()->TipHidden());
    // Its listener went with the hide.
    Press(fourth);
    EXPECT_EQ(pressed, std::vector<std::string>{"D"});

    tooltips.view->HideToolTips();
    EXPECT_TRUE(ActiveTips().empty());
    // Returned tips go to the back of the pool in their active order, behind the fourth, which
    // came back earlier. The pool keeps its grown size of four.
    EXPECT_EQ(Pool(),
              (std::vector<TooltipBuyButton*>{&fourth, initial[0], initial[1], initial[2]}));
    app.Advance(0.25f);
    for (TooltipBuyButton* tip : Pool()) EXPECT_TRUE(tip->Tooltip()->TipHidden());
    // Hiding through the view must drop the listeners as a press does, otherwise A, B and C would
    // be logged now.
    for (TooltipBuyButton* tip : initial) Press(*tip);
    EXPECT_EQ(pressed, std::vector<std::string>{"D"});
}

TEST_F(TooltipTest, APricedTipShowsItsPriceAndAnUnaffordableOneOnlyAnswersNotEnough) {
    int bought = 0;
    // The bool says whether the price can be paid. It decides the colour of the amount and whether
    // the button is clickable.
    TooltipBuyButton* tip = tooltips.view->ShowToolTip(Anchor({540, 960}), "Talent", "Upgrade",
                                                       &res.coin, 150.0f, false, [&] { ++bought; });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->titleText->text, "Talent");
    EXPECT_EQ(tip->buttonLabelText->text, "Upgrade");
    EXPECT_EQ(tip->buttonAmountText->text, "150");
    EXPECT_EQ(tip->buttonAmountText->color, engine::Color::red());
    EXPECT_EQ(tip->resourceIcon->sprite, &res.coinSprite);
    EXPECT_FALSE(tip->actionButton->IsClickable());
    app.Advance(0.5f);

    // The click still reaches the tip when the button is not clickable: the callback is skipped,
    // the tip stays active, and a message appears as a child of the button.
    Press(*tip);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(ActiveTips(), std::vector<TooltipBuyButton*>{tip});
    EXPECT_FALSE(tip->Tooltip()->TipHidden());
    engine::Transform& action = tip->actionButton->transform();
    ASSERT_EQ(action.childCount(), 1);
    EXPECT_EQ(action.GetChild(0)->sceneObject().GetComponent<engine::TextLabel>()->text,
              "Not enough resources");

    tooltips.view->HideToolTips();
    TooltipBuyButton* affordable = tooltips.view->ShowToolTip(
        Anchor({540, 960}), "Talent", "Upgrade", &res.gem, 12.5f, true, [&] { ++bought; });
    ASSERT_NE(affordable, nullptr);
    // A fraction is kept when there is one: 12.5 stays 12.5, while 150.0 above became 150.
    EXPECT_EQ(affordable->buttonAmountText->text, "12.5");
    EXPECT_EQ(affordable->buttonAmountText->color, engine::Color::white());
    EXPECT_TRUE(affordable->actionButton->IsClickable());
    app.Advance(0.5f);
    Press(*affordable);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(ActiveTips().empty());
    app.Advance(0.25f);
    EXPECT_TRUE(affordable->Tooltip()->TipHidden());
}

TEST_F(TooltipTest, APooledTipShowsThePriceAgainAfterAnUnpricedUse) {
    // Shown directly rather than through the view, so the same tip is certain to serve both uses.
    TooltipBuyButton& tip = *Pool()[0];
    tip.Show(Anchor({540, 960}), "Skill", "Learn", [] {});
    EXPECT_FALSE(Active(tip.resourceIcon.Get()));
    EXPECT_FALSE(Active(tip.buttonAmountText.Get()));
    EXPECT_TRUE(tip.actionButton->IsClickable());

    // An unpriced show switches the icon and amount off, so a priced show has to switch them on
    // again and not just fill them in.
    tip.Show(Anchor({540, 960}), "Skill", "Upgrade", &res.coin, 20.0f, true, [] {});
    EXPECT_TRUE(Active(tip.resourceIcon.Get()));
    EXPECT_TRUE(Active(tip.buttonAmountText.Get()));
    EXPECT_EQ(tip.buttonAmountText->text, "20");
    EXPECT_EQ(tip.resourceIcon->sprite, &res.coinSprite);
}

TEST_F(TooltipTest, APressThatOpensTheNextTipFromThePoolLeavesThatTipOpen) {
    // Three tips out, so the pressed one is the only one in the pool when its press reopens.
    std::vector<std::string> pressed;
    for (const char* title : {"A", "B"})
        tooltips.view->ShowToolTip(Anchor({540, 960}), title, "Learn", [] {});
    // This callback runs in the middle of the press. The tip must already be back in the pool by
    // then, and nothing done after the callback may hide it or clear its listener, since both now
    // belong to the second use.
    tooltips.view->ShowToolTip(Anchor({540, 960}), "First", "Next", [&] {
        pressed.push_back("First");
        tooltips.view->ShowToolTip(Anchor({540, 960}), "Second", "Learn",
                                   [&] { pressed.push_back("Second"); });
    });
    TooltipBuyButton& tip = *ActiveTips()[2];
    app.Advance(0.5f);
    int hidden = 0;
    tip.Tooltip()->OnHidden.Add([&] { ++hidden; });

    Press(tip);
    EXPECT_EQ(pressed, std::vector<std::string>{"First"});
    // Same tip, same slot: it left the active list, was taken from the pool and was appended again
    // behind A and B.
    EXPECT_EQ(ActiveTips()[2], &tip);
    EXPECT_TRUE(Pool().empty());
    EXPECT_EQ(tip.titleText->text, "Second");
    EXPECT_EQ(hidden, 0);
    app.Advance(0.5f);
    // Also rules out a hide that the first press might have started and that would finish later.
    EXPECT_FALSE(tip.Tooltip()->TipHidden());

    // The second use answers its own press, once, and then hides.
    Press(tip);
    EXPECT_EQ(pressed, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Pool(), std::vector<TooltipBuyButton*>{&tip});
    Press(tip);
    EXPECT_EQ(pressed, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(TooltipTest, AViewerOpensItsTextAboveItsOwnRectangle) {
    engine::RectTransform* anchor = Anchor({540, 400});
    // The viewer sits on the anchor object, so its own rectangle is what the box is placed above.
    auto& viewer = anchor->sceneObject().AddComponent<TooltipViewer>();
    EXPECT_EQ(viewer.description, "Piledrives the hell out of enemies");
    viewer.header = "Hammer";
    viewer.description = "Heavy";
    viewer.ShowText();
    app.Advance(0.5f);
    EXPECT_EQ(tooltips.text->titleText->text, "Hammer");
    EXPECT_EQ(tooltips.text->descriptionText->text, "Heavy");
    // 400 + 76 = 476, the same rise as for an anchor passed in by hand.
    EXPECT_EQ(RootPosition(TextBox()), (Vector3{540, 476, 0}));

    // The two lists need equal length here as well, one amount per resource.
    viewer.resources = {&res.gem};
    viewer.amounts = {3};
    viewer.ShowResources();
    ASSERT_EQ(tooltips.resources->ResourceButtons().size(), 1u);
    EXPECT_EQ(tooltips.resources->ResourceButtons()[0]->amountText->text, "3");
}

}  // namespace
