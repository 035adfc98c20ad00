/*
 * Checks the detail screen of an item together with the evolution popup and the unlock
 * announcement that answer the same menu signals. LoadDetail builds the screen from small
 * templates, and a test opens it with Show or an ItemCardOpenCommand, clicks its real buttons and
 * reads back texts, colours and material values. Wallet, levels and locks belong to the fixture,
 * so a test sets them before it opens an item. Animations advance only through Run, which lets the
 * tests look at chosen moments between start and end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/records/LevelCost.hpp"
#include "framework/resources/ResourceFillerButton.hpp"
#include "framework/stats/StatPanel.hpp"
#include "meta/cards/ElementPanelCardView.hpp"
#include "meta/collection/BagItemFullView.hpp"
#include "meta/collection/EvolutionPopupUI.hpp"
#include "meta/collection/FeatureUnlockItem.hpp"
#include "tests/meta/collection/ScreensTestSupport.hpp"
#include "tests/meta/tabs/TabTestSupport.hpp"

namespace {

using screens_test::Strings;
using widget_test::MakeImage;
using widget_test::MakeLabel;
using widget_test::MakeRect;

// The screen is handed the address of this template and builds its rows from it; as a namespace
// constant it outlives every test. The same holds for the two templates below.
const engine::ObjectTemplate kStatRow{"StatRow", [](engine::SceneObject& root) {
                                          root.AddComponent<engine::RectTransform>();
                                          auto& row = root.AddComponent<StatPanel>();
                                          row.icon = MakeImage(root, "Icon", {20, 20});
                                          row.labelText = MakeLabel(root, "Label");
                                          row.valueText = MakeLabel(root, "Value");
                                          row.valueAddedText = MakeLabel(root, "Added");
                                      }};

const engine::ObjectTemplate kCostLine{"CostLine", [](engine::SceneObject& root) {
                                           root.AddComponent<engine::RectTransform>();
                                           auto& line = root.AddComponent<ResourceFillerButton>();
                                           // Shows what is held against what is needed, such as
                                           // "3/2"; CostTexts() reads this label.
                                           line.resourceAmountText = MakeLabel(root, "Amount");
                                           line.fillImage = MakeImage(root, "Fill", {60, 10});
                                       }};

const engine::ObjectTemplate kElementChip{
    "ElementChip", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        // LiveChips() finds the chips in the scene by this component.
        auto& chip = root.AddComponent<ElementPanelCardView>();
        chip.elementIcon = MakeImage(root, "Icon", {20, 20});
        chip.elementBg = MakeImage(root, "Background", {60, 20});
        chip.elementName = MakeLabel(root, "Name");
    }};

// Fixture with one detail screen. The helpers below turn what it shows into strings, so that a
// whole state can be compared at once.
class ItemDetailTest : public screens_test::ScreensFixture {
protected:
    // The extra builder runs on the same canvas after the screen is complete, so it may already
    // use detail and its widgets. It may be left out, which is why it is tested before the call.
    void LoadDetail(std::function<void(engine::SceneObject&)> more = {}) {
        LoadCollection(true, {}, [this, more](engine::SceneObject& canvas) {
            UIView& panel = viewtest::AddPanel(canvas, "Detail");
            engine::SceneObject& root = panel.sceneObject();
            detail = &root.AddComponent<BagItemFullView>();
            detail->view = panel;
            engine::Image& preview = MakeImage(root, "Preview", {200, 200});
            // The picture uses the fixture's material, so a test can read the fade that the screen
            // writes to it.
            preview.material = &material;
            detail->itemPreview = preview;
            detail->itemNameText = MakeLabel(root, "Name");
            detail->itemLevelText = MakeLabel(root, "Level");
            detail->statPanelPrefab = &kStatRow;
            detail->statsHolder = MakeRect(root, "Stats", {300, 300}).sceneObject().transform();
            engine::SceneObject& shapeObject = MakeRect(root, "Shape", {30, 30}).sceneObject();
            auto& shapeView = shapeObject.AddComponent<ItemShapeView>();
            for (int i = 0; i < 9; ++i)
                shapeView.shapeImages.emplace_back(
                    MakeImage(shapeObject, "Cell" + std::to_string(i), {10, 10}));
            detail->shapeView = shapeView;
            detail->hideButton = viewtest::AddButton(root, "Hide");
            detail->upgradeButton =
                widget_test::MakeFeedbackButton(MakeRect(root, "Upgrade", {80, 40}).sceneObject());
            detail->unlockButton =
                widget_test::MakeFeedbackButton(MakeRect(root, "Unlock", {80, 40}).sceneObject());
            detail->combatPowerText = MakeLabel(root, "Power");
            detail->resourcesParent = MakeRect(root, "Costs", {300, 60}).sceneObject().transform();
            detail->resourceButtonPrefab = &kCostLine;
            detail->backgroundImage = MakeImage(root, "Background", {1080, 1920});
            detail->elementPanelCardViewPrefab = &kElementChip;
            detail->elementPanelCardParentTransorm =
                MakeRect(root, "Elements", {300, 60}).sceneObject().transform();
            if (more) more(canvas);
        });
        // Gives the new components a frame before a test sends them signals.
        Run(widget_test::kStep);
    }

    // Gains add to what is there, so both resources are emptied first; the amounts are then exact,
    // whatever an earlier case or purchase left behind.
    void SetWallet(float coins, float shards) {
        wallet->ReduceResourceBy(&res.coin, wallet->GetResourceAmount(&res.coin));
        wallet->ReduceResourceBy(&res.shard, wallet->GetResourceAmount(&res.shard));
        wallet->GainResource(&res.coin, coins);
        wallet->GainResource(&res.shard, shards);
    }

    static std::string ButtonState(const ButtonFeedback& button) {
        // Checked first, so a button that is not shown never reports "on" or "off".
        if (!button.sceneObject().active()) return "hidden";
        return button.IsClickable() ? "on" : "off";
    }
    // One text per cost line in the screen's order, coins before shards; an empty list means that
    // no price is shown.
    Strings CostTexts() const {
        Strings texts;
        for (const auto& line : detail->ResourceButtons())
            texts.push_back(line->resourceAmountText->text);
        return texts;
    }
    // Each stat row as "label value" with its increase when shown.
    Strings Rows() const {
        Strings rows;
        for (const auto& row : detail->StatPanels()) {
            std::string text = row->labelText->text + " " + row->valueText->text;
            // An increase that is switched off is left out even if its label still holds text,
            // since the player does not see it.
            if (row->valueAddedText->sceneObject().active())
                text += " " + row->valueAddedText->text;
            rows.push_back(text);
        }
        return rows;
    }
    // Counts the chips in the scene under their parent instead of asking the screen, so chips it
    // has lost track of are counted too.
    int LiveChips() const {
        std::vector<ElementPanelCardView*> chips;
        detail->elementPanelCardParentTransorm->sceneObject()
            .GetComponentsInChildren<ElementPanelCardView>(chips, true);
        return static_cast<int>(chips.size());
    }

    engine::Material material{"Enchanted"};
    BagItemFullView* detail = nullptr;
};

TEST_F(ItemDetailTest, TheButtonsFollowTheKindTheLockThePriceAndTheMaximumLevel) {
    Boot();
    SaveWallet(0.0f, 0.0f);
    // Level 2 costs 2.4 coins (2 shown) and 3.2 shards (3 shown); damage grows to 13 there.
    A().upgradeableStatsIndices = {1};
    // Each pair is a level and the value the stat has there. The item stands at level 1, so the
    // increase comes from the step from 10 to 13.
    A().statLevelUpDatas = {{{{1, 10.0f}, {2, 13.0f}}}};
    LoadDetail();

    struct Case {
        std::string what;
        bool tower, locked;
        int maxLevel;
        // Chosen to lie on both sides of the two prices, with fractions to show how amounts are
        // cut.
        float coins, shards;
        // Upgrade, Unlock, name, increase shown, picture dark.
        Strings expected;
        Strings costs;
    };
    // Amounts are cut to whole numbers, not rounded: 3.7 coins against 2.4 read "3/2" and 2.9
    // shards against 3.2 read "2/3". The cut price is the one that counts, so exactly 2 coins and
    // 3 shards turn the button on. Towers show no button and no price even with a full wallet. In
    // the last case the level equals the maximum, so the button is off although 9 of each would
    // pay for it.
    const std::vector<Case> cases = {
        {"locked tower", true, true, 100, 9, 9, {"hidden", "hidden", "???", "no", "dark"}, {}},
        {"tower", true, false, 100, 9, 9, {"hidden", "hidden", "A", "yes", "white"}, {}},
        {"locked, affordable",
         false,
         true,
         100,
         3.7f,
         4.9f,
         {"hidden", "on", "???", "no", "dark"},
         {"3/2", "4/3"}},
        {"locked, short of coins",
         false,
         true,
         100,
         1.5f,
         4.9f,
         {"hidden", "off", "???", "no", "dark"},
         {"1/2", "4/3"}},
        {"unlocked, affordable",
         false,
         false,
         100,
         2.0f,
         3.0f,
         {"on", "hidden", "A", "yes", "white"},
         {"2/2", "3/3"}},
        {"unlocked, short of shards",
         false,
         false,
         100,
         9,
         2.9f,
         {"off", "hidden", "A", "yes", "white"},
         {"9/2", "2/3"}},
        {"at the maximum level",
         false,
         false,
         1,
         9,
         9,
         {"off", "hidden", "A", "no", "white"},
         {"9/2", "9/3"}},
    };
    // One item and one screen serve all cases, so each case sets every input again. Showing
    // repeatedly also proves that old cost lines are replaced, as a leftover would lengthen the
    // list.
    for (const Case& c : cases) {
        A().isTower = c.tower;
        A().isLocked = c.locked;
        A().maxLevel = c.maxLevel;
        SetWallet(c.coins, c.shards);
        detail->Show(&items[0]);
        // Row 1 belongs to the only stat listed as upgradeable, and it exists for locked items
        // too.
        const bool increase = detail->StatPanels()[1]->valueAddedText->sceneObject().active();
        // Only this exact grey counts as dark; any other colour is reported as white.
        const bool dark = detail->itemPreview->color == engine::Color{0.1f, 0.1f, 0.1f, 1.0f};
        EXPECT_EQ(
            (Strings{ButtonState(*detail->upgradeButton), ButtonState(*detail->unlockButton),
                     detail->itemNameText->text, increase ? "yes" : "no", dark ? "dark" : "white"}),
            c.expected)
            << c.what;
        EXPECT_EQ(CostTexts(), c.costs) << c.what;
    }
}

TEST_F(ItemDetailTest, StatRowsShowTheRangeByItsReachAndEachIncreaseOnItsRow) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    // The item keeps pointers to these stats, so a value changed in the loop below is seen at the
    // next Show.
    Stat range, damage, speed, extra;
    range.shortLabel = "Range";
    damage.shortLabel = "Damage";
    damage.currentValue = 10.0f;
    speed.shortLabel = "Speed";
    speed.currentValue = 1.25f;
    extra.shortLabel = "Extra";
    A().stats = {&range, &damage, &speed, &extra};
    // The extra stat has no row (three are shown), so its increase is skipped.
    A().upgradeableStatsIndices = {1, 3, 0};
    // Entry i describes the stat named by index i of the list above: damage first, then the extra
    // stat, then the range, whose levels are filled in by the loop.
    A().statLevelUpDatas = {{{{1, 10.0f}, {2, 12.6f}}}, {{{1, 0.0f}, {2, 9.0f}}}, {}};
    LoadDetail();

    // The values sit right at the borders: 10.0 is still short, 15.0 is still medium, and a tenth
    // more moves each into the next band.
    const std::vector<std::pair<float, std::string>> ranges = {{10.0f, "10.0 (Short)"},
                                                               {10.1f, "10.1 (Medium)"},
                                                               {15.0f, "15.0 (Medium)"},
                                                               {15.1f, "15.1 (Long)"}};
    for (const auto& [value, text] : ranges) {
        range.currentValue = value;
        // Entry 2 is the range's. Its next level is always 2 above the current one, so "+2" stays
        // fixed while the band changes.
        A().statLevelUpDatas[2].levelValues = {{1, value}, {2, value + 2.0f}};
        detail->Show(&items[0]);
        // The damage step of 2.6 is shown as 3. Speed lies exactly between two tenths, and 1.25
        // goes up to 1.3 where rounding half to even would give 1.2. It has no increase, as its
        // index is not in the list.
        EXPECT_EQ(Rows(), (Strings{"Range " + text + " +2", "Damage 10.0 +3", "Speed 1.3"}))
            << value;
    }
    // The target row is kept apart from StatPanels(), so Rows() does not list it.
    StatPanel* target = detail->TargetStatPanel();
    EXPECT_EQ(target->labelText->text + " " + target->valueText->text, "Target Closest");
    EXPECT_EQ(detail->itemLevelText->text, "Lv.1");

    // Opened again without the hide button: the chips do not pile up.
    Bus().Fire(MainMenuInstaller::ItemCardOpenCommand{&items[2]});
    // A frame passes before counting, so that chips dropped by the second opening can go; any of
    // A's that stayed would push the count above 2.
    Run(widget_test::kStep);
    EXPECT_EQ(LiveChips(), 2);  // C carries fire and stone
    detail->hideButton->Click();
    Run(widget_test::kStep);
    EXPECT_EQ(LiveChips(), 0);
}

TEST_F(ItemDetailTest, AnUpgradeSwingsThePictureAndAnnouncesAStageThatStartsAtTheNewLevel) {
    Boot();
    SaveWallet(20.0f, 20.0f);
    engine::Sprite evolvedA{"EvolvedA"}, evolvedB{"EvolvedB"};
    // The stage starts at level 2, the level that the first upgrade reaches.
    A().evolutionData = {{2, nullptr, &evolvedA, nullptr}};
    B().lockedByDefault = true;
    B().unlockAtLevel = 5;
    // The stage starts at level 1, where B already stands, so only the unlock can announce it.
    B().evolutionData = {{1, nullptr, &evolvedB, nullptr}};
    stats[1].currentValue = 0.824f;  // A's power 41.2
    LoadDetail();
    Strings evolved;
    // Declared after the list it writes to, so the connection ends before the list does.
    engine::ScopedConnection log = Bus().Connect<MainMenuInstaller::UnitEvolved>(
        [&](const MainMenuInstaller::UnitEvolved& signal) {
            evolved.push_back(signal.EvolutionData->unitSpritesUI->name + " at " +
                              std::to_string(signal.EvolutionData->unlockAtLevel));
        });

    Bus().Fire(MainMenuInstaller::ItemCardOpenCommand{&items[0]});
    EXPECT_EQ(detail->combatPowerText->text, "41");
    detail->upgradeButton->Button()->Click();
    EXPECT_EQ(detail->itemLevelText->text, "Lv.2");
    // The fade jumps to one half, and the stage is announced, within the click itself, before any
    // time has run.
    EXPECT_FLOAT_EQ(material.GetFloat(BagItemFullView::kEnchantedFadeName), 0.5f);
    EXPECT_EQ(evolved, (Strings{"EvolvedA at 2"}));
    Run(0.25f);
    // Near the peak of the swing, hence the wide tolerance; by 1.0625 seconds after the click,
    // size, angle and fade are back at rest.
    EXPECT_NEAR(detail->itemPreview->transform().localScale().x, 1.1f, 0.02f);
    Run(0.8125f);
    EXPECT_FLOAT_EQ(material.GetFloat(BagItemFullView::kEnchantedFadeName), 0.0f);
    EXPECT_NEAR(detail->itemPreview->transform().localScale().x, 1.0f, 1e-4f);
    // The remainder folds the angle into -180 to 180, so a rest position reported as 359.999
    // counts as -0.001 and not as a full turn.
    EXPECT_NEAR(std::remainder(detail->itemPreview->transform().eulerAngles().z, 360.0f), 0.0f,
                1e-2f);

    detail->upgradeButton->Button()->Click();  // level 3 starts no stage
    EXPECT_EQ(detail->itemLevelText->text, "Lv.3");
    EXPECT_EQ(evolved.size(), 1u);

    // A paid unlock counts as an upgrade for the stage of its current level.
    Bus().Fire(MainMenuInstaller::ItemCardOpenCommand{&items[1]});
    detail->unlockButton->Button()->Click();
    EXPECT_FALSE(B().isLocked);
    EXPECT_EQ(detail->itemNameText->text, "B");
    EXPECT_EQ(evolved, (Strings{"EvolvedA at 2", "EvolvedB at 1"}));

    // Nothing to pay with: nothing changes.
    SetWallet(0.0f, 0.0f);
    Bus().Fire(MainMenuInstaller::ItemCardOpenCommand{&items[2]});
    // The empty wallet has switched the button off. Forcing it on lets the click through, so the
    // purchase itself has to refuse.
    detail->upgradeButton->SetClickable(true);
    detail->upgradeButton->Button()->Click();
    EXPECT_EQ(C().currentLevel, 1);
    EXPECT_EQ(detail->itemLevelText->text, "Lv.1");
}

TEST_F(ItemDetailTest, TheEvolutionPopupTurnsThePictureIntoTheStagesAndFadesAway) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    EvolutionPopupUI* popup = nullptr;
    LoadDetail([&](engine::SceneObject& canvas) {
        UIView& panel = viewtest::AddPanel(canvas, "Evolved");
        popup = &panel.sceneObject().AddComponent<EvolutionPopupUI>();
        popup->view = panel;
        popup->canvasGroup = panel.GetComponent<engine::CanvasGroup>();
        // Works only because this builder runs after the detail screen has its picture.
        popup->targetFromItemView = *detail->itemPreview;
        popup->popupIcon = MakeImage(panel.sceneObject(), "Icon", {100, 100});
        popup->popupText = MakeLabel(panel.sceneObject(), "Title");
    });
    engine::Sprite before{"Before"}, after{"After"};
    // Set after loading and before the signal: the popup takes its first picture from the detail
    // screen when it opens.
    detail->itemPreview->sprite = &before;
    const EvolutionData stage{2, nullptr, &after, nullptr};
    // The signal carries no item, only the stage, and the stage's sprite is all the popup needs to
    // change its picture. The stage is passed by address and lives until the test ends.
    Bus().Fire(MainMenuInstaller::UnitEvolved{nullptr, &stage});

    EXPECT_FALSE(popup->view->IsHidden());
    EXPECT_EQ(popup->popupText->text, "UNIT <color=#00FFFF>EVOLVED</color>");
    EXPECT_EQ(popup->popupIcon->sprite, &before);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0.0f);
    // Half a second in, the letters are spreading but the old picture is still up, so the change
    // does not come at the start.
    Run(0.5f);
    EXPECT_GT(popup->popupText->characterSpacing, 0.0f);
    EXPECT_EQ(popup->popupIcon->sprite, &before);
    Run(1.0625f);  // the icon's swing, back and forth, has ended
    EXPECT_EQ(popup->popupIcon->sprite, &after);
    Run(1.875f);
    // About 3.4 seconds after the signal, everything is back at its starting values and the view
    // is hidden, ready to be opened again.
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(popup->popupText->characterSpacing, 0.0f);
    EXPECT_TRUE(popup->view->IsHidden());
}

TEST_F(ItemDetailTest, AnUnlockedItemIsAnnouncedUnlessItCarriesAnAvoidedElement) {
    Boot();
    SaveWallet(10.0f, 10.0f);
    tab_test::UnlockView unlock;
    // Handed over by address, so it is declared outside the builder and lasts as long as the test.
    engine::Vector2 bag{0.0f, -900.0f};
    LoadDetail([&](engine::SceneObject& canvas) {
        unlock.Build(canvas, {nullptr, nullptr, &bag});
        auto& announcer = canvas.CreateChild("Announcer").AddComponent<FeatureUnlockItem>();
        // D is the item this keeps quiet, while A does not carry the element.
        announcer.avoidShowingElements = {&stone};
    });

    // The avoided item has to come first: once A's announcement is running, the view would be
    // animating whether or not D was skipped.
    Bus().Fire(MainMenuInstaller::ItemUnlocked{&towerItems[0]});
    EXPECT_FALSE(unlock.view->IsAnimating());
    Bus().Fire(MainMenuInstaller::ItemUnlocked{&items[0]});
    EXPECT_TRUE(unlock.view->IsAnimating());
    EXPECT_EQ(unlock.view->itemNameText->text, "A");
}

}  // namespace
