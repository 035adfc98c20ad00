/*
 * Builds the stage for tests of the collection screens: five item types with their items, stats
 * and shape, and a card template from which the grid and the deck strip get their cards. The
 * constructor links the data with plain pointers into the fixture's own members, so the fixture
 * has to outlive whatever reads them. A test builds a grid or a strip under a canvas, then finds
 * cards by item name, reads their labels and taps them through the static helpers. The database is
 * shared by the grid, the strip, the deck selection and the power calculator, so a change to it
 * concerns them all.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/ShapeData.hpp"
#include "combat/ClosestAttackerTarget.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/views/UIView.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/cards/ItemCardSlot.hpp"
#include "meta/cards/ItemShapeView.hpp"
#include "meta/collection/ActiveItemsListView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/AllItemsSelection.hpp"
#include "meta/collection/ItemCardActiveSelection.hpp"
#include "meta/progress/CpCalculator.hpp"
#include "tests/framework/ViewTestSupport.hpp"
#include "tests/meta/CollectionTestSupport.hpp"

namespace screens_test {

using Strings = std::vector<std::string>;
using widget_test::MakeImage;
using widget_test::MakeLabel;
using widget_test::MakeRect;

// The collection's A, B and C carry fire (unit cards), D and E stone (tower cards), and C both.
// Every type has a 1 x 1 shape and two stats (1 and 10·(n+1)), so A's power is 500, B's 1000.
class ScreensFixture : public collection_test::CollectionFixture {
protected:
    // Works in two passes: the first completes the two tower types and puts their items in the
    // database, the second gives all five types their shape, stats and target. The second reaches
    // the towers through Type, so it needs no tower code of its own.
    ScreensFixture() {
        stone.name = "Stone";
        shape.columns = 1;
        shape.rows = 1;
        shape.CreateNewBoard();
        shape.board[0].column = {true};
        const std::array<const char*, 2> names{"D", "E"};
        for (std::size_t i = 0; i < towers.size(); ++i) {
            BagItemTypeData& type = towers[i];
            type.name = names[i];
            type.elements = {&stone};
            type.upgradeResource = &res.coin;
            type.shardResource = &res.shard;
            type.upgradeCostData = &upgradeCost;
            type.shardCostData = &shardCost;
            type.upgradeableStatsIndices.clear();
            towerItems[i].name = std::string(names[i]) + "1";
            towerItems[i].itemType = &type;
            towerItems[i].itemLevel = 1;
            // The database keeps the address of the array element. That is sound while towerItems
            // is a fixed array; a vector that grew would move the items and leave the pointers
            // dangling.
            database.allItems.push_back(&towerItems[i]);
        }
        C().elements = {&fire, &stone};
        for (std::size_t i = 0; i < 5; ++i) {
            BagItemTypeData& type = Type(i);
            type.shapeData = &shape;
            // Type i owns the neighbouring entries 2i and 2i + 1. For D, i is 3, so it takes
            // stats[6] with 1 and stats[7] with 10 · 4 = 40.
            Stat& first = stats[2 * i];
            Stat& second = stats[2 * i + 1];
            first.shortLabel = "Speed";
            first.currentValue = 1.0f;
            second.shortLabel = "Damage";
            second.currentValue = 10.0f * static_cast<float>(i + 1);
            type.stats = {&first, &second};
            type.targetType = &closest;
        }
        closest.targetText = "Closest";
        calculator.itemDatabase = &database;
        // The lambda holds this and binds the fixture's own calculator, so the bound instance and
        // the one wired into the card toggles are the same object.
        moreBindings = [this](engine::Context& c) {
            c.Bind<CpCalculator>().FromInstance(&calculator);
        };
        placeholder.name = "Placeholder";
        // One locked type serves both placeholder items. They are told apart by their item names,
        // which is what Names and CardOf compare.
        placeholder.isLocked = true;
        placeholderUnit.name = "PlaceholderUnit";
        placeholderUnit.itemType = &placeholder;
        placeholderTower.name = "PlaceholderTower";
        placeholderTower.itemType = &placeholder;
    }

    // The components go before the types they listen to.
    ~ScreensFixture() override { app.scenes().UnloadAll(); }

    // Indices run from 0 to 4: 0 to 2 are A to C in the base fixture, 3 is D and 4 is E. There is
    // no range check, so 5 would read past the end of towers. Item uses the same split, which
    // keeps Type(i) and Item(i) in step.
    BagItemTypeData& Type(std::size_t i) { return i < 3 ? types[i] : towers[i - 3]; }
    BagItemData& Item(std::size_t i) { return i < 3 ? items[i] : towerItems[i - 3]; }
    BagItemTypeData& D() { return towers[0]; }
    BagItemTypeData& E() { return towers[1]; }

    // A card with its level, shard counter, badge, deck slot states and deck toggle; the last
    // text of its hierarchy is "Count".
    engine::ObjectTemplate cardTemplate{
        "Card", [this](engine::SceneObject& root) {
            // The body runs when a card is spawned, not when the fixture is constructed. That is
            // why it may use calculator, a member declared further down.
            root.AddComponent<engine::RectTransform>().SetSizeDelta({100, 120});
            // The slot and the toggle below are wired to this one feedback object, so both hang on
            // the same button.
            ButtonFeedback& feedback = widget_test::MakeFeedbackButton(root);
            auto& card = root.AddComponent<BagItemCardView>();
            card.OnValidate();
            card.icon = MakeImage(root, "Icon", {80, 80});
            engine::SceneObject& levelPanel = MakeRect(root, "Level", {20, 20}).sceneObject();
            card.levelPanel = levelPanel;
            card.levelText = MakeLabel(levelPanel, "Text");
            card.showShards = true;
            card.shardFillText = MakeLabel(root, "Shards");
            card.shardFillImage = MakeImage(root, "ShardFill", {100, 10});
            card.showUpgradeNotification = true;
            card.upgradeNotification = MakeRect(root, "Badge", {10, 10}).sceneObject();
            auto& slot = root.AddComponent<ItemCardSlot>();
            slot.buttonFeedback = feedback;
            slot.unlockLaterPanel = MakeRect(root, "UnlockLater", {100, 120}).sceneObject();
            // The label goes inside the panel assigned just above, so the assignment has to come
            // first.
            MakeLabel(*slot.unlockLaterPanel, "UnlockText");
            slot.emptyPanel = MakeRect(root, "Empty", {100, 120}).sceneObject();
            auto& toggle = root.AddComponent<ItemCardActiveSelection>();
            toggle.bagItemCardView = card;
            toggle.buttonFeedback = feedback;
            toggle.selectionPanel = MakeRect(root, "Selected", {100, 120}).sceneObject();
            toggle.selectionPanel->SetActive(false);
            toggle.combatPowerText = MakeLabel(root, "Power");
            toggle.cpCalculator = &calculator;
            // Stays the last label made. A label added after it would become the last text of the
            // hierarchy in its place.
            MakeLabel(root, "Count");
        }};

    // Under a parent of its own, as the templates of a scene sit in their list.
    BagItemCardView& PlaceTemplate(engine::SceneObject& parent, const std::string& name) {
        // The name goes to the list, not to the card, so the templates of a grid are told apart by
        // their parents.
        engine::SceneObject& list = MakeRect(parent, name, {600, 600}).sceneObject();
        return *engine::Spawn(cardTemplate, &list.transform())->GetComponent<BagItemCardView>();
    }

    // A grid of the five items with a placeholder in each section; `toggles` adds the deck
    // selection over it.
    AllItemsListView& BuildGrid(engine::SceneObject& canvas, const std::string& name,
                                bool toggles) {
        engine::SceneObject& root = MakeRect(canvas, name, {600, 1200}).sceneObject();
        auto& grid = root.AddComponent<AllItemsListView>();
        grid.unlockedItemCardTemplate = PlaceTemplate(root, "UnlockedUnits");
        grid.lockedItemCardTemplate = PlaceTemplate(root, "LockedUnits");
        grid.unlockedTowerCardTemplate = PlaceTemplate(root, "UnlockedTowers");
        grid.lockedTowerCardTemplate = PlaceTemplate(root, "LockedTowers");
        grid.itemDatabase = &database;
        grid.dummyUnitDatas = {&placeholderUnit};
        grid.dummyTowerDatas = {&placeholderTower};
        grid.allowedElements = {&fire};
        grid.allowedTowerElements = {&stone};
        if (toggles) {
            // The pointer is set just for a grid built with toggles. Without them selection keeps
            // its earlier value, null in a fresh fixture, and a second grid with toggles replaces
            // the first one's.
            selection = &root.AddComponent<AllItemsSelection>();
            selection->itemDatabase = &database;
            selection->allItemsListView = grid;
        }
        return grid;
    }

    ActiveItemsListView& BuildStrip(engine::SceneObject& canvas) {
        engine::SceneObject& root = MakeRect(canvas, "Strip", {900, 120}).sceneObject();
        auto& strip = root.AddComponent<ActiveItemsListView>();
        strip.activeItemCardTemplate = PlaceTemplate(root, "Slots");
        strip.itemDatabase = &database;
        strip.editButton = viewtest::AddButton(root, "Edit");
        return strip;
    }

    // Item names of cards, "-" for a card without an item.
    static Strings Names(const std::vector<engine::Ref<BagItemCardView>>& cards) {
        Strings names;
        // An empty reference and a card without an item both give "-", so the result has one entry
        // per card in the order given and also shows gaps, as in {"A1", "-"}.
        for (const auto& card : cards)
            names.push_back(card && card->BagItemData() ? card->BagItemData()->name : "-");
        return names;
    }
    // The text of the first label named `name` under the card.
    static std::string Text(const BagItemCardView& card, const std::string& name) {
        std::vector<engine::TextLabel*> labels;
        card.sceneObject().GetComponentsInChildren<engine::TextLabel>(labels, true);
        for (engine::TextLabel* label : labels)
            if (label->sceneObject().name() == name) return label->text;
        // A missing label yields "?" rather than an empty string, so a failed comparison tells it
        // apart from a label with no text.
        return "?";
    }
    static BagItemCardView* CardOf(const std::vector<engine::Ref<BagItemCardView>>& cards,
                                   const std::string& item) {
        // Compares the item's name, not its type's: D's card is found as "D1". Cards without an
        // item are skipped, the first match wins, and the result is null if there is none, so
        // check it before passing it to Tap.
        for (const auto& card : cards)
            if (card && card->BagItemData() && card->BagItemData()->name == item) return card.Get();
        return nullptr;
    }
    static void Tap(BagItemCardView& card) { card.buttonFeedback->Button()->Click(); }

    ElementData stone;
    ShapeData shape;
    ClosestAttackerTarget closest;
    std::array<BagItemTypeData, 2> towers;
    std::array<BagItemData, 2> towerItems;
    std::array<Stat, 10> stats;
    // Not in the catalogue.
    BagItemTypeData placeholder;
    BagItemData placeholderUnit;
    BagItemData placeholderTower;
    CpCalculator calculator;
    // Not owned: the component belongs to the grid's root object and goes when the scenes are
    // unloaded.
    AllItemsSelection* selection = nullptr;
};

}  // namespace screens_test
