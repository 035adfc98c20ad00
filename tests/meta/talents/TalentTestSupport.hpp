/*
 * Assembles a complete talent tree scene in code: templates for a row and for both kinds of
 * talent, and a fixture that loads them with a wallet, stats and savers. The tree is given only
 * the row template, which carries the addresses of the two talent templates. A test calls Boot,
 * then LoadTree, and only then the helpers that read the tree. Stats, prices and sprites are
 * linked by address, so tests can recognise them by comparing pointers.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/saving/StatsHolderSaver.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "meta/talents/TalentAdvanced.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentButton.hpp"
#include "meta/talents/TalentButtonsRow.hpp"
#include "meta/talents/TalentData.hpp"
#include "meta/talents/TalentRowHolder.hpp"
#include "meta/talents/TalentTree.hpp"
#include "tests/meta/MenuTestSupport.hpp"

namespace talent_test {

// Being inline, each sprite is one object for the whole program, so its address compares equal in
// whichever source file uses it.
inline const engine::Sprite kFrame{"Frame"};
inline const engine::Sprite kInactiveFrame{"InactiveFrame"};

// A talent's look on `root`: a framed button with icon, text, dot, and the connector (a line
// with its lit overlay as second child).
template <class Talent>
void BuildTalent(engine::SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
    auto& frame = root.AddComponent<engine::Image>();
    frame.sprite = &kFrame;
    auto& look = root.AddComponent<TalentButton>();
    look.talentFrame = frame;
    // The image starts with the active frame and the look holds the inactive one, so a test can
    // tell from the frame's sprite which state the talent shows.
    look.inactiveFrame = &kInactiveFrame;
    look.clickTalentButton = root.AddComponent<engine::Button>();
    look.talentIcon = widget_test::MakeImage(root, "Icon", {60, 60});
    look.descriptionText = widget_test::MakeLabel(root, "Text");
    look.notification = root.CreateChild("Dot");
    engine::RectTransform& connector = widget_test::MakeRect(root, "Connector", {120, 10});
    // Creation order is child order: the line has to be made before its overlay, or the overlay
    // would no longer be the second child.
    widget_test::MakeImage(connector.sceneObject(), "Line", {120, 10});
    widget_test::MakeImage(connector.sceneObject(), "Lit", {120, 10});
    // Added last, when the look and the connector it links to exist. Any type used as Talent needs
    // these two fields.
    auto& talent = root.AddComponent<Talent>();
    talent.connectorTransform = connector;
    talent.talentButton = look;
}

inline const engine::ObjectTemplate kBaseTalent{"TalentBase", BuildTalent<TalentBase>};
inline const engine::ObjectTemplate kAdvancedTalent{"TalentAdvanced", BuildTalent<TalentAdvanced>};
inline const engine::ObjectTemplate kRow{
    "TalentRow", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& holder = root.AddComponent<TalentRowHolder>();
        engine::SceneObject& buttons = root.CreateChild("Buttons");
        buttons.AddComponent<engine::RectTransform>();
        auto& row = buttons.AddComponent<TalentButtonsRow>();
        // The three base talents come from this inner row and the advanced one from the holder, so
        // each template is set on the component that uses it.
        row.talentBaseTemplate = &kBaseTalent;
        holder.talentButtonsRow = row;
        holder.talentAdvancedTemplate = &kAdvancedTalent;
        holder.levelText = widget_test::MakeLabel(root, "Level");
    }};

// The menu with a wallet, the player's stats and the tree, each with its saver.
class TalentFixture : public menu_test::MenuFixture {
protected:
    // The defaults give the tests round results: health 100 rises to 110 with a change of 10, and
    // attack 1 rises to 1.05 with 0.05.
    TalentFixture() {
        hp.name = "BaseHealth";
        hp.shortLabel = "HP";
        hp.defaultValue = 100.0f;
        hp.statPreview = &hpIcon;
        attack.name = "AttackBonus";
        attack.shortLabel = "ATK";
        attack.defaultValue = 1.0f;
        attack.statPreview = &attackIcon;
    }

    // The stat, the price and the icon are stored as pointers, so what is passed in must outlive
    // the tree. The fixture's own members serve for the stats and the icon.
    TalentData Talent(Stat& stat, float changeBy, const ResourceData& price, float amount) {
        TalentData talent;
        talent.stat = &stat;
        talent.changeBy = changeBy;
        talent.requiredResource = &price;
        talent.requiredAmount = amount;
        talent.inactiveStatIcon = &inactiveIcon;
        return talent;
    }
    // Three talents is the count the tree demands of a row. All are alike, +10 health for 10
    // coins, so tests tell them apart by level.
    TalentRowData Row() {
        TalentRowData row;
        for (int i = 0; i < 3; ++i) row.talents.push_back(Talent(hp, 10.0f, res.coin, 10.0f));
        return row;
    }

    // `configure` fills the tree's editor fields before the scene wakes.
    void LoadTree(int rows, std::function<void(TalentTree&)> configure = {}) {
        LoadMenu([](engine::Context& c) { c.Bind<PlayerResource>().FromHierarchy(); },
                 [&](engine::SceneObject& canvas) {
                     engine::SceneObject& player = canvas.CreateChild("Player");
                     wallet = &player.AddComponent<PlayerResource>();
                     wallet->possibleResources = {&res.coin, &res.gem};
                     // Tests that read the save file back load the records under this key and the
                     // stats saver's key below, so a change here has to be made there too.
                     player.AddComponent<PlayerEntitySaver>().key = "PlayerResources";
                     engine::SceneObject& statsObject = canvas.CreateChild("Stats");
                     // Health is listed first, and a test reads it as the first entry of the saved
                     // stats.
                     statsObject.AddComponent<StatsHolder>().stats = {&hp, &attack};
                     statsObject.AddComponent<StatsHolderSaver>().key = "PlayerStats";

                     engine::RectTransform& view =
                         widget_test::MakeRect(canvas, "TalentView", {600, 1000});
                     tree = &view.sceneObject().AddComponent<TalentTree>();
                     auto& scroll = view.sceneObject().AddComponent<engine::ScrollRect>();
                     engine::RectTransform& content =
                         widget_test::MakeRect(view.sceneObject(), "Content", {600, 6000});
                     scroll.content = content;
                     scroll.horizontal = false;
                     tree->scrollRect = scroll;
                     tree->talentRowHolderTemplate = &kRow;
                     for (int r = 0; r < rows; ++r) tree->talentRows.push_back(Row());
                     // Runs last so that it can change the rows just added, for example shorten
                     // one. The check is needed because calling an empty std::function throws.
                     if (configure) configure(*tree);
                 });
    }

    // Finds a talent by its level, which counts from 1 along the snake path, so the caller need
    // not know its row or place. With three rows, level 4 is the first talent of row 2.
    TalentBase& Base(int level) {
        for (const engine::Ref<TalentBase>& talent : tree->TalentsBase())
            if (talent->Level() == level) return *talent;
        // The failure is recorded but the test goes on, so a valid reference still has to be
        // returned. This needs a tree with at least one base talent.
        ADD_FAILURE() << "no talent " << level;
        return *tree->TalentsBase().front();
    }
    engine::Transform& Content() { return tree->scrollRect->content->transform(); }

    engine::Sprite hpIcon{"HpIcon"}, attackIcon{"AttackIcon"}, inactiveIcon{"Inactive"};
    Stat hp;
    Stat attack;
    // Both pointers stay null until LoadTree has run.
    PlayerResource* wallet = nullptr;
    TalentTree* tree = nullptr;
};

}  // namespace talent_test
