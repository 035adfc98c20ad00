/*
 * Builds the play page of the menu and the popups that go with it. AddPlayPage is the single
 * entry: it adds the wallet to the canvas, fills the page with buttons, pictures, the chapter map
 * and a row for chests, then adds the info and reward popups to the canvas. The views receive
 * references to the objects made here, while chests, chapter cards and list entries are passed as
 * templates with a parent to spawn under. Objects placed under the page follow its visibility;
 * those on the canvas do not.
 */
#include "content/MenuPlay.hpp"

#include <string>

#include "content/GameContent.hpp"
#include "content/SceneTemplates.hpp"
#include "content/UiParts.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PageScroll.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/DynamicResourceView.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/resources/ResourceListPanel.hpp"
#include "framework/resources/ResourcePanel.hpp"
#include "framework/resources/ResourceShowView.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/UIView.hpp"
#include "meta/map/LevelInfoButton.hpp"
#include "meta/map/LevelMapsView.hpp"
#include "meta/play/InfoPopUpView.hpp"
#include "meta/play/PlayView.hpp"
#include "meta/play/RewardChest.hpp"

namespace menu_play {

namespace {

// Side of the chest's square picture; the label's position is worked out from it, at -180 / 2 - 30
// = -120, just under the picture.
constexpr float kChestSide = 180.0f;

// A chest: a tappable picture per claim state, in the state's numeric order (locked, ready,
// opened), and the label that names another level's chest.
const engine::ObjectTemplate kChest{
    "Chest", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({kChestSide, kChestSide});
        auto& chest = root.AddComponent<RewardChest>();
        // Collects the buttons in loop order, so that index 0 is locked, 1 claimable and 2 claimed
        // when they are handed out below.
        engine::Button* buttons[3] = {};
        int i = 0;
        // Each state is a group with its own button inside, so showing one group and hiding the
        // others swaps both the picture and what a tap does. Reordering these names would mismatch
        // chestStates and the three buttons.
        for (const char* state : {"Locked", "Claimable", "Claimed"}) {
            engine::SceneObject& visual =
                ui_parts::Group(root, state, {}, {kChestSide, kChestSide});
            buttons[i++] = &ui_parts::Button(visual, "ChestButton", {}, {kChestSide, kChestSide});
            chest.chestStates.emplace_back(&visual);
        }
        chest.notClaimableButton = *buttons[0];
        chest.claimableButton = *buttons[1];
        chest.claimedButton = *buttons[2];
        chest.chestLabel = ui_parts::Label(root, "Label", {0.0f, -kChestSide / 2 - 30.0f});
    }};

// The chapter card: the world's name, pictures and lock, the stage bar, and its two buttons.
const engine::ObjectTemplate kChapterCard{
    "ChapterCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({900.0f, 600.0f});
        auto& card = root.AddComponent<LevelInfoButton>();
        card.levelBGImage = ui_parts::Picture(root, "Background", {}, {900.0f, 600.0f});
        card.titleImage = ui_parts::Picture(root, "TitleBar", {0.0f, 240.0f}, {600.0f, 100.0f});
        card.levelName = ui_parts::Label(root, "Name", {0.0f, 240.0f});
        card.levelButton = ui_parts::Button(root, "ChapterPlay", {0.0f, 40.0f}, {420.0f, 260.0f});
        card.levelSmallImage = ui_parts::Picture(root, "WorldIcon", {-300.0f, 40.0f});
        card.mainEnemyImage = ui_parts::Picture(root, "EnemyIcon", {300.0f, 40.0f});
        card.levelLockImage = ui_parts::Picture(root, "Lock", {0.0f, 40.0f}, {120.0f, 120.0f});
        card.infoButton = ui_parts::Button(root, "ChapterInfo", {360.0f, 240.0f}, {120.0f, 100.0f});
        card.clearedView = ui_parts::Group(root, "Cleared", {0.0f, 40.0f});
        // The cleared mark starts hidden, so a new card does not look finished before its level's
        // progress is applied.
        card.clearedView->SetActive(false);
        card.stageProgressionSlider = ui_parts::Bar(root, "Stages", {0.0f, -200.0f});
        card.stageProgressionText = ui_parts::Label(root, "StageText", {0.0f, -250.0f});
    }};

// A popup's list of rewards under a row that lays them out side by side.
ResourceListPanel& RewardList(engine::SceneObject& panel, engine::Vector2 at) {
    // The list component goes on the panel while its entries go under the separate row, so the
    // layout group arranges the entries and leaves the panel's title and button alone. Call it
    // once per panel, as each call adds another list.
    engine::SceneObject& row = ui_parts::Group(panel, "List", at, {900.0f, 180.0f});
    row.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20.0f;
    auto& list = panel.AddComponent<ResourceListPanel>();
    list.resourceButtonPrefab = &scene_templates::kRewardEntry;
    list.parent = row.transform();
    return list;
}

// The wallet's counters along the top of the menu; flying reward icons land on them. The
// popup of every held resource comes with them.
void AddWallet(engine::SceneObject& canvas, GameContent& content) {
    canvas.AddComponent<UIUtils>();
    engine::SceneObject& strip =
        ui_parts::Group(canvas, "Wallet", {0.0f, ui_parts::kScreenHeight / 2 - 60.0f},
                        {ui_parts::kScreenWidth, 100.0f});
    strip.AddComponent<engine::HorizontalLayoutGroup>().spacing = 40.0f;
    // The counters stand in this order from the start of the row: gold, gems, keys.
    for (const ResourceData* resource : {content.gold, content.gems, content.keys}) {
        // A resource the content does not have is skipped, and the layout closes the gap.
        if (!resource) continue;
        engine::SceneObject& object = ui_parts::Group(strip, resource->name, {}, {220.0f, 80.0f});
        auto& panel = object.AddComponent<ResourcePanel>();
        panel.resourceImage = ui_parts::Picture(object, "Icon", {-70.0f, 0.0f}, {70.0f, 70.0f});
        panel.resourceText = ui_parts::Label(object, "Amount", {40.0f, 0.0f});
        // Comes after the image and text are set, so both are there if the panel draws the
        // resource straight away.
        panel.InitResource(resource);
    }
    // The strip is its own list root, so counters the view adds join the same row as the fixed
    // ones above.
    strip.AddComponent<DynamicResourceView>().listRoot = strip.transform();

    // The popup belongs to the canvas, not to the strip, so the strip's layout group does not try
    // to place it among the counters.
    UIView& all = ui_parts::Panel(canvas, "AllResources", true, true);
    auto& show = all.sceneObject().AddComponent<ResourceShowView>();
    show.view = all;
    show.resourceListPanel = RewardList(all.sceneObject(), {});
    all.hideButton = ui_parts::Button(all.sceneObject(), "AllResourcesClose", {0.0f, -400.0f});
}

// What a claimed chest granted; a tap on its button closes it and the icons fly to the wallet.
void AddGainPopup(engine::SceneObject& canvas) {
    UIView& panel = ui_parts::Panel(canvas, "RewardGain", true, true);
    ui_parts::Label(panel.sceneObject(), "Title", {0.0f, 300.0f}, "Rewards");
    auto& gain = panel.sceneObject().AddComponent<ResourceGainView>();
    gain.view = panel;
    gain.resourceListPanel = RewardList(panel.sceneObject(), {0.0f, 50.0f});
    // The button is the panel's hide button, so the tap that continues is also the one that closes
    // the popup.
    panel.hideButton = ui_parts::Button(panel.sceneObject(), menu_play_names::GainContinue,
                                        {0.0f, -400.0f}, {400.0f, 140.0f});
}

// Builds the level info popup with an enemy row and a reward row. Both rows start empty: the view
// gets a template and a parent for each. The returned panel is what PlayView keeps.
UIView& AddInfoPopup(engine::SceneObject& canvas) {
    UIView& panel = ui_parts::Panel(canvas, "LevelInfo", true, true);
    engine::SceneObject& object = panel.sceneObject();
    auto& info = object.AddComponent<InfoPopUpView>();
    info.view = panel;
    ui_parts::Label(object, "Title", {0.0f, 600.0f}, "Level Info");
    ui_parts::Label(object, "EnemiesTitle", {0.0f, 420.0f}, "Enemies");
    engine::SceneObject& enemies =
        ui_parts::Group(object, "Enemies", {0.0f, 250.0f}, {900.0f, 180.0f});
    // Each row has its own layout group and parent, so enemy cards and reward entries are arranged
    // apart and one can be emptied without touching the other.
    enemies.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20.0f;
    info.enemyInfoButtonPrefab = &scene_templates::kEnemyCard;
    info.parentOfInfoPanelItemCardView = enemies.transform();
    ui_parts::Label(object, "RewardsTitle", {0.0f, 20.0f}, "Rewards");
    engine::SceneObject& rewards =
        ui_parts::Group(object, "Rewards", {0.0f, -150.0f}, {900.0f, 180.0f});
    rewards.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20.0f;
    info.resourceButtonPrefab = &scene_templates::kRewardEntry;
    info.parentOfClaimableCard = rewards.transform();
    info.closeButton = ui_parts::Button(object, "LevelInfoClose", {0.0f, -500.0f});
    return panel;
}

// The chapter map on the play page, between the title and the chests: the scroll of chapter
// cards, one page each, and the caption under it. It shows with the play tab.
UIView& AddChapterMap(UIView& home, GameContent& content) {
    // The parent is the home page's object, so hiding the play tab hides the map with it.
    UIView& panel = ui_parts::Panel(home.sceneObject(), "ChapterMap", false);
    engine::SceneObject& object = panel.sceneObject();
    auto& map = object.AddComponent<LevelMapsView>();
    map.view = panel;
    map.bgImage = ui_parts::Picture(object, "MapBackground", {0.0f, 200.0f}, {1000.0f, 640.0f});
    map.bgImage->sprite = content.Sprite("Chapter Map");

    engine::Image& viewport = ui_parts::Picture(object, "Scroll", {0.0f, 200.0f}, {900.0f, 600.0f});
    // The viewport takes the drags that move the cards.
    viewport.raycastTarget = true;
    engine::SceneObject& scrollObject = viewport.sceneObject();
    auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
    // Chapters are turned sideways only, so a slanted drag does not shift the cards up or down.
    scroll.vertical = false;
    // The scroll area and its viewport are the same object, sized 900 by 600. A chapter card has
    // that same size, which is what makes one card fill one page; resize them together.
    scroll.viewport = scrollObject.GetComponent<engine::RectTransform>();
    engine::SceneObject& cards = ui_parts::Group(scrollObject, "Cards", {}, {900.0f, 600.0f});
    auto& cardsRect = *cards.GetComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the middle of the left edge, so the content's position is
    // measured from the viewport's left side. At x 0 the first card is in view, and as the content
    // widens it grows to the right without moving the cards already there.
    cardsRect.SetAnchors({0.0f, 0.5f});
    cardsRect.SetPivot({0.0f, 0.5f});
    cardsRect.SetAnchoredPositionField({0.0f, 0.0f});
    scroll.content = cardsRect;
    // Snaps the free scroll to pages, and must be given the scroll it works on.
    scrollObject.AddComponent<engine::PageScroll>().scrollRect = scroll;
    map.scrollRect = scroll;
    map.levelInfoButtonPrefab = &kChapterCard;
    map.parentOfInfoPanelItemCardView = cards.transform();

    map.buttonText = ui_parts::Label(object, "Caption", {0.0f, -150.0f});
    // The map keeps the picture's scene object, not the image, so the hint can be switched on and
    // off whole.
    map.rewardDirectionVisual =
        ui_parts::Picture(object, "EarlierRewards", {-470.0f, 200.0f}, {60.0f, 60.0f})
            .sceneObject();
    map.backButton = ui_parts::Button(object, "MapBack", {-420.0f, 540.0f}, {160.0f, 80.0f});
    return panel;
}

}  // namespace

// Call it once per menu scene, as it adds the wallet and popups to the canvas each time. `home`
// becomes the view of the returned PlayView, and `content` supplies the wallet's resources and the
// map's background.
PlayView& AddPlayPage(UIView& home, engine::SceneObject& canvas, GameContent& content) {
    AddWallet(canvas, content);
    engine::SceneObject& page = home.sceneObject();
    auto& play = page.AddComponent<PlayView>();
    play.view = home;
    play.levelName = ui_parts::Label(page, "LevelName", {0.0f, 760.0f});
    play.settingButton = ui_parts::Button(page, menu_play_names::SettingsButton, {-420.0f, 760.0f},
                                          {160.0f, 120.0f});
    play.infoButton =
        ui_parts::Button(page, menu_play_names::InfoButton, {420.0f, 760.0f}, {160.0f, 120.0f});
    play.levelHolder =
        ui_parts::Button(page, menu_play_names::ChapterButton, {0.0f, 620.0f}, {240.0f, 110.0f});
    play.levelSmallImage = ui_parts::Picture(page, "WorldIcon", {-240.0f, 620.0f});
    play.mainEnemyImage = ui_parts::Picture(page, "EnemyIcon", {240.0f, 620.0f});
    // The map is built as a child of the page, unlike the two popups below.
    play.levelMapsView = AddChapterMap(home, content);

    // Another level's chests stand ahead of the current level's, so the row may hold more
    // than three.
    engine::SceneObject& row = ui_parts::Group(page, "Chests", {0.0f, -300.0f}, {1000.0f, 200.0f});
    // The row is 1000 wide, so five chests fit: 5 * 180 + 4 * 20 = 980.
    row.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20.0f;
    play.rewardItemPrefab = &kChest;
    play.rewardItemParent = row.transform();
    play.playButton =
        ui_parts::Button(page, ui_names::PlayButton, {0.0f, -500.0f}, {520.0f, 180.0f});

    // The info and gain popups are put on the canvas, so they cover the whole menu and do not
    // depend on the play tab being shown. PlayView gets a reference to the first; the gain popup
    // is left to work on its own.
    play.infoPopUpView = AddInfoPopup(canvas);
    AddGainPopup(canvas);
    return play;
}

}  // namespace menu_play
