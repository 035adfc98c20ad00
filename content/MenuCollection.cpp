/*
 * Builds the collection page as a tree of objects with components, and wires each view to the
 * pictures, labels and buttons it drives. Cards come from templates kept in the content's assets:
 * BuildCard shapes a card from a CardLook, PlaceTemplate spawns one hidden card into a grid, and
 * the list view receives that card to copy. The larger builders each make one screen and return
 * its view, and BuildMenuCollection runs them and gathers the results. The order matters in one
 * place: the evolution popup borrows the detail screen's preview picture, so the detail must be
 * built first.
 */
#include "content/MenuCollection.hpp"

#include <string>

#include "content/GameContent.hpp"
#include "content/SceneTemplates.hpp"
#include "content/UiParts.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ResourceFillerButton.hpp"
#include "framework/stats/StatPanel.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/UIView.hpp"
#include "meta/cards/BagItemCardView.hpp"
#include "meta/cards/ElementPanelCardView.hpp"
#include "meta/cards/ItemCardSlot.hpp"
#include "meta/cards/ItemShapeView.hpp"
#include "meta/collection/ActiveItemsListView.hpp"
#include "meta/collection/AllItemsListView.hpp"
#include "meta/collection/AllItemsSelection.hpp"
#include "meta/collection/BagItemFullView.hpp"
#include "meta/collection/EditActiveItemsView.hpp"
#include "meta/collection/EvolutionPopupUI.hpp"
#include "meta/collection/FeatureUnlockItem.hpp"
#include "meta/collection/ItemCardActiveSelection.hpp"
#include "meta/progress/ItemsCollectionView.hpp"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Shared by the card root, its full-size overlays and the grid cells in PlaceTemplate, so a new
// size changes them together. The fixed offsets inside BuildCard do not follow it.
constexpr Vector2 kCardSize{180.0f, 220.0f};

// A tappable root: its image catches the tap, the feedback decorates it.
ButtonFeedback& MakeTappable(SceneObject& root, Vector2 size) {
    // The size goes on the root's own rect, since a spawned card has no ui_parts helper to size
    // it.
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    auto& image = root.AddComponent<engine::Image>();
    auto& button = root.AddComponent<engine::Button>();
    // The button is tied to the image on the same object, so the whole card area answers the tap,
    // not just the icon.
    button.targetGraphic = image;
    auto& feedback = root.AddComponent<ButtonFeedback>();
    feedback.button = button;
    // The template is held by address, so it has to outlive every card built from it; a
    // namespace-level template does.
    feedback.nonInteractableTextPrefab = &scene_templates::kTextPopup;
    return feedback;
}

// Builds a 3 by 3 block of cell pictures centred on `at` and gives them to the view row by row.
ItemShapeView& MakeShapeView(SceneObject& parent, Vector2 at, float cell) {
    SceneObject& object = ui_parts::Group(parent, "Shape", at, {3.0f * cell, 3.0f * cell});
    auto& view = object.AddComponent<ItemShapeView>();
    // The order of shapeImages is 3 * row + column, starting at the top left, since y grows
    // upward. With a cell of 12, index 0 sits at (-12, 12), index 4 at (0, 0) and index 7, row 2
    // column 1, at (0, -12). Changing the loop order would change which picture an index means.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            view.shapeImages.emplace_back(ui_parts::Picture(
                object, "Cell" + std::to_string(3 * r + c),
                {(static_cast<float>(c) - 1.0f) * cell, (1.0f - static_cast<float>(r)) * cell},
                {cell, cell}));
    return view;
}

// Which extras a card template gets. The defaults give the plain unlocked card; `slot` and
// `toggle` each add a component on the card's root, while `locked` turns off the shard and upgrade
// displays and adds a count label.
struct CardLook {
    bool slot = false;
    bool toggle = false;
    bool locked = false;
    bool openDetails = true;
};

// The card every list copies: icon, shape, element, level, shards and badge; deck cards add
// their slot states, the deck edit grid its toggle.
void BuildCard(SceneObject& root, const CardLook& look, const CpCalculator* calculator) {
    // One feedback component serves the whole card. The card view, the slot and the toggle below
    // all hold this same object, so a single tap reaches whichever of them listen to it.
    ButtonFeedback& feedback = MakeTappable(root, kCardSize);
    auto& card = root.AddComponent<BagItemCardView>();
    card.buttonFeedback = feedback;
    // Off for the deck edit card, where a tap is meant for the toggle and should not open the
    // detail screen as well.
    card.openDetailsOnClick = look.openDetails;
    card.itemRarityBackground = ui_parts::Picture(root, "Rarity", {}, kCardSize);
    card.icon = ui_parts::Picture(root, "Icon", {0.0f, 20.0f}, {120.0f, 120.0f});
    card.filler = ui_parts::Picture(root, "Filler", {}, kCardSize);
    card.shapeView = MakeShapeView(root, {60.0f, 70.0f}, 12.0f);
    SceneObject& element = ui_parts::Group(root, "Element", {-65.0f, 85.0f}, {40.0f, 40.0f});
    card.elementPanel = element;
    card.elementBackground = ui_parts::Picture(element, "Background", {}, {40.0f, 40.0f});
    card.elementIcon = ui_parts::Picture(element, "Icon", {}, {30.0f, 30.0f});
    SceneObject& level = ui_parts::Group(root, "Level", {-65.0f, -85.0f}, {40.0f, 40.0f});
    card.levelPanel = level;
    card.levelText = ui_parts::Label(level, "Text");
    // Locked cards switch these displays off by flag only. The badge, shard bar and shard label
    // are still created below, so the view's references are filled in for every look.
    card.showShards = !look.locked;
    card.showUpgradeNotification = !look.locked;
    card.upgradeNotification =
        ui_parts::Picture(root, "Badge", {75.0f, 95.0f}, {24.0f, 24.0f}).sceneObject();
    card.shardFillImage = ui_parts::Picture(root, "ShardFill", {0.0f, -95.0f}, {160.0f, 16.0f});
    card.shardFillText = ui_parts::Label(root, "Shards", {0.0f, -95.0f});
    // The slot component shares the root with the card view and brings two card-sized panels, one
    // for a slot that unlocks later and one for an empty slot. Both are left active here.
    if (look.slot) {
        auto& slot = root.AddComponent<ItemCardSlot>();
        slot.buttonFeedback = feedback;
        SceneObject& later = ui_parts::Group(root, "UnlockLater", {}, kCardSize);
        ui_parts::Label(later, "Text");
        slot.unlockLaterPanel = later;
        slot.emptyPanel = ui_parts::Group(root, "Empty", {}, kCardSize);
    }
    if (look.toggle) {
        auto& toggle = root.AddComponent<ItemCardActiveSelection>();
        toggle.bagItemCardView = card;
        toggle.buttonFeedback = feedback;
        SceneObject& selected = ui_parts::Group(root, "Selected", {}, kCardSize);
        // The selection frame starts hidden, so a fresh copy of the card does not look chosen
        // before its toggle has set a state.
        selected.SetActive(false);
        toggle.selectionPanel = selected;
        toggle.combatPowerText = ui_parts::Label(root, "Power", {0.0f, -60.0f});
        // May be null, as MenuCollectionParts leaves the calculator unset by default; it is passed
        // on here without being used.
        toggle.cpCalculator = calculator;
    }
    // A locked card's count of what it still needs.
    if (look.locked) ui_parts::Label(root, "Count", {0.0f, -60.0f});
    // Copies are switched on by their lists; the template itself waits hidden.
    root.SetActive(false);
}

// A list of cards laid out in rows, with its card template inside.
BagItemCardView& PlaceTemplate(SceneObject& parent, const std::string& name, Vector2 at,
                               Vector2 size, int columns, const engine::ObjectTemplate& card) {
    // Makes the grid object, then spawns the template as its child, so copies placed beside it
    // fall under the same layout. Five columns of 180 with four gaps of 10 take 940, which fits
    // the 1000 wide lists.
    SceneObject& list = ui_parts::Group(parent, name, at, size);
    auto& layout = list.AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = kCardSize;
    layout.spacing = {10.0f, 10.0f};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = columns;
    // The component is dereferenced without a check, so any template passed in must put a
    // BagItemCardView on its root, as BuildCard does. The spawned card is already inactive when it
    // is returned.
    return *engine::Spawn(card, &list.transform())->GetComponent<BagItemCardView>();
}

// Builds one catalogue grid with four sections: unlocked and locked units, then unlocked and
// locked towers. Both the collection page and the deck edit screen use it, differing in the
// unlocked card and in the order they pass.
AllItemsListView& BuildGrid(SceneObject& parent, const std::string& name, GameContent& content,
                            const MenuCollectionParts& parts,
                            const engine::ObjectTemplate& unlocked,
                            const engine::ObjectTemplate& locked, const ItemDatabase* order) {
    SceneObject& root = ui_parts::Group(parent, name, {0.0f, -300.0f}, {1000.0f, 1200.0f});
    auto& grid = root.AddComponent<AllItemsListView>();
    // The section boxes are centred on their offsets and do not overlap: this one spans y 200 to
    // 600 inside the root, the locked units 0 to 200, the unlocked towers -250 to -50 and the
    // locked towers -500 to -300.
    grid.unlockedItemCardTemplate =
        PlaceTemplate(root, "UnlockedUnits", {0.0f, 400.0f}, {1000.0f, 400.0f}, 5, unlocked);
    grid.lockedItemCardTemplate =
        PlaceTemplate(root, "LockedUnits", {0.0f, 100.0f}, {1000.0f, 200.0f}, 5, locked);
    grid.unlockedTowerCardTemplate =
        PlaceTemplate(root, "UnlockedTowers", {0.0f, -150.0f}, {1000.0f, 200.0f}, 5, unlocked);
    grid.lockedTowerCardTemplate =
        PlaceTemplate(root, "LockedTowers", {0.0f, -400.0f}, {1000.0f, 200.0f}, 5, locked);
    // The list reads only the order of the catalogue; the deck stays the catalogue's own.
    grid.itemDatabase = order ? order : content.itemDatabase;
    // Both element lists are copied from the parts, so the grid does not depend on `parts` staying
    // alive; the elements they point to must.
    grid.allowedElements = parts.unitElements;
    grid.allowedTowerElements = parts.towerElements;
    return grid;
}

// One line of the detail screen's stat list. Its 600 by 60 size matches the cell size of the grid
// that BuildDetail sets up for it, so change the two together.
const engine::ObjectTemplate kStatRow{
    "Stat Row", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({600.0f, 60.0f});
        auto& row = root.AddComponent<StatPanel>();
        row.icon = ui_parts::Picture(root, "Icon", {-260.0f, 0.0f}, {50.0f, 50.0f});
        row.labelText = ui_parts::Label(root, "Label", {-100.0f, 0.0f});
        row.valueText = ui_parts::Label(root, "Value", {120.0f, 0.0f});
        row.valueAddedText = ui_parts::Label(root, "Added", {250.0f, 0.0f});
    }};

// One resource line of a price, with its fill bar and amount. BuildDetail lays these out in a row,
// 250 wide with 20 between them, so two take 520 of the 600 available.
const engine::ObjectTemplate kCostLine{
    "Cost Line", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({250.0f, 80.0f});
        auto& line = root.AddComponent<ResourceFillerButton>();
        line.fillImage = ui_parts::Picture(root, "Fill", {}, {250.0f, 20.0f});
        line.resourceAmountText = ui_parts::Label(root, "Amount");
    }};

// A coloured tag naming one element, used in the detail screen's row of elements.
const engine::ObjectTemplate kElementChip{
    "Element Chip", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({200.0f, 60.0f});
        auto& chip = root.AddComponent<ElementPanelCardView>();
        chip.elementBg = ui_parts::Picture(root, "Background", {}, {200.0f, 60.0f});
        chip.elementIcon = ui_parts::Picture(root, "Icon", {-70.0f, 0.0f}, {40.0f, 40.0f});
        chip.elementName = ui_parts::Label(root, "Name", {30.0f, 0.0f});
    }};

// A button with the same feedback that cards have, but on top of a ready-made ui_parts button. The
// feedback goes on the button's own object, not on the parent.
ButtonFeedback& FeedbackButton(SceneObject& parent, const char* name, Vector2 at) {
    engine::Button& button = ui_parts::Button(parent, name, at, {300.0f, 120.0f});
    auto& feedback = button.sceneObject().AddComponent<ButtonFeedback>();
    feedback.button = button;
    feedback.nonInteractableTextPrefab = &scene_templates::kTextPopup;
    return feedback;
}

// Builds the full view of one item. The fixed parts are made here; stat rows, element chips and
// cost lines are left as a parent transform plus a template for the view to fill from.
BagItemFullView& BuildDetail(SceneObject& parent, GameContent& content) {
    UIView& panel = ui_parts::Panel(parent, "ItemDetail", true, true);
    SceneObject& root = panel.sceneObject();
    auto& detail = root.AddComponent<BagItemFullView>();
    detail.view = panel;
    detail.backgroundImage = ui_parts::Picture(root, "Background", {}, {1080.0f, 1920.0f});
    engine::Image& preview = ui_parts::Picture(root, "Preview", {0.0f, 550.0f}, {400.0f, 400.0f});
    // Its own material, so the fade after an upgrade touches no other picture.
    engine::Material* material = content.assets.Find<engine::Material>("Item Preview");
    // The material is looked up by name before it is added, so building the scene again reuses the
    // first one and does not add a second entry under the same name.
    preview.material = material ? material : &content.assets.Add<engine::Material>("Item Preview");
    detail.itemPreview = preview;
    detail.itemNameText = ui_parts::Label(root, "Name", {0.0f, 800.0f});
    detail.itemLevelText = ui_parts::Label(root, "Level", {0.0f, 320.0f});
    detail.combatPowerText = ui_parts::Label(root, "Power", {300.0f, 320.0f});
    // A single column of 60 high rows in a 300 high box, which leaves room for five stats.
    SceneObject& stats = ui_parts::Group(root, "Stats", {0.0f, 0.0f}, {600.0f, 300.0f});
    auto& rows = stats.AddComponent<engine::GridLayoutGroup>();
    rows.cellSize = {600.0f, 60.0f};
    rows.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    rows.constraintCount = 1;
    detail.statsHolder = stats.transform();
    detail.statPanelPrefab = &kStatRow;
    // The same 3 by 3 block as on the cards, with cells of 30 instead of 12, so 90 on a side.
    detail.shapeView = MakeShapeView(root, {350.0f, 550.0f}, 30.0f);
    SceneObject& chips = ui_parts::Group(root, "Elements", {0.0f, -250.0f}, {600.0f, 60.0f});
    chips.AddComponent<engine::HorizontalLayoutGroup>().spacing = 10.0f;
    detail.elementPanelCardParentTransorm = chips.transform();
    detail.elementPanelCardViewPrefab = &kElementChip;
    SceneObject& costs = ui_parts::Group(root, "Costs", {0.0f, -400.0f}, {600.0f, 80.0f});
    costs.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20.0f;
    detail.resourcesParent = costs.transform();
    detail.resourceButtonPrefab = &kCostLine;
    // The upgrade and unlock buttons stand on the same spot, so they cover each other if both are
    // active at once.
    detail.upgradeButton = FeedbackButton(root, collection_names::UpgradeButton, {0.0f, -600.0f});
    detail.unlockButton = FeedbackButton(root, collection_names::UnlockButton, {0.0f, -600.0f});
    engine::Button& close = ui_parts::Button(root, collection_names::DetailClose, {0.0f, -800.0f});
    // One close button goes to both the panel and the detail view, so each can react to the same
    // tap.
    panel.hideButton = close;
    detail.hideButton = close;
    return detail;
}

// Builds the deck edit screen and returns its view. Its grid and toggles are handed back through
// `made`, which the caller must keep alive during the call.
EditActiveItemsView& BuildDeckEdit(SceneObject& parent, GameContent& content,
                                   const MenuCollectionParts& parts, MenuCollection& made,
                                   const engine::ObjectTemplate& toggleCard,
                                   const engine::ObjectTemplate& locked) {
    UIView& panel = ui_parts::Panel(parent, "DeckEdit", true, true);
    SceneObject& root = panel.sceneObject();
    AllItemsListView& grid = BuildGrid(root, collection_names::DeckEditGrid, content, parts,
                                       toggleCard, locked, parts.deckEditOrder);
    // Decided: toggles only here, so every deck change is saved.
    auto& toggles = grid.sceneObject().AddComponent<AllItemsSelection>();
    // The toggles work on the catalogue itself even when the grid was given another order to list,
    // so the order passed for display does not decide whose deck is edited.
    toggles.itemDatabase = content.itemDatabase;
    toggles.allItemsListView = grid;
    auto& edit = root.AddComponent<EditActiveItemsView>();
    edit.view = panel;
    edit.activeItemsListView = grid;
    edit.playerCpText = ui_parts::Label(root, "Power", {0.0f, 800.0f});
    SceneObject& rise = ui_parts::Group(root, "PowerRise", {0.0f, 700.0f}, {400.0f, 80.0f});
    // The canvas group sits on the small power-rise object and not on the panel, so fading the
    // message leaves the rest of the screen as it is.
    edit.battleCanvasGroup = rise.AddComponent<engine::CanvasGroup>();
    edit.battleText = ui_parts::Label(rise, "Text");
    panel.hideButton = ui_parts::Button(root, collection_names::DeckEditClose, {0.0f, -850.0f});
    made.deckEditGrid = &grid;
    made.deckToggles = &toggles;
    return edit;
}

EvolutionPopupUI& BuildEvolution(SceneObject& parent, BagItemFullView& detail) {
    UIView& panel = ui_parts::Panel(parent, "UnitEvolved", true, true);
    SceneObject& root = panel.sceneObject();
    auto& popup = root.AddComponent<EvolutionPopupUI>();
    popup.view = panel;
    // Looked up, not added: this relies on ui_parts::Panel having put a canvas group on the
    // panel's root.
    popup.canvasGroup = root.GetComponent<engine::CanvasGroup>();
    // Takes the detail screen's preview picture by dereferencing it, so `detail` must come from
    // BuildDetail, which sets it.
    popup.targetFromItemView = *detail.itemPreview;
    popup.popupIcon = ui_parts::Picture(root, "Icon", {0.0f, 100.0f}, {400.0f, 400.0f});
    popup.popupText = ui_parts::Label(root, "Title", {0.0f, -250.0f});
    return popup;
}

}  // namespace

MenuCollection BuildMenuCollection(UIView& page, GameContent& content,
                                   const MenuCollectionParts& parts) {
    const CpCalculator* calculator = parts.cpCalculator;
    // Made once for the run, whatever the number of times the scene is built.
    const auto cardTemplate = [&](const char* name, CardLook look) -> engine::ObjectTemplate& {
        // The name is the key, so each name must keep one look. On a later build the first
        // template comes back unchanged, still with the look and calculator it was made with.
        if (auto* made = content.assets.Find<engine::ObjectTemplate>(name)) return *made;
        auto& made = content.assets.Add<engine::ObjectTemplate>(name);
        // The look and the calculator pointer are captured by value because this runs whenever a
        // card is spawned, long after the lambda's arguments are gone. The calculator itself must
        // live as long as the template is used.
        made.build = [look, calculator](SceneObject& root) { BuildCard(root, look, calculator); };
        return made;
    };
    const engine::ObjectTemplate& unlockedCard = cardTemplate("Collection Card", {});
    const engine::ObjectTemplate& lockedCard =
        cardTemplate("Collection Locked Card", {.locked = true});
    const engine::ObjectTemplate& slotCard = cardTemplate("Deck Slot Card", {.slot = true});
    // The toggle replaces the detail screen as the answer to a tap, so the two flags change
    // together.
    const engine::ObjectTemplate& toggleCard =
        cardTemplate("Deck Edit Card", {.toggle = true, .openDetails = false});

    MenuCollection made;
    SceneObject& root = page.sceneObject();
    SceneObject& stripRoot = ui_parts::Group(root, "DeckStrip", {0.0f, 650.0f}, {1000.0f, 460.0f});
    auto& strip = stripRoot.AddComponent<ActiveItemsListView>();
    // The strip's 460 height holds two rows of five slots: 2 * 220 + 10 = 450.
    strip.activeItemCardTemplate =
        PlaceTemplate(stripRoot, "Slots", {0.0f, 0.0f}, {1000.0f, 460.0f}, 5, slotCard);
    strip.itemDatabase = content.itemDatabase;
    strip.editButton = ui_parts::Button(root, collection_names::DeckEditButton, {400.0f, 900.0f},
                                        {200.0f, 100.0f});
    made.strip = &strip;
    auto& power = root.CreateChild("CollectionPower").AddComponent<ItemsCollectionView>();
    power.playerCpText = ui_parts::Label(power.sceneObject(), "Power", {-300.0f, 900.0f});
    made.power = &power;
    made.grid = &BuildGrid(root, collection_names::CollectionGrid, content, parts, unlockedCard,
                           lockedCard, parts.collectionOrder);
    made.detail = &BuildDetail(root, content);
    // BuildDeckEdit also fills deckEditGrid and deckToggles in `made`, which is why the result is
    // passed in as well as assigned to.
    made.deckEdit = &BuildDeckEdit(root, content, parts, made, toggleCard, lockedCard);
    // Must follow BuildDetail, since it reads made.detail.
    made.evolution = &BuildEvolution(root, *made.detail);
    auto& announcer = root.CreateChild("ItemAnnouncer").AddComponent<FeatureUnlockItem>();
    // Copied into the announcer, so the list in `parts` may go away after this call.
    announcer.avoidShowingElements = parts.unannouncedElements;
    made.announcer = &announcer;
    return made;
}
