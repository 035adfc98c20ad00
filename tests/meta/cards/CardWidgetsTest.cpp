/*
 * Fills item cards, deck slots, shape previews and element chips in a loaded menu and compares
 * what they display. CardParts builds a card from plain widgets and keeps pointers to its parts,
 * so a case can set options on the card and then read the images and labels it changed. The
 * fixture gives the three types sprites, a rarity and a shape, and LoadCards places four cards in
 * the scene. Badges depend on a check about a second after filling and on the manager's later
 * raises, so those cases step frames between their checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/ShapeData.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/ElementData.hpp"
#include "flow/IItemCooldownCard.hpp"
#include "framework/records/ItemRarity.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/cards/BagItemCooldownCard.hpp"
#include "meta/cards/ElementPanelCardView.hpp"
#include "meta/cards/ItemCardSlot.hpp"
#include "meta/cards/ItemShapeView.hpp"
#include "tests/meta/CollectionTestSupport.hpp"

namespace {

using Strings = std::vector<std::string>;
using widget_test::MakeImage;
using widget_test::MakeLabel;
using widget_test::MakeRect;

// A card as the templates build it, with every part wired; `slot` adds the deck strip's states.
struct CardParts {
    // Pointers to objects the scene owns, null until Build. slot, unlockLater, unlockLaterText and
    // empty stay null for a card built without a slot.
    BagItemCardView* card = nullptr;
    ItemCardSlot* slot = nullptr;
    ButtonFeedback* feedback = nullptr;
    engine::Image* rarity = nullptr;
    engine::Image* icon = nullptr;
    engine::SceneObject* elementPanel = nullptr;
    engine::SceneObject* levelPanel = nullptr;
    engine::Image* elementBackground = nullptr;
    engine::Image* elementIcon = nullptr;
    engine::TextLabel* level = nullptr;
    ItemShapeView* shape = nullptr;
    engine::SceneObject* badge = nullptr;
    engine::TextLabel* shardText = nullptr;
    engine::Image* shardImage = nullptr;
    engine::SceneObject* unlockLater = nullptr;
    engine::TextLabel* unlockLaterText = nullptr;
    engine::SceneObject* empty = nullptr;

    void Build(engine::SceneObject& parent, const std::string& name, bool withSlot) {
        engine::SceneObject& root = MakeRect(parent, name, {100, 120}).sceneObject();
        // The button feedback has to be on the object before the card's OnValidate looks for it.
        feedback = &widget_test::MakeFeedbackButton(root);
        card = &root.AddComponent<BagItemCardView>();
        card->OnValidate();  // finds the sibling feedback
        rarity = &MakeImage(root, "Rarity", {100, 120});
        card->itemRarityBackground = *rarity;
        icon = &MakeImage(root, "Icon", {80, 80});
        card->icon = *icon;
        elementPanel = &MakeRect(root, "Element", {20, 20}).sceneObject();
        card->elementPanel = *elementPanel;
        elementBackground = &MakeImage(*elementPanel, "Background", {20, 20});
        card->elementBackground = *elementBackground;
        elementIcon = &MakeImage(*elementPanel, "Icon", {20, 20});
        card->elementIcon = *elementIcon;
        levelPanel = &MakeRect(root, "Level", {20, 20}).sceneObject();
        card->levelPanel = *levelPanel;
        level = &MakeLabel(*levelPanel, "Text");
        card->levelText = *level;
        engine::SceneObject& shapeObject = MakeRect(root, "Shape", {30, 30}).sceneObject();
        shape = &shapeObject.AddComponent<ItemShapeView>();
        // Nine cells, three per row, match the 3 x 3 area that the preview can display.
        for (int i = 0; i < 9; ++i)
            shape->shapeImages.emplace_back(
                MakeImage(shapeObject, "Cell" + std::to_string(i), {10, 10}));
        card->shapeView = *shape;
        badge = &MakeRect(root, "Badge", {10, 10}).sceneObject();
        card->upgradeNotification = *badge;
        shardText = &MakeLabel(root, "Shards");
        card->shardFillText = *shardText;
        shardImage = &MakeImage(root, "ShardFill", {100, 10});
        card->shardFillImage = *shardImage;
        if (!withSlot) return;
        slot = &root.AddComponent<ItemCardSlot>();
        slot->buttonFeedback = *feedback;
        unlockLater = &MakeRect(root, "UnlockLater", {100, 120}).sceneObject();
        // The label is not handed to the slot, which has to find it below the panel when it writes
        // the level text.
        unlockLaterText = &MakeLabel(*unlockLater, "Text");
        slot->unlockLaterPanel = *unlockLater;
        empty = &MakeRect(root, "Empty", {100, 120}).sceneObject();
        slot->emptyPanel = *empty;
    }

    // The shape images lit, by number.
    std::vector<int> Lit() const {
        // Cells are numbered row by row, so 4 is the middle one. A cell counts as lit by its
        // enabled flag, not by its sprite or colour.
        std::vector<int> lit;
        for (int i = 0; i < 9; ++i)
            if (shape->shapeImages[static_cast<std::size_t>(i)]->enabled()) lit.push_back(i);
        return lit;
    }
};

// The collection's three types, each with a stage whose card and shop sprites differ, a rarity
// and a one-row shape [set, empty, set]; shards are priced 10 for level 2.
class CardWidgetsTest : public collection_test::CollectionFixture {
protected:
    // Runs after the base constructor and changes the shared assets: the shard price of level 2
    // becomes 10 in place of 3.2, while the coin prices stay.
    CardWidgetsTest() {
        fire.color = {1.0f, 0.5f, 0.0f, 1.0f};
        fire.icon = &fireIcon;
        shardCost.levelCosts = {{2, 10.0f}, {3, 12.0f}};
        rarity.frameSprite = &frameSprite;
        rarity.backgroundSprite = &backgroundSprite;
        shape.columns = 3;
        shape.rows = 1;
        // The board is created from columns and rows, so these are set before it and the cells
        // after it.
        shape.CreateNewBoard();
        shape.board[0].column = {true, false, true};
        for (std::size_t i = 0; i < types.size(); ++i) {
            types[i].itemRarity = &rarity;
            types[i].shapeData = &shape;
            // One stage per type. Its two sprites differ so that a case can tell which of them a
            // card picked.
            types[i].evolutionData = {{1, nullptr, &uiSprites[i], &shopSprites[i]}};
            // A merged entry shares the type of the normal one, and with it the upgrade level, but
            // is not added to the database.
            merged[i].name = items[i].name + "x5";
            merged[i].itemType = &types[i];
            merged[i].itemLevel = 5;
        }
        A0.name = "A0";
        A0.itemType = &types[0];
        A0.itemLevel = 0;
        for (const engine::Sprite& frame : frames) frameList.push_back(&frame);
    }

    void LoadCards() {
        // Gems are added before the scene wakes, so that the wallet can hold the separate shard
        // currency that a case gives to C.
        LoadCollection(
            true, [&] { wallet->possibleResources.push_back(&res.gem); },
            [&](engine::SceneObject& canvas) {
                engine::SceneObject& list = canvas.CreateChild("Cards");
                list.AddComponent<engine::RectTransform>();
                // Card 0 is built as a deck slot; the other three are plain cards.
                for (std::size_t i = 0; i < cards.size(); ++i)
                    cards[i].Build(list, "Card" + std::to_string(i), i == 0);
            });
    }

    engine::Sprite fireIcon{"FireIcon"};
    engine::Sprite frameSprite{"Frame"};
    engine::Sprite backgroundSprite{"Background"};
    ItemRarity rarity;
    ShapeData shape;
    std::array<engine::Sprite, 3> uiSprites{engine::Sprite{"AUi"}, engine::Sprite{"BUi"},
                                            engine::Sprite{"CUi"}};
    std::array<engine::Sprite, 3> shopSprites{engine::Sprite{"AShop"}, engine::Sprite{"BShop"},
                                              engine::Sprite{"CShop"}};
    std::array<engine::Sprite, 3> frames{engine::Sprite{"Frame1"}, engine::Sprite{"Frame2"},
                                         engine::Sprite{"Frame3"}};
    std::vector<const engine::Sprite*> frameList;
    // Each type at merge level 5, and A at merge level 0.
    std::array<BagItemData, 3> merged;
    BagItemData A0;
    std::array<CardParts, 4> cards;
};

// A dash stands for a missing image or one without a sprite, so that cases can compare plain
// strings.
std::string SpriteName(const engine::Image* image) {
    return image && image->sprite ? image->sprite->name : "-";
}

TEST_F(CardWidgetsTest, ACardShowsItsItemByItsSettings) {
    Boot();
    SaveWallet(10.0f, 7.0f);
    // At level 1 of 1, C has no next level and needs 0 shards. The card then shows 3/0 with a full
    // gauge instead of dividing by zero.
    C().maxLevel = 1;
    C().shardResource = &res.gem;
    LoadCards();
    // Locked after the load, because loading without a record applies the defaults and would clear
    // the flag.
    B().isLocked = true;
    // SaveWallet stores no gems, so the 3 in the expected text comes from here.
    wallet->GainResource(&res.gem, 3.0f);

    struct CardCase {
        std::string what;
        const BagItemData* item;
        bool withManager;
        bool combatFrame, upgradeLevel, frameBg;
        // Icon, rarity sprite, level text, shard text ("" when untouched).
        Strings expected;
        // The default fits the cases whose gauge is full or left untouched.
        float fill = 1.0f;
    };
    // 7 shards of the 10 needed give the text 7/10 and a fill of 0.7. The locked type shows its
    // card sprite and the unlocked ones the shop sprite. Of the three combat frames, merge level 5
    // takes the last and merge level 0 the first. The level text is the upgrade level, 1 here, or
    // the merge level when upgradeLevel is off.
    const std::vector<CardCase> cases = {
        {"unlocked",
         &items[0],
         true,
         false,
         true,
         false,
         {"AShop", "Background", "1", "7/10"},
         0.7f},
        {"locked", &items[1], true, false, true, true, {"BUi", "Frame", "1", "7/10"}, 0.7f},
        {"combat frame at merge level 5, merge level shown",
         &merged[0],
         true,
         true,
         false,
         false,
         {"AShop", "Frame3", "5", "7/10"},
         0.7f},
        {"combat frame at merge level 0",
         &A0,
         true,
         true,
         false,
         false,
         {"AShop", "Frame1", "0", "7/10"},
         0.7f},
        {"nothing needed: a full gauge",
         &items[2],
         true,
         false,
         true,
         false,
         {"CShop", "Background", "1", "3/0"}},
        {"no manager: no shards",
         &items[0],
         false,
         false,
         true,
         false,
         {"AShop", "Background", "1", ""}},
    };
    for (const CardCase& c : cases) {
        CardParts& parts = cards[1];
        // The cases share one card, so its shard parts are reset. Otherwise the case without a
        // manager would show the text left by the one before.
        parts.shardText->text.clear();
        parts.shardImage->fillAmount = 1.0f;
        BagItemCardView& card = *parts.card;
        card.showShards = true;
        card.showCombatFrame = c.combatFrame;
        card.combatFrames = frameList;
        card.showUpgradeLevel = c.upgradeLevel;
        card.useFrameBg = c.frameBg;
        // showShards is on in every case, so an empty shard text comes from the missing manager
        // alone.
        card.SetItemData(c.item, c.withManager ? manager : nullptr);
        EXPECT_EQ((Strings{SpriteName(parts.icon), SpriteName(parts.rarity), parts.level->text,
                           parts.shardText->text}),
                  c.expected)
            << c.what;
        EXPECT_FLOAT_EQ(parts.shardImage->fillAmount, c.fill) << c.what;
        EXPECT_EQ(card.BagItemData(), c.item) << c.what;
        EXPECT_EQ(card.itemRarity, &rarity) << c.what;
        // The row [set, empty, set] lights cells 0 and 2.
        EXPECT_EQ(parts.Lit(), (std::vector<int>{0, 2})) << c.what;
        EXPECT_EQ(parts.elementBackground->color, fire.color) << c.what;
        EXPECT_EQ(SpriteName(parts.elementIcon), "FireIcon") << c.what;
    }

    // A type without elements keeps the last element shown; one without a shape shows none.
    CardParts& parts = cards[1];
    C().elements.clear();
    C().shapeData = nullptr;
    // The card was last filled with A, so this call has to turn the lit shape cells off while it
    // leaves the element images alone.
    parts.card->SetItemData(&items[2], manager);
    EXPECT_EQ(parts.elementBackground->color, fire.color);
    EXPECT_EQ(SpriteName(parts.elementIcon), "FireIcon");
    EXPECT_EQ(parts.Lit(), std::vector<int>{});
    // No item: the card stays as it was.
    parts.card->SetItemData(nullptr, manager);
    EXPECT_EQ(parts.card->BagItemData(), &items[2]);
    EXPECT_EQ(Problems(), Strings{});
}

TEST_F(CardWidgetsTest, TheBadgeFollowsTheManagerFromASecondAfterFillingOn) {
    Boot();
    SaveWallet(10.0f, 7.0f);
    LoadCards();
    BagItemCardView& withBadge = *cards[1].card;
    BagItemCardView& noManager = *cards[2].card;
    BagItemCardView& noBadge = *cards[3].card;
    withBadge.showUpgradeNotification = true;
    noManager.showUpgradeNotification = true;
    // 7 + 3 = 10 shards and 10 coins cover A's price of 10 shards and 3 coins.
    wallet->GainResource(&res.shard, 3.0f);  // A can be upgraded now
    // Hidden at start, though the templates have them on.
    for (const CardParts& parts : cards) EXPECT_FALSE(parts.badge->active());

    BagItemCardView& filledInactive = *cards[0].card;
    filledInactive.showUpgradeNotification = true;
    withBadge.SetItemData(&items[0], manager);
    withBadge.SetItemData(&items[0], manager);  // filled again: still one subscription
    // Two controls: this card has the option but no manager, the next one a manager but not the
    // option. Neither may show a badge.
    noManager.SetItemData(&items[0], nullptr);
    noBadge.SetItemData(&items[0], manager);
    filledInactive.sceneObject().SetActive(false);
    filledInactive.SetItemData(&items[0], manager);
    filledInactive.sceneObject().SetActive(true);
    // The check is due a second after filling: nothing shows at 0.9375 s, and the badge is there
    // one frame later.
    Run(0.9375f);
    EXPECT_FALSE(cards[1].badge->active());
    Run(widget_test::kStep);
    EXPECT_TRUE(cards[1].badge->active());
    EXPECT_FALSE(cards[2].badge->active());
    EXPECT_FALSE(cards[3].badge->active());
    // Filled while inactive, it skipped the check: its badge waits for the manager's news.
    EXPECT_FALSE(cards[0].badge->active());
    // The raise reaches the card that was filled while inactive, so its subscription was made even
    // though its delayed check was not.
    manager->CheckUpgradeable();
    EXPECT_TRUE(cards[0].badge->active());

    // From then on every raise for its type, none for another.
    manager->OnItemUpgradeable.Raise(&B(), false);
    // The false raised for B would have hidden A's badge if the card did not compare the type.
    EXPECT_TRUE(cards[1].badge->active());
    // Leaves 5 of the 10 shards needed. The badge goes during this call, without a frame in
    // between.
    wallet->ReduceResourceBy(&res.shard, 5.0f);
    EXPECT_FALSE(cards[1].badge->active());
    EXPECT_FALSE(cards[2].badge->active());
    EXPECT_EQ(Problems(), Strings{});
}

// The battle's cooldown strip reaches the card through its own interface: the card shows the
// item with no collection behind it (no badge, no shards) and lends its filler as the gauge.
TEST_F(CardWidgetsTest, TheCooldownStripFillsTheCardWithNoCollectionAndGaugesItsFiller) {
    Boot();
    SaveWallet(10.0f, 7.0f);
    LoadCards();
    wallet->GainResource(&res.shard, 3.0f);  // A could be upgraded
    CardParts& parts = cards[1];
    // Both options are on, so a badge or a shard text would appear if the strip passed a manager
    // along.
    parts.card->showUpgradeNotification = true;
    parts.card->showShards = true;
    engine::Image& filler = MakeImage(parts.card->sceneObject(), "Filler", {100, 120});
    // The filler is set on the card, not on the cooldown component, which has to take it from the
    // card on the same object.
    parts.card->filler = filler;
    parts.card->sceneObject().AddComponent<BagItemCooldownCard>();

    IItemCooldownCard* strip = parts.card->GetComponent<IItemCooldownCard>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->CooldownFiller(), &filler);
    strip->SetCooldownItem(&items[0]);
    EXPECT_EQ(parts.card->BagItemData(), &items[0]);
    EXPECT_EQ(SpriteName(parts.icon), "AShop");
    EXPECT_EQ(parts.shardText->text, "");
    // Two seconds go past the moment at which a card with a manager makes its first check. The
    // raise that follows rules out a subscription as well.
    Run(2.0f);
    EXPECT_FALSE(parts.badge->active());
    manager->CheckUpgradeable();
    EXPECT_FALSE(parts.badge->active());
    EXPECT_EQ(Problems(), Strings{});
}

TEST_F(CardWidgetsTest, ATapSelectsTheItemOnlyWhileTheCardIsClickable) {
    Boot();
    LoadCards();
    std::vector<std::pair<const BagItemData*, bool>> selected;
    // Records the item and the open-details flag of a selection. Declared after the list it fills,
    // the connection ends before the list is destroyed.
    engine::ScopedConnection watch = cards[0].card->OnSelected.Connect(
        [&](const BagItemData* item, bool open) { selected.emplace_back(item, open); });
    cards[0].card->SetItemData(&items[1], manager);
    engine::Button& button = *cards[0].feedback->Button();
    EXPECT_TRUE(button.Click());
    // The flag changes what a selection reports, not whether it happens.
    cards[0].card->SetOpenDetailsOnClick(false);
    EXPECT_TRUE(button.Click());
    cards[0].slot->SetEmpty();
    EXPECT_TRUE(button.Click());  // the locked feedback, no selection
    // Three taps give two selections: the first with true, the second with false, and none from
    // the emptied slot.
    EXPECT_EQ(selected, (std::vector<std::pair<const BagItemData*, bool>>{{&items[1], true},
                                                                          {&items[1], false}}));
}

TEST_F(CardWidgetsTest, ASlotIsEmptyFilledOrUnlockedLaterAndOnlyAFilledOneKeepsItsBadge) {
    Boot();
    LoadCards();
    CardParts& parts = cards[0];
    parts.card->showUpgradeNotification = true;
    parts.card->SetItemData(&items[0], manager);
    struct SlotCase {
        std::string what;
        // Plain function pointers are enough, since the lambdas below capture nothing.
        void (*apply)(ItemCardSlot&);
        // Element and level areas, unlock-later panel, empty panel, clickable.
        std::array<bool, 4> expected;
    };
    // The fourth value serves both as the clickable state and as the badge, because the badge may
    // stay only while the slot can be tapped.
    const std::vector<SlotCase> cases = {
        {"empty", [](ItemCardSlot& s) { s.SetEmpty(); }, {false, false, true, false}},
        {"normal", [](ItemCardSlot& s) { s.SetNormal(); }, {true, false, false, true}},
        {"unlock later",
         [](ItemCardSlot& s) { s.SetUnlockLater(12); },
         {false, true, false, false}},
    };
    for (const SlotCase& c : cases) {
        // Goes back to a filled slot with its badge on, so that a state is judged by its own
        // effect and not by what the previous case left.
        parts.slot->SetNormal();
        parts.card->SetUpgradeable(true);
        c.apply(*parts.slot);
        EXPECT_EQ(parts.elementPanel->active(), c.expected[0]) << c.what;
        EXPECT_EQ(parts.levelPanel->active(), c.expected[0]) << c.what;
        EXPECT_EQ(parts.unlockLater->active(), c.expected[1]) << c.what;
        EXPECT_EQ(parts.empty->active(), c.expected[2]) << c.what;
        EXPECT_EQ(parts.feedback->IsClickable(), c.expected[3]) << c.what;
        // An emptied or locked slot drops its last item's badge, and the manager's news does
        // not bring it back while it cannot be tapped.
        EXPECT_EQ(parts.badge->active(), c.expected[3]) << c.what;
        // A true raise for the card's own type: the normal state keeps its badge, and the other
        // two must ignore it.
        manager->OnItemUpgradeable.Raise(&A(), true);
        EXPECT_EQ(parts.badge->active(), c.expected[3]) << c.what;
    }
    // The text can be read after the loop because the unlock-later state was the last one applied.
    EXPECT_EQ(parts.unlockLaterText->text, "UNLOCKS AT Lv.12");
}

TEST_F(CardWidgetsTest, TheShapePreviewLightsTheSetCellsByRowAndColumn) {
    Boot();
    // Two columns in a grid three wide: a set cell lights number row * 3 + column, so the rows
    // start at 0, 3 and 6, and the last one adds 7. Counting by the shape's own width would give
    // 0, 2, 4 and 5.
    ShapeData lShape;
    lShape.columns = 2;
    lShape.rows = 3;
    lShape.CreateNewBoard();
    lShape.board[0].column = {true, false};
    lShape.board[1].column = {true, false};
    lShape.board[2].column = {true, true};
    ShapeData tooLarge;
    tooLarge.name = "Long";
    // One row of four cells, filled in directly. Cell 1 fits. Cell 3 lies outside the width and
    // must be dropped, not carried over to number 3, which is the first cell of the second row.
    tooLarge.board.resize(1);
    tooLarge.board[0].column = {false, true, false, true};
    LoadCards();
    ItemShapeView& view = *cards[0].shape;
    EXPECT_EQ(cards[0].Lit(), std::vector<int>{});  // all off at wake
    view.Show(&shape);
    EXPECT_EQ(cards[0].Lit(), (std::vector<int>{0, 2}));
    // Shown with no clearing in between, so cell 2 of the earlier shape has to go out.
    view.Show(&lShape);
    EXPECT_EQ(cards[0].Lit(), (std::vector<int>{0, 3, 6, 7}));
    view.Show(nullptr);
    EXPECT_EQ(cards[0].Lit(), std::vector<int>{});
    view.Show(&tooLarge);
    EXPECT_EQ(cards[0].Lit(), std::vector<int>{1});
    EXPECT_EQ(Problems(), (Strings{"ItemShapeView on 'Shape': shape Long is larger than 3 x 3; "
                                   "its outer cells are not shown."}));
}

TEST(ElementPanelCardViewTest, LightenColorMovesEveryChannelTowardOneByTheClampedAmount) {
    struct Case {
        engine::Color color;
        float amount;
        engine::Color expected;
    };
    // A channel c becomes c + (1 - c) * amount: 0.5 with 0.3 gives 0.5 + 0.15 = 0.65, and alpha is
    // treated like the colours. An amount of 2 counts as 1 and gives opaque white; -1 counts as 0
    // and changes nothing.
    const std::vector<Case> cases = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, 0.3f, {1.0f, 0.3f, 0.3f, 1.0f}},
        {{0.0f, 0.5f, 1.0f, 0.5f}, 0.3f, {0.3f, 0.65f, 1.0f, 0.65f}},
        {{0.2f, 0.4f, 0.6f, 0.0f}, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {{0.2f, 0.4f, 0.6f, 0.0f}, -1.0f, {0.2f, 0.4f, 0.6f, 0.0f}},
    };
    for (const Case& c : cases) {
        const engine::Color got = ElementPanelCardView::LightenColor(c.color, c.amount);
        // Compared by channel with a small tolerance, as values such as 0.3 and 0.65 have no exact
        // binary form.
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.amount;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.amount;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.amount;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.amount;
    }
}

TEST_F(CardWidgetsTest, AnElementChipShowsTheElementLightened) {
    Boot();
    engine::Image* icon = nullptr;
    engine::Image* background = nullptr;
    engine::TextLabel* label = nullptr;
    ElementPanelCardView* chip = nullptr;
    LoadCollection(true, {}, [&](engine::SceneObject& canvas) {
        engine::SceneObject& object = MakeRect(canvas, "Chip", {60, 20}).sceneObject();
        chip = &object.AddComponent<ElementPanelCardView>();
        // The chained assignment keeps a raw pointer for the checks below and wires the chip's
        // field in the same step.
        chip->elementIcon = icon = &MakeImage(object, "Icon", {20, 20});
        chip->elementBg = background = &MakeImage(object, "Background", {60, 20});
        chip->elementName = label = &MakeLabel(object, "Name");
    });
    chip->InitElementCard(&fire);
    EXPECT_EQ(SpriteName(icon), "FireIcon");
    // Fire is {1, 0.5, 0}. Lightened by 0.3, its green becomes 0.5 + 0.5 * 0.3 = 0.65 and its blue
    // 0.3. Red is already 1 and could not show a difference.
    EXPECT_FLOAT_EQ(background->color.g, 0.65f);
    EXPECT_FLOAT_EQ(background->color.b, 0.3f);
    EXPECT_EQ(label->text, "Fire");
}

}  // namespace
