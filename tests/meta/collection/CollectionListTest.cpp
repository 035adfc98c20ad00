/*
 * Drives the collection grid, the strip of active items and the deck edit screen through the
 * events a player or the menu would cause, then compares what they show as lists of short strings.
 * A test first prepares the wallet, locks, default items or saved slot count, then lets
 * LoadCollection build the widgets and runs some frames before it acts. Taps and bus signals are
 * the input; card texts, the deck in the database, stored entities and a log of menu signals are
 * the output. The log starts only when RecordMenuSignals is called, so signals sent while loading
 * stay out of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/save/SaveStore.hpp"
#include "meta/collection/EditActiveItemsView.hpp"
#include "tests/meta/collection/ScreensTestSupport.hpp"

namespace {

using screens_test::Strings;
using widget_test::MakeImage;
using widget_test::MakeLabel;
using widget_test::MakeRect;

class CollectionListTest : public screens_test::ScreensFixture {
protected:
    // B and E start locked and unlock by level only at 5.
    void LockBAndE() {
        // The list holds addresses so that the loop edits the fixture's own types. The tests call
        // this before LoadCollection, so the cards are built with the locks in place.
        for (BagItemTypeData* type : {&B(), &E()}) {
            type->lockedByDefault = true;
            type->unlockAtLevel = 5;
        }
    }

    // The menu signals the lists fire or answer, in arrival order.
    void RecordMenuSignals() {
        _log += Bus().Connect<MainMenuInstaller::ItemCardOpenCommand>(
            [this](const MainMenuInstaller::ItemCardOpenCommand& signal) {
                // A command without item data is logged as "open -", so it shows up in a
                // comparison instead of dereferencing null.
                signals.push_back(
                    "open " + (signal.BagItemData ? signal.BagItemData->name : std::string("-")));
            });
        _log += Bus().Connect<MainMenuInstaller::EditActiveItemsCommand>(
            [this] { signals.push_back("edit"); });
        _log += Bus().Connect<MainMenuInstaller::ActiveItemsRefreshed>(
            [this] { signals.push_back("refreshed"); });
        _log += Bus().Connect<MainMenuInstaller::ActiveItemsUpdated>(
            [this] { signals.push_back("updated"); });
    }

    // A strip card as the player sees it.
    static std::string State(const BagItemCardView& card) {
        // The order of the checks matters: a hidden card may have any panel active, and the item
        // name is read only after both panels have been ruled out, since a slot without an item
        // has no name to give.
        const auto* slot = card.GetComponent<ItemCardSlot>();
        if (!card.sceneObject().active()) return "hidden";
        if (slot->unlockLaterPanel->active()) return Text(card, "UnlockText");
        if (slot->emptyPanel->active()) return "empty";
        return card.BagItemData()->name + (card.buttonFeedback->IsClickable() ? "" : " locked");
    }
    // Hidden cards are listed too, so a position in the result is the position of the slot in the
    // strip.
    static Strings States(const ActiveItemsListView& strip) {
        Strings states;
        for (const auto& card : strip.AllItemCards()) states.push_back(State(*card));
        return states;
    }

    Strings signals;

private:
    // Declared after signals and therefore destroyed before it, so the handlers that write to
    // signals do not outlast it.
    engine::ScopedConnections _log;
};

TEST_F(CollectionListTest, TheGridBuildsSixGroupsInCatalogueOrderAndRefreshesItsCards) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    LockBAndE();
    AllItemsListView* grid = nullptr;
    LoadCollection(true, {},
                   [&](engine::SceneObject& canvas) { grid = &BuildGrid(canvas, "Grid", false); });
    Run(widget_test::kStep);
    RecordMenuSignals();

    // C carries a unit and a tower element: one card in each section.
    EXPECT_EQ(Names(grid->AllItemCards()),
              (Strings{"A1", "C1", "B1", "PlaceholderUnit", "C1", "D1", "E1", "PlaceholderTower"}));
    // Locked cards follow the unlocked ones within the units and again within the towers, so this
    // list is the third, fourth, seventh and eighth card of the full one.
    EXPECT_EQ(Names(grid->LockedItemCardList()),
              (Strings{"B1", "PlaceholderUnit", "E1", "PlaceholderTower"}));
    // Only the locked cards carry a count; the blanks fall on A1, C1, C1 and D1.
    Strings counts;
    for (const auto& card : grid->AllItemCards()) counts.push_back(Text(*card, "Count"));
    EXPECT_EQ(counts, (Strings{"", "", "0", "0", "", "", "0", "0"}));
    // The unit templates make way for their copies; the tower templates stay as they are.
    EXPECT_FALSE(grid->unlockedItemCardTemplate->sceneObject().active());
    EXPECT_FALSE(grid->lockedItemCardTemplate->sceneObject().active());
    EXPECT_TRUE(grid->unlockedTowerCardTemplate->sceneObject().active());
    EXPECT_TRUE(grid->lockedTowerCardTemplate->sceneObject().active());

    BagItemCardView& a = *grid->AllItemCards()[0];
    // Writing the level directly announces nothing. The coin gained next is what makes the card
    // read 4, and the upgrade signal below is the second, separate way to refresh it.
    A().currentLevel = 4;
    wallet->GainResource(&res.coin, 1.0f);
    EXPECT_EQ(Text(a, "Text"), "4");
    A().currentLevel = 5;
    Bus().Fire(MainMenuInstaller::ItemStatsUpgraded{});
    EXPECT_EQ(Text(a, "Text"), "5");

    Tap(a);
    // With opening switched off the second tap must add nothing, hence a single "open A1" in the
    // log.
    a.SetOpenDetailsOnClick(false);
    Tap(a);
    EXPECT_EQ(signals, (Strings{"open A1"}));
}

TEST_F(CollectionListTest, AnUnlockRebuildsTheGridAndItsNewTogglesWorkAtOnce) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    LockBAndE();
    AllItemsListView* grid = nullptr;
    LoadCollection(true, {},
                   [&](engine::SceneObject& canvas) { grid = &BuildGrid(canvas, "Grid", true); });
    Run(widget_test::kStep);
    // An empty deck is required here, because the tap at the end expects B1 to land in the first
    // slot.
    ASSERT_EQ(Deck(), (Strings(6, "-")));

    ASSERT_TRUE(manager->UnlockItemPaid(items[1]));
    // B1 has moved from the locked to the unlocked units, ahead of C1 as in the catalogue. The
    // cards are fetched from the grid again after the unlock, since the rebuild replaces them.
    EXPECT_EQ(Names(grid->AllItemCards()),
              (Strings{"A1", "B1", "C1", "PlaceholderUnit", "C1", "D1", "E1", "PlaceholderTower"}));
    EXPECT_EQ(Names(grid->LockedItemCardList()),
              (Strings{"PlaceholderUnit", "E1", "PlaceholderTower"}));
    // One toggle for each of the eight cards: entries left over from the first build would make
    // this 16.
    EXPECT_EQ(selection->Selections().size(), 8u);

    // In the same frame, before any refresh reached the new toggles.
    Tap(*CardOf(grid->AllItemCards(), "B1"));
    EXPECT_EQ(Deck(), (Strings{"B1", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(B().isActive);
}

TEST_F(CollectionListTest, ATogglePutsItsItemIntoTheFirstFreeSlotOrTakesItOut) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    AllItemsListView* grid = nullptr;
    LoadCollection(true, {},
                   [&](engine::SceneObject& canvas) { grid = &BuildGrid(canvas, "Grid", true); });
    Run(widget_test::kStep);
    RecordMenuSignals();
    const auto& cards = grid->AllItemCards();
    // The gap in the second slot is deliberate: it tells "first free slot" apart from "after the
    // last item". The deck is written directly, so the signal that follows is needed for the
    // toggles to notice it.
    database.activeItems = {&items[0], nullptr, &items[1], nullptr, nullptr, nullptr};
    Bus().Fire(MainMenuInstaller::ActiveItemsRefreshed{});
    // Drops the refresh the test has just fired itself, so the count of 3 further down covers the
    // three taps alone.
    signals.clear();

    // Every card of an item in the deck shows it; C has a card in each section.
    const auto selected = [&] {
        // Names come in grid order, not deck order: with D1, C1, B1 in the deck the result is B1,
        // C1, C1, D1.
        Strings names;
        for (const auto& card : cards)
            if (card->GetComponent<ItemCardActiveSelection>()->IsSelected())
                names.push_back(card->BagItemData()->name);
        return names;
    };
    EXPECT_EQ(selected(), (Strings{"A1", "B1"}));
    EXPECT_EQ(Text(*cards[0], "Power"), "500");
    EXPECT_EQ(Text(*cards[1], "Power"), "1000");

    Tap(*CardOf(cards, "C1"));
    EXPECT_EQ(Deck(), (Strings{"A1", "C1", "B1", "-", "-", "-"}));
    Tap(*CardOf(cards, "A1"));
    // Taking A1 out leaves a hole and moves nobody; D1 then fills that hole in the first slot.
    EXPECT_EQ(Deck(), (Strings{"-", "C1", "B1", "-", "-", "-"}));
    Tap(*CardOf(cards, "D1"));
    EXPECT_EQ(Deck(), (Strings{"D1", "C1", "B1", "-", "-", "-"}));
    EXPECT_EQ(selected(), (Strings{"B1", "C1", "C1", "D1"}));
    EXPECT_FALSE(A().isActive);
    EXPECT_TRUE(C().isActive);
    EXPECT_TRUE(D().isActive);
    EXPECT_EQ(std::count(signals.begin(), signals.end(), "refreshed"), 3);

    // A full deck: the locked feedback and nothing else.
    database.activeItems = {&items[0],      &items[1],        &items[2],
                            &towerItems[0], &placeholderUnit, &placeholderTower};
    signals.clear();
    BagItemCardView& e = *CardOf(cards, "E1");
    Tap(e);
    EXPECT_EQ(Deck(), (Strings{"A1", "B1", "C1", "D1", "PlaceholderUnit", "PlaceholderTower"}));
    EXPECT_FALSE(E().isActive);
    EXPECT_EQ(Text(e, "PopupText"), "Locked");
    EXPECT_EQ(std::count(signals.begin(), signals.end(), "refreshed"), 0);
}

TEST_F(CollectionListTest, TheStripShowsTheDeckThenTheSlotsStillToCome) {
    Boot();
    engine::SaveStore::Default().SaveInt("MaxSlots", 7);
    SaveWallet(10.0f, 10.0f);
    // Default items have to be marked before loading, which puts them into the first two slots.
    A().activeByDefault = true;
    C().activeByDefault = true;
    ActiveItemsListView* strip = nullptr;
    LoadCollection(
        true,
        [&] {
            slots->unlockSlotsAtLevel = {5, 8, 12};
        },
        [&](engine::SceneObject& canvas) { strip = &BuildStrip(canvas); });
    Run(widget_test::kStep);
    RecordMenuSignals();

    // Nine cards: seven open slots, two filled and five empty, then one for each level still
    // ahead. Level 5 is not announced, as the seventh slot already accounts for it.
    EXPECT_EQ(States(*strip), (Strings{"A1", "C1", "empty", "empty", "empty", "empty", "empty",
                                       "UNLOCKS AT Lv.8", "UNLOCKS AT Lv.12"}));
    EXPECT_FALSE(strip->activeItemCardTemplate->sceneObject().active());

    // A slot that no entry unlocks is not shown.
    slots->unlockSlotsAtLevel = {5, 8};
    // The strip is asked directly because changing the levels sends no signal.
    strip->UpdateItemCardSlotStates();
    EXPECT_EQ(States(*strip).back(), "hidden");

    // A slot gained after the strip was drawn opens at once.
    engine::SaveStore::Default().SaveInt("MaxSlots", 8);
    // The saved number alone does not reach the strip; the signal makes it read the 8 and open the
    // eighth slot.
    Bus().Fire(MainMenuInstaller::SlotsIncreased{});
    EXPECT_EQ(States(*strip), (Strings{"A1", "C1", "empty", "empty", "empty", "empty", "empty",
                                       "empty", "hidden"}));

    Tap(*strip->AllItemCards()[1]);
    Tap(*strip->AllItemCards()[2]);  // an empty slot cannot be tapped
    strip->editButton->Click();
    // The edit button accounts for both "edit" and "refreshed"; the empty slot left no trace.
    EXPECT_EQ(signals, (Strings{"open C1", "edit", "refreshed"}));
}

// The deck edit screen over its own grid with toggles.
class DeckEditTest : public CollectionListTest {
protected:
    // The grid is built inside the edit panel, and both pointers are set while the canvas is being
    // filled, so they may be used only after this call.
    void LoadDeckEdit() {
        LoadCollection(true, {}, [&](engine::SceneObject& canvas) {
            UIView& panel = viewtest::AddPanel(canvas, "DeckEdit");
            grid = &BuildGrid(panel.sceneObject(), "Grid", true);
            edit = &panel.sceneObject().AddComponent<EditActiveItemsView>();
            edit->view = panel;
            edit->activeItemsListView = *grid;
            engine::SceneObject& rise =
                MakeRect(panel.sceneObject(), "Rise", {200, 50}).sceneObject();
            // The label sits under the group and fades with it, while the total power hangs on the
            // panel itself and stays visible.
            edit->battleCanvasGroup = rise.AddComponent<engine::CanvasGroup>();
            edit->battleText = MakeLabel(rise, "Text");
            edit->playerCpText = MakeLabel(panel.sceneObject(), "Power");
        });
    }
    // Looks at the stored entities, not at the live types, and so proves that the change was
    // saved. It compares the type name "A", not the card name "A1"; a type that is not stored
    // counts as inactive.
    bool StoredActive(const std::string& type) {
        for (const BagItemEntity& entity : Stored())
            if (entity.name == type) return entity.isActive;
        return false;
    }

    AllItemsListView* grid = nullptr;
    EditActiveItemsView* edit = nullptr;
};

TEST_F(DeckEditTest, ATapOnTheGridIsStoredWithinASecondAlsoAfterARebuild) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    LockBAndE();
    LoadDeckEdit();
    Run(1.125f);  // the screen takes its cards a second after it is enabled
    RecordMenuSignals();

    Tap(*CardOf(grid->AllItemCards(), "A1"));
    Run(1.0f);
    EXPECT_TRUE(StoredActive("A"));

    ASSERT_TRUE(manager->UnlockItemPaid(items[1]));
    // Forgets A's tap and the unlock, so the one "updated" expected below belongs to B1's tap.
    signals.clear();
    Tap(*CardOf(grid->AllItemCards(), "B1"));
    Run(1.0f);
    EXPECT_TRUE(StoredActive("B"));
    // Each card is heard once, whatever the builds.
    EXPECT_EQ(std::count(signals.begin(), signals.end(), "updated"), 1);
    EXPECT_EQ(Deck(), (Strings{"A1", "B1", "-", "-", "-", "-"}));
}

TEST_F(DeckEditTest, ThePowerShowsRoundedUpWithARisingLabelOnlyWhenItChanges) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    A().activeByDefault = true;
    stats[1].currentValue = 0.824f;  // A's power 41.2
    LoadDeckEdit();
    Run(1.125f);
    engine::SceneObject& rise = edit->battleCanvasGroup->sceneObject();
    // Taken before the tap, while the label still rests, as the base for measuring the rise.
    const float startY = rise.transform().position().y;

    // The total is rounded up, 41.2 to 42, whereas the card shows the same power as 41.
    EXPECT_EQ(edit->playerCpText->text, "42");
    EXPECT_EQ(Text(*CardOf(grid->AllItemCards(), "A1"), "Power"), "41");
    EXPECT_FALSE(rise.active());

    Tap(*CardOf(grid->AllItemCards(), "B1"));  // 41.2 + 1000
    Run(0.5f);
    // The sum is rounded, not its parts: 41.2 + 1000 = 1041.2 becomes 1042.
    EXPECT_EQ(edit->playerCpText->text, "1042");
    EXPECT_EQ(edit->battleText->text, "42 > <color=#00FF00FF>1042</color>");
    EXPECT_TRUE(rise.active());
    Run(1.0f);
    // One and a half seconds after the tap the label is at full height but not yet faded out; two
    // seconds later it is switched off.
    EXPECT_NEAR(rise.transform().position().y, startY + EditActiveItemsView::kRiseHeight, 1e-3f);
    EXPECT_GT(edit->battleCanvasGroup->alpha, 0.0f);
    Run(2.0f);
    EXPECT_FALSE(rise.active());

    // Unchanged: the label is updated, nothing rises.
    edit->playerCpText->text = "";
    Bus().Fire(MainMenuInstaller::ActiveItemsUpdated{});
    EXPECT_EQ(edit->playerCpText->text, "1042");
    EXPECT_EQ(edit->battleText->text, "1042 > <color=#00FF00FF>1042</color>");
    Run(1.0f);
    EXPECT_FALSE(rise.active());
}

}  // namespace
