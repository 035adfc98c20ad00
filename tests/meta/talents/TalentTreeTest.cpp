#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/SaveStore.hpp"
#include "framework/saving/PlayerEntity.hpp"
#include "framework/saving/StatEntity.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/meta/talents/TalentTestSupport.hpp"

namespace {

using menu_test::kStep;

class TalentTreeTest : public talent_test::TalentFixture {
protected:
    int Overlays(const TalentBase& talent) const {
        return static_cast<int>(talent.ConnectorImages().size());
    }
    std::string Text(TalentBase& talent) const {
        return talent.GetTalentButton()->descriptionText->text;
    }
    bool Red(TalentBase& talent) const {
        return talent.GetTalentButton()->descriptionText->color == TalentButton::kUnaffordable;
    }
    bool Dot(TalentBase& talent) const { return talent.GetTalentButton()->notification->active(); }
    int Stored(std::string_view key) { return engine::SaveStore::Default().LoadInt(key, -1); }
};

// Rows run from the bottom along a snake path; each upward talent carries the vertical line to
// the row above, lit with it, and so does the downward talent above it.
TEST_F(TalentTreeTest, RowsOneToThreeAreNumberedAlongTheSnakeAndLinkedUpward) {
    Boot();
    LoadTree(3);
    ASSERT_EQ(tree->TotalBaseTalents(), 9);
    const std::vector<std::vector<int>> levels{{3, 2, 1}, {4, 5, 6}, {9, 8, 7}};
    const std::vector<std::vector<bool>> up{
        {true, false, false}, {false, false, true}, {true, false, false}};
    const std::vector<std::vector<bool>> down{
        {false, false, true}, {true, false, false}, {false, false, true}};
    ASSERT_EQ(tree->TalentRowHolders().size(), 3u);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r + 1);
        TalentRowHolder& holder = *tree->TalentRowHolders()[r];
        EXPECT_EQ(holder.levelText->text, std::to_string(r + 1));
        const auto& talents = holder.talentButtonsRow->Talents();
        ASSERT_EQ(talents.size(), 3u);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(talents[p]->Level(), levels[r][p]);
            EXPECT_EQ(talents[p]->Upwards(), up[r][p]);
            EXPECT_EQ(talents[p]->Downwards(), down[r][p]);
        }
    }
    // Row 1 is the last child: the bottom of the scroll view.
    const auto sibling = [&](int row) {
        return tree->TalentRowHolders()[row]->transform().GetSiblingIndex();
    };
    EXPECT_GT(sibling(0), sibling(1));
    EXPECT_GT(sibling(1), sibling(2));

    // A fresh player with an empty wallet: talent 1 is next, and nothing is affordable.
    EXPECT_TRUE(tree->IsInSerial(1));
    EXPECT_EQ(Text(Base(1)), "1 HP +10");
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(Red(Base(level)));
        EXPECT_FALSE(Dot(Base(level)));
        EXPECT_EQ(Base(level).GetTalentButton()->talentIcon->sprite, &inactiveIcon);
        EXPECT_EQ(Base(level).GetTalentButton()->talentFrame->sprite, &talent_test::kInactiveFrame);
    }
    EXPECT_TRUE(Base(1).GetTalentData()->isNext);
    EXPECT_FALSE(Base(2).GetTalentData()->isNext);

    Run(1.0f);  // the connectors are laid out a second after the build
    const std::vector<int> overlays{1, 1, 3, 1, 1, 3, 1, 1, 1};
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Overlays(Base(level)), overlays[level - 1]);
        EXPECT_EQ(&Base(level).connectorTransform->transform().parent()->sceneObject(),
                  &Content().sceneObject());
    }
    // The path leaves 3 and 6 upward, so their lines along the row are not drawn; 9 is last.
    EXPECT_FALSE(Base(3).connectorTransform->sceneObject().active());
    EXPECT_FALSE(Base(6).connectorTransform->sceneObject().active());
    EXPECT_TRUE(Base(9).connectorTransform->sceneObject().active());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Twenty rows at the default spacing: advanced talents in rows 9 and 18; the line between them
// lights with the upper one; the rows above the last one lead nowhere and draw nothing.
TEST_F(TalentTreeTest, AdvancedTalentsStandInRowsNineAndEighteenOfTwenty) {
    engine::SaveStore::Default().SaveInt(TalentTree::ActiveBaseLevelKey, 31);
    Boot();
    LoadTree(20, [&](TalentTree& t) {
        t.advancedTalents = {Talent(attack, 0.05f, res.gem, 10.0f),
                             Talent(attack, 0.05f, res.gem, 10.0f)};
        t.talentBaseResource = &res.coin;
        t.talentAdvancedResource = &res.gem;
        t.SetRequiredResourcesTalentBase();
        t.SetRequiredResourcesTalentAdvanced();
    });
    EXPECT_EQ(tree->talentRows[0].talents[0].requiredAmount, 10.0f);
    EXPECT_EQ(tree->talentRows[1].talents[2].requiredAmount, 25.0f);
    EXPECT_EQ(tree->talentRows[9].talents[1].requiredAmount, 145.0f);
    EXPECT_EQ(tree->advancedTalents[1].requiredAmount, 10.0f);
    EXPECT_EQ(tree->advancedTalents[1].requiredResource, &res.gem);

    ASSERT_EQ(tree->TalentsAdvanced().size(), 2u);
    std::vector<int> pieceLevels;
    for (int r = 0; r < 20; ++r) {
        TalentAdvanced* piece = tree->TalentRowHolders()[r]->Advanced();
        ASSERT_NE(piece, nullptr);
        pieceLevels.push_back(piece->Level());
        EXPECT_EQ(piece->GetTalentData() != nullptr, r == 8 || r == 17) << "row " << r + 1;
    }
    EXPECT_EQ(pieceLevels,
              (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(tree->TalentsAdvanced()[0].Get(), tree->TalentRowHolders()[8]->Advanced());
    EXPECT_EQ(tree->TalentsAdvanced()[1].Get(), tree->TalentRowHolders()[17]->Advanced());
    EXPECT_EQ(tree->TalentsAdvanced()[1]->GetTalentButton()->descriptionText->text, "2 ATK +0.05");

    Run(1.0f);
    // Advanced 1: two lines from each of rows 1-8 and its own; advanced 2: the copy from row 9,
    // two from each of rows 10-17 and its own.
    EXPECT_EQ(tree->TalentsAdvanced()[0]->ConnectorImages().size(), 17u);
    EXPECT_EQ(tree->TalentsAdvanced()[1]->ConnectorImages().size(), 18u);
    for (int r : {18, 19})
        EXPECT_FALSE(
            tree->TalentRowHolders()[r]->Advanced()->connectorTransform->sceneObject().active());
    EXPECT_TRUE(
        tree->TalentRowHolders()[17]->Advanced()->connectorTransform->sceneObject().active());
    EXPECT_NEAR(tree->scrollRect->verticalNormalizedPosition(), 30.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Buying goes through the tooltip's "Upgrade"; the base and advanced chains move on their own.
TEST_F(TalentTreeTest, PurchasesSpendRaiseAndAdvanceTheirOwnChain) {
    Boot();
    LoadTree(3, [&](TalentTree& t) {
        t.advancedTalentsSpacing = 2;
        t.advancedTalents = {Talent(attack, 0.05f, res.gem, 10.0f)};
    });
    wallet->GainResource(&res.coin, 15.0f);
    wallet->GainResource(&res.gem, 10.0f);
    std::vector<float> raised;
    hp.OnUpdate.Add([&](Stat* stat) { raised.push_back(stat->CurrentValue()); });
    Run(1.0f);
    EXPECT_TRUE(Dot(Base(1)));
    EXPECT_FALSE(Red(Base(1)));
    EXPECT_TRUE(tree->CanUpgradeAnyTalent());

    // Not the next one: a plain tooltip.
    Base(2).GetTalentButton()->clickTalentButton->Click();
    EXPECT_EQ(tooltips.text->titleText->text, "HP +10");
    EXPECT_TRUE(tooltips.view->ActiveTooltips().empty());

    Base(1).GetTalentButton()->clickTalentButton->Click();
    ASSERT_EQ(tooltips.view->ActiveTooltips().size(), 1u);
    TooltipBuyButton& tip = *tooltips.view->ActiveTooltips().back().Get();
    EXPECT_EQ(tip.titleText->text, "HP +10");
    EXPECT_EQ(tip.buttonLabelText->text, "Upgrade");
    tip.actionButton->button->Click();
    EXPECT_EQ(wallet->GetResourceAmount(&res.coin), 5.0f);
    EXPECT_EQ(raised, (std::vector<float>{110.0f}));
    EXPECT_EQ(Stored(TalentTree::ActiveBaseLevelKey), 2);
    EXPECT_EQ(tree->ActiveAdvancedLevel(), 1);
    EXPECT_EQ(Base(1).GetTalentButton()->talentIcon->sprite, &hpIcon);
    EXPECT_EQ(Base(1).GetTalentButton()->talentFrame->sprite, &talent_test::kFrame);
    EXPECT_FALSE(Dot(Base(1)));
    for (const auto& overlay : Base(1).ConnectorImages()) EXPECT_TRUE(overlay->active());

    // The next talent shows itself at the wallet's delayed refresh.
    EXPECT_FALSE(Dot(Base(2)));
    Run(0.5f);
    EXPECT_TRUE(Base(2).GetTalentData()->isNext);
    EXPECT_FALSE(Dot(Base(2)));  // 5 coins of 10
    EXPECT_TRUE(Red(Base(2)));

    // The advanced chain is next at 1 whatever the base progress.
    TalentAdvanced& advanced = *tree->TalentsAdvanced()[0];
    EXPECT_TRUE(advanced.GetTalentButton()->notification->active());
    EXPECT_TRUE(tree->CanUpgradeAnyTalent());
    advanced.GetTalentButton()->clickTalentButton->Click();
    tooltips.view->ActiveTooltips().back()->actionButton->button->Click();
    EXPECT_EQ(wallet->GetResourceAmount(&res.gem), 0.0f);
    EXPECT_FLOAT_EQ(attack.CurrentValue(), 1.05f);
    EXPECT_EQ(Stored(TalentTree::ActiveAdvancedLevelKey), 2);
    EXPECT_EQ(Stored(TalentTree::ActiveBaseLevelKey), 2);

    // Unaffordable: nothing changes.
    EXPECT_FALSE(tree->BuyTalentBase(*Base(2).GetTalentData()));
    EXPECT_EQ(hp.CurrentValue(), 110.0f);
    EXPECT_EQ(wallet->GetResourceAmount(&res.coin), 5.0f);
    EXPECT_EQ(Stored(TalentTree::ActiveBaseLevelKey), 2);
    Run(1.0f);
    EXPECT_FALSE(tree->CanUpgradeAnyTalent());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// A purchase made while the wallet's and the stats' savers are inside their one-second windows
// still reaches the file whole, in a single write.
TEST_F(TalentTreeTest, AStoreReadBackRightAfterAPurchaseHoldsAllOfIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("talents-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    engine::SaveStore::OpenDefault(folder);
    Boot();
    LoadTree(3);
    Run(1.5f);
    wallet->GainResource(&res.coin, 40.0f);  // the wallet's saver writes and its window opens
    const auto fileState = [&] {
        engine::SaveStore file(folder / "save.json");
        const PlayerEntity coins = file.LoadRecord<PlayerEntity>("PlayerResources", {});
        const auto stats = file.LoadRecord<std::vector<StatEntity>>("PlayerStats", {});
        return std::to_string(coins.resources.empty() ? -1.0f : coins.resources[0].resourceValue) +
               " " + std::to_string(stats.empty() ? -1.0f : stats[0].currentValue) + " " +
               std::to_string(file.LoadInt(TalentTree::ActiveBaseLevelKey, -1));
    };
    EXPECT_EQ(fileState(), "40.000000 100.000000 -1");
    const int writes = engine::SaveStore::Default().FileWrites();

    ASSERT_TRUE(tree->BuyTalentBase(*Base(1).GetTalentData()));
    EXPECT_EQ(engine::SaveStore::Default().FileWrites(), writes + 1);
    EXPECT_EQ(fileState(), "30.000000 110.000000 2");

    Run(2.0f);  // nothing was left queued
    EXPECT_EQ(fileState(), "30.000000 110.000000 2");
    engine::SaveStore::ResetDefault();
    std::filesystem::remove_all(folder);
}

// Every row needs three talents: a shorter one is reported and no half tree is made.
TEST_F(TalentTreeTest, ARowOfTwoTalentsIsReportedAndNothingIsBuilt) {
    Boot();
    LoadTree(2, [](TalentTree& t) { t.talentRows[1].talents.pop_back(); });
    EXPECT_TRUE(tree->TalentRowHolders().empty());
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"TalentTree on 'TalentView': row 2 holds 2 talents, every "
                                        "row needs three; no tree is built."}));
}

}  // namespace
