/*
 * Builds the collection page over the game's own catalogue in a menu scene, then drives it by
 * clicks and reads what it shows. The fixture's constructor makes the content and gives its item
 * database to the calculator; LoadPage adds the wallet and the item and slot managers, and keeps
 * the parts of the built page in `made`. A test calls Boot, then LoadPage, and only then follows
 * the pointers in `made`.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "content/MenuCollection.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "flow/ElementData.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/collection/ActiveItemsListView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/BagItemFullView.hpp"
#include "meta/collection/EditActiveItemsView.hpp"
#include "meta/progress/CpCalculator.hpp"
#include "meta/progress/ItemsCollectionView.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/meta/MenuTestSupport.hpp"

namespace {

// The collection page as content builds it, over the game's own catalogue.
class MenuCollectionTest : public menu_test::MenuFixture {
protected:
    MenuCollectionTest() : content(GameContent::Make()) {
        calculator.itemDatabase = content->itemDatabase;
    }
    // The scene goes before the assets it points at.
    ~MenuCollectionTest() override { app.scenes().UnloadAll(); }

    void LoadPage() {
        LoadMenu(
            [this](engine::Context& c) {
                MainMenuInstaller{}.InstallBindings(c);
                // Bound by address, so injected users and the page, which gets it through its
                // parts below, share one calculator with one item database.
                c.Bind<CpCalculator>().FromInstance(&calculator);
            },
            [this](engine::SceneObject& canvas) {
                engine::SceneObject& menu = canvas.CreateChild("Menu");
                auto& wallet = menu.AddComponent<PlayerResource>();
                wallet.possibleResources.assign(content->resources.begin(),
                                                content->resources.end());
                auto& items = menu.AddComponent<BagItemsManager>();
                items.itemDatabase = content->itemDatabase;
                menu.AddComponent<SlotsManager>();
                UIView& page = viewtest::AddPanel(canvas, "Collection", {0.0f, 0.0f});
                MenuCollectionParts parts;
                parts.cpCalculator = &calculator;
                parts.unitElements = {content->assets.Find<ElementData>(items_content::Valor)};
                made = BuildMenuCollection(page, *content, parts);
            });
        Run(0.25f);
    }

    // Declared before the content, so it already exists while the constructor builds the
    // catalogue.
    engine::CapturingLogSink log;
    std::unique_ptr<GameContent> content;
    CpCalculator calculator;
    MenuCollection made;
};

TEST_F(MenuCollectionTest, ThePageShowsTheDeckAndTheCatalogueAndOpensAnItemAndTheDeckEditor) {
    Boot();
    LoadPage();
    // Only errors fail the page here; the captured lines are printed to show which.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << ::testing::PrintToString(log.Lines(engine::LogLevel::Error));

    EXPECT_FALSE(made.power->playerCpText->text.empty());

    // Nine strip cards: the deck's six slots, the three to come hidden (no slot unlocks yet).
    ASSERT_EQ(made.strip->AllItemCards().size(), 9u);
    int shown = 0;
    // active() counts as 1 or 0, so hidden cards stay in the list but add nothing to the sum.
    for (const auto& card : made.strip->AllItemCards()) shown += card->sceneObject().active();
    EXPECT_EQ(shown, 6);

    // The record's name carries a " 1" suffix, while the detail view shows the bare name and puts
    // the level in its own label.
    const std::string barracks = std::string(content_names::Barracks) + " 1";
    BagItemCardView* card = nullptr;
    for (const auto& c : made.grid->AllItemCards())
        if (c->BagItemData()->name == barracks) card = c.Get();
    // Stops the test before the click if no card matched, since `card` is then still null.
    ASSERT_NE(card, nullptr);
    card->buttonFeedback->Button()->Click();
    Run(0.5f);
    EXPECT_FALSE(made.detail->view->IsHidden());
    EXPECT_EQ(made.detail->itemNameText->text, content_names::Barracks);
    EXPECT_EQ(made.detail->itemLevelText->text, "Lv.1");

    made.strip->editButton->Click();
    Run(0.5f);
    EXPECT_FALSE(made.deckEdit->view->IsHidden());
    // The editor's grid must offer as many cards as the catalogue; only the counts are compared.
    EXPECT_EQ(made.deckEditGrid->AllItemCards().size(), made.grid->AllItemCards().size());
}

}  // namespace
