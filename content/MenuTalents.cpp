/*
 * Builds the talents page from nested templates: a row template holds a strip for the base talents
 * and a place for an advanced one, and both kinds of talent come from one shared builder.
 * AddTalentPage makes the scroll view and the tree, gives the tree the row template, then fills in
 * the talent data, the resources and finally the prices. Without the health stat it stops after
 * the wiring, and the tree stays without rows or prices.
 */
#include "content/MenuTalents.hpp"

#include <string>

#include "content/GameContent.hpp"
#include "content/ResourcesContent.hpp"
#include "content/UiParts.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/views/UIView.hpp"
#include "meta/talents/TalentAdvanced.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentButton.hpp"
#include "meta/talents/TalentButtonsRow.hpp"
#include "meta/talents/TalentRowHolder.hpp"
#include "meta/talents/TalentTree.hpp"

namespace menu_talents {

namespace {

constexpr float kTalentSide = 160.0f;
constexpr float kRowHeight = 220.0f;
constexpr float kRowWidth = 900.0f;

const engine::Sprite kFrame{"TalentFrame"};
const engine::Sprite kInactiveFrame{"TalentFrameInactive"};

// One talent: its framed button with icon, "number label +amount" text and dot, and the line
// toward the next talent with its lit overlay as second child.
template <class Talent>
void BuildTalent(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({kTalentSide, kTalentSide});
    auto& frame = root.AddComponent<engine::Image>();
    frame.sprite = &kFrame;
    auto& look = root.AddComponent<TalentButton>();
    look.talentFrame = frame;
    look.inactiveFrame = &kInactiveFrame;
    auto& button = root.AddComponent<engine::Button>();
    // The frame made above is also the button's target graphic and the look's frame, so one image
    // serves all three.
    button.targetGraphic = frame;
    look.clickTalentButton = button;
    look.talentIcon = ui_parts::Picture(root, "Icon", {0.0f, 20.0f}, {90.0f, 90.0f});
    look.descriptionText = ui_parts::Label(root, "Text", {0.0f, -55.0f});
    look.notification = ui_parts::Group(root, "Dot", {65.0f, 65.0f}, {30.0f, 30.0f});
    ui_parts::Picture(*look.notification, "Look", {}, {30.0f, 30.0f});
    engine::SceneObject& connector =
        ui_parts::Group(root, "Connector", {kTalentSide, 0.0f}, {140.0f, 12.0f});
    // The line moves behind the rows, into the laid-out column, where it must take no place.
    connector.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    ui_parts::Picture(connector, "Line", {}, {140.0f, 12.0f});
    // Must be created after the plain line, because the lit overlay is expected as the connector's
    // second child.
    ui_parts::Picture(connector, "Lit", {}, {140.0f, 12.0f});
    auto& talent = root.AddComponent<Talent>();
    talent.connectorTransform = connector.GetComponent<engine::RectTransform>();
    talent.talentButton = look;
}

// Both templates run the same builder and differ just in the talent component added at its end, so
// a change to the look reaches base and advanced talents alike.
const engine::ObjectTemplate kBaseTalent{"TalentBase", BuildTalent<TalentBase>};
const engine::ObjectTemplate kAdvancedTalent{"TalentAdvanced", BuildTalent<TalentAdvanced>};

// A row: its number, the three base talents side by side, and the advanced piece at the right.
const engine::ObjectTemplate kRow{
    "TalentRow", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({kRowWidth, kRowHeight});
        auto& holder = root.AddComponent<TalentRowHolder>();
        holder.levelText = ui_parts::Label(root, "Level", {-400.0f, 0.0f});
        // The width follows from the talents: three of 160 plus two gaps of 70 make 620. Change
        // the side, the spacing or the number per row and this width must change too.
        engine::SceneObject& buttons =
            ui_parts::Group(root, "Buttons", {-80.0f, 0.0f}, {620.0f, kTalentSide});
        auto& layout = buttons.AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = 70.0f;
        auto& row = buttons.AddComponent<TalentButtonsRow>();
        row.talentBaseTemplate = &kBaseTalent;
        holder.talentButtonsRow = row;
        holder.talentAdvancedTemplate = &kAdvancedTalent;
        // With positions taken as centres, this place spans 270 to 430. The buttons end at -80 +
        // 310 = 230 and the row at 450, so it fits between them.
        holder.advancedParent =
            ui_parts::Group(root, "Advanced", {350.0f, 0.0f}, {kTalentSide, kTalentSide})
                .transform();
    }};

// Keeps just the addresses of the stat and the icon, so both must outlive the tree that stores the
// result.
TalentData Talent(Stat& stat, float raise, const engine::Sprite* inactiveIcon) {
    TalentData talent;
    talent.stat = &stat;
    talent.changeBy = raise;
    talent.inactiveStatIcon = inactiveIcon;
    return talent;
}

}  // namespace

TalentTree& AddTalentPage(UIView& page, GameContent& content) {
    // The view and its content get the same size, 6 rows of 220 making 1320, so a change to kRows
    // alters both.
    engine::SceneObject& view = ui_parts::Group(page.sceneObject(), "TalentView", {0.0f, 100.0f},
                                                {kRowWidth, kRowHeight * kRows});
    auto& tree = view.AddComponent<TalentTree>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = view.GetComponent<engine::RectTransform>();
    engine::SceneObject& rows =
        ui_parts::Group(view, "Content", {}, {kRowWidth, kRowHeight * kRows});
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 0.0f;
    scroll.content = rows.GetComponent<engine::RectTransform>();
    tree.scrollRect = scroll;
    tree.talentRowHolderTemplate = &kRow;
    tree.advancedTalentsSpacing = kAdvancedSpacing;

    Stat* health = content.assets.Find<Stat>(resources_content::BaseHealth);
    // The caller still gets a valid tree here, with its scroll view wired but no talents,
    // resources or prices.
    if (!health) return tree;  // the tree logs that its rows raise nothing
    const engine::Sprite* inactive = content.Sprite("TalentLocked");
    for (int i = 0; i < TalentButtonsRow::kTalentsPerRow; ++i)
        tree.talentRowTemplate.talents.push_back(Talent(*health, kBaseRaise, inactive));
    // The row template is filled before the rows are asked for; the advanced talents are a
    // separate list, added afterwards.
    tree.AddTalentRows(kRows);
    // Whole-number division: 6 rows with a spacing of 3 give 2 advanced talents, and 7 or 8 rows
    // would still give 2.
    for (int i = 0; i < kRows / kAdvancedSpacing; ++i)
        tree.advancedTalents.push_back(Talent(*health, kAdvancedRaise, inactive));
    tree.talentBaseResource = content.gold;
    tree.talentAdvancedResource = content.gold;
    // The price tools run last, once the talents and the gold they are priced in are set.
    tree.SetRequiredResourcesTalentBase();
    tree.SetRequiredResourcesTalentAdvanced();
    return tree;
}

}  // namespace menu_talents
