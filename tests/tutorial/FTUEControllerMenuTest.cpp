/*
 * Plays the menu's hand lessons by clicking real buttons and checks which checkpoints get
 * presented and completed and which hand is visible. Start builds two card grids, three menu
 * buttons, two hands and the controller, all wired to the fixture's checkpoints. The lessons form
 * two chains, both begun by ShowHandForWeaponMenu: the first goes through the weapon menu, a card
 * and Upgrade, and a later call goes through the weapon menu, Edit and the swap of two cards. The
 * last test wraps the controller in a sequence step, which has to wait for the lessons.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "tests/meta/collection/ScreensTestSupport.hpp"
#include "tutorial/Checkpoint.hpp"
#include "tutorial/CheckpointController.hpp"
#include "tutorial/FTUEControllerMenu.hpp"
#include "tutorial/FtueSequence.hpp"
#include "tutorial/FtueStepHandLessons.hpp"

namespace {

using widget_test::kStep;

// The collection grid and the deck editor's grid (eight cards each), the three menu buttons,
// the hands and their places, and the five lessons on the scene's checkpoint controller.
class FTUEControllerMenuTest : public screens_test::ScreensFixture {
protected:
    FTUEControllerMenuTest() {
        // The two arrays run in parallel: index 2 names the edit goal "Edit". Adding a goal means
        // extending both arrays, the loop's bound and the controller's list in Start, which keeps
        // the same order.
        const char* names[] = {"WeaponMenu", "SelectItem", "Edit", "Upgrade", "ActiveItem"};
        Checkpoint* goals[] = {&weapon, &select, &edit, &upgrade, &active};
        for (int i = 0; i < 5; ++i) {
            goals[i]->name = names[i];
            goals[i]->presentAutomatically = false;
        }
    }
    // Unloads the scenes while the checkpoints and sprites that their components point to still
    // exist; as members of this class they go before the base's app does.
    ~FTUEControllerMenuTest() override { app.scenes().UnloadAll(); }

    // Without the deck editor the deck pointer stays null and the controller gets a null list,
    // which is the case of having no seventh card to teach with.
    void Start(bool deckEditor = true) {
        Boot();
        SaveWallet(10.0f, 10.0f);
        LoadCollection(true, {}, [&, deckEditor](engine::SceneObject& canvas) {
            grid = &BuildGrid(canvas, "Grid", false);
            if (deckEditor) deck = &BuildGrid(canvas, "DeckGrid", false);
            weaponButton = &viewtest::AddButton(canvas, "WeaponMenu");
            editButton = &viewtest::AddButton(canvas, "EditDeck");
            upgradeButton = &viewtest::AddButton(canvas, "Upgrade");
            engine::SceneObject& lessons = canvas.CreateChild("Lessons");
            auto& checkpoints = lessons.AddComponent<CheckpointController>();
            checkpoints.checkpoints = {&weapon, &select, &edit, &upgrade, &active};
            menu = &lessons.AddComponent<FTUEControllerMenu>();
            menu->allItemsListView = grid;
            menu->allItemsListForDatabaseView = deck;
            hand = &widget_test::MakeImage(canvas, "Hand", {40, 40});
            hand2 = &widget_test::MakeImage(canvas, "Hand2", {40, 40});
            hand->sceneObject().SetActive(false);
            hand2->sceneObject().SetActive(false);
            menu->handImage = hand;
            menu->handImage2 = hand2;
            menu->tapDown = &down;
            menu->tapUp = &up;
            menu->weaponMenuButton = weaponButton;
            menu->editMenuButton = editButton;
            menu->upgradeButton = upgradeButton;
            // Kept in a member, unlike the other places, because a test compares the hand's
            // position with it.
            selectPlace = &widget_test::MakeRect(canvas, "SelectPlace", {10, 10}, {100, 200});
            menu->selectItemHandRectTransform = selectPlace;
            menu->upgradeButtonHandRectTransform =
                &widget_test::MakeRect(canvas, "UpgradePlace", {10, 10});
            menu->editButtonHandRectTransform =
                &widget_test::MakeRect(canvas, "EditPlace", {10, 10});
            menu->existingHandActiveItemForRecTransform =
                &widget_test::MakeRect(canvas, "ExistingPlace", {10, 10});
            menu->newActiveItemHandRectRectTransform =
                &widget_test::MakeRect(canvas, "NewPlace", {10, 10});
            menu->weaponMenuButtonCheckPoint = &weapon;
            menu->selectItemForUpgradeCheckPoint = &select;
            menu->editButtonCheckPoint = &edit;
            menu->upgradeItemCheckPoint = &upgrade;
            menu->activeItemChangedCheckPoint = &active;
        });
        // The tests ask for card buttons straight after Start, so the frames that the lists and
        // the controller need to settle are run here.
        Run(2 * kStep);
    }

    bool Shows(engine::Image* image) const { return image->sceneObject().activeInHierarchy(); }

    // The weapon menu, the first card, then Upgrade.
    void RunUpgradeLessons() {
        // The order matters: the card's click counts for its lesson only once the weapon menu's
        // click has presented it. The card button is not checked for null, so the first grid must
        // have been built.
        menu->ShowHandForWeaponMenu();
        weaponButton->Click();
        menu->SelectItemButton()->Click();
        upgradeButton->Click();
    }

    engine::CapturingLogSink log;
    Checkpoint weapon, select, edit, upgrade, active;
    engine::Sprite down, up;
    // Filled by the scene builder in Start; deck remains null after Start(false).
    AllItemsListView* grid = nullptr;
    AllItemsListView* deck = nullptr;
    engine::Button* weaponButton = nullptr;
    engine::Button* editButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Image* hand = nullptr;
    engine::Image* hand2 = nullptr;
    engine::RectTransform* selectPlace = nullptr;
    FTUEControllerMenu* menu = nullptr;
};

TEST_F(FTUEControllerMenuTest, TheLessonsRunInOrderAndLeaveNoHandlerBehind) {
    Start();
    ASSERT_NE(menu->SelectItemButton(), nullptr);
    EXPECT_EQ(menu->SelectItemButton(), grid->AllItemCards()[0]->buttonFeedback->Button());
    // Index 6 is the seventh card of the deck editor's grid, so the swap lesson depends on that
    // grid holding at least seven; this one has eight.
    EXPECT_EQ(menu->NewItemButton(), deck->AllItemCards()[6]->buttonFeedback->Button());

    menu->ShowHandForWeaponMenu();
    EXPECT_TRUE(weapon.presented);
    EXPECT_TRUE(Shows(hand2));
    EXPECT_EQ(hand2->sprite, &down);
    weaponButton->Click();
    EXPECT_TRUE(weapon.completed);
    EXPECT_TRUE(select.presented);
    // The weapon menu lesson uses the second hand and the card lesson the first, so one click has
    // to hide one and show the other.
    EXPECT_FALSE(Shows(hand2));
    EXPECT_TRUE(Shows(hand));
    EXPECT_EQ(hand->transform().position(), selectPlace->transform().position());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Show Hand At item select button"));
    menu->SelectItemButton()->Click();
    EXPECT_TRUE(select.completed);
    EXPECT_TRUE(upgrade.presented);
    upgradeButton->Click();
    EXPECT_TRUE(upgrade.completed);
    EXPECT_FALSE(Shows(hand));
    // Finishing the upgrade does not lead into the edit lesson; that one waits for another call to
    // ShowHandForWeaponMenu.
    EXPECT_FALSE(edit.presented);

    // A later call: the weapon menu again, then the deck editor's swap.
    menu->ShowHandForWeaponMenu();
    EXPECT_TRUE(edit.presented);
    EXPECT_TRUE(Shows(hand2));
    // The edit goal was presented with the hand on the weapon menu, but this click only moves the
    // lesson on to the Edit button. The goal is completed by the click on Edit itself.
    weaponButton->Click();
    EXPECT_TRUE(Shows(hand));
    EXPECT_FALSE(Shows(hand2));
    EXPECT_FALSE(edit.completed);
    editButton->Click();
    EXPECT_TRUE(edit.completed);
    EXPECT_TRUE(active.presented);
    // The swap takes two clicks: the card already in use merely moves the lesson on, and the new
    // card completes the goal.
    menu->ExistingItemButton()->Click();
    EXPECT_FALSE(active.completed);
    menu->NewItemButton()->Click();
    EXPECT_TRUE(active.completed);
    EXPECT_FALSE(Shows(hand));

    // Nothing comes back: no tap brings a hand, and another call shows nothing.
    weaponButton->Click();
    editButton->Click();
    menu->SelectItemButton()->Click();
    menu->ShowHandForWeaponMenu();
    EXPECT_FALSE(Shows(hand));
    EXPECT_FALSE(Shows(hand2));
}

TEST_F(FTUEControllerMenuTest, ALessonFollowsItsCardWhenBothListsAreRebuilt) {
    Start();
    menu->ShowHandForWeaponMenu();
    weaponButton->Click();
    // Kept for comparing addresses only. Clear may destroy the button, so it must not be
    // dereferenced after the loop below.
    engine::Button* old = menu->SelectItemButton();
    for (AllItemsListView* list : {grid, deck}) {
        list->Clear();
        list->Init();
    }
    // Gives the controller a frame to pick up the new cards and to move the running lesson's
    // handler onto the new button.
    Run(kStep);
    ASSERT_NE(menu->SelectItemButton(), nullptr);
    EXPECT_NE(menu->SelectItemButton(), old);
    EXPECT_EQ(menu->SelectItemButton(), grid->AllItemCards()[0]->buttonFeedback->Button());
    // The lesson was presented on the old button; that its goal completes here shows that the
    // handler followed the card.
    menu->SelectItemButton()->Click();
    EXPECT_TRUE(select.completed);
    EXPECT_TRUE(upgrade.presented);
}

TEST_F(FTUEControllerMenuTest, WithoutSevenCardsInTheDeckEditorOnlyTheUpgradeLessonsRun) {
    Start(false);
    EXPECT_EQ(menu->NewItemButton(), nullptr);
    RunUpgradeLessons();
    EXPECT_TRUE(upgrade.completed);
    // This call would begin the edit chain. With no seventh card to swap in, the chain is not
    // started at all, so no hand is left pointing at a lesson that could not be finished.
    menu->ShowHandForWeaponMenu();
    EXPECT_FALSE(edit.presented);
    EXPECT_FALSE(Shows(hand2));
}

TEST_F(FTUEControllerMenuTest, AnUpgradeThatCannotBeClickedIsSkippedNotPresented) {
    Start();
    // Disabled before the lessons begin. The card goal still completes, but the upgrade goal stays
    // unpresented and both hands are hidden, so the player is not held at a button that cannot
    // react.
    upgradeButton->interactable = false;
    RunUpgradeLessons();
    EXPECT_TRUE(select.completed);
    EXPECT_FALSE(upgrade.presented);
    EXPECT_FALSE(Shows(hand));
    EXPECT_FALSE(Shows(hand2));
}

// The hand lessons as a sequence's step: it holds the sequence while a lesson shows (the focus
// delays included) and completes the frame after the last one; with nothing to teach it
// completes at once.
TEST_F(FTUEControllerMenuTest, TheHandLessonsStepLastsWhileALessonShows) {
    Start();
    auto& sequence = grid->sceneObject().CreateChild("Hands").AddComponent<FtueSequence>();
    auto& step = sequence.sceneObject().CreateChild("Follow").AddComponent<FtueStepHandLessons>();
    step.controller = menu;
    // With no extra delay, the frames counted below measure the lessons alone.
    step.delayToComplete = 0.0f;
    sequence.ftueSteps.emplace_back(step);
    int completions = 0;
    sequence.OnSequenceCompleted.Add([&](FtueSequence*) { ++completions; });

    sequence.StartSequence();
    EXPECT_TRUE(weapon.presented);
    // Two frames are enough for a step with nothing to show to complete, as the end of this test
    // checks, so a sequence still running here is being held by the lesson.
    Run(2 * kStep);
    EXPECT_TRUE(sequence.IsRunning());
    weaponButton->Click();
    // Runs past the focus delay after the click, the gap in which a step that looked only for a
    // visible hand could take the lessons as finished.
    Run(FTUEControllerMenu::kFocusDelaySeconds + kStep);
    EXPECT_TRUE(sequence.IsRunning());
    menu->SelectItemButton()->Click();
    Run(2 * kStep);
    EXPECT_TRUE(sequence.IsRunning());
    upgradeButton->Click();
    Run(2 * kStep);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsRunning());

    // Without seven cards nothing more is taught: the next run completes on its own.
    edit.completed = true;
    active.completed = true;
    // The clicks above completed the first three goals and the two assignments cover the rest, so
    // the second run finds no lesson to show and the count goes from 1 to 2 within two frames.
    sequence.StartSequence();
    Run(2 * kStep);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(menu->IsShowingLesson());
}

}  // namespace
