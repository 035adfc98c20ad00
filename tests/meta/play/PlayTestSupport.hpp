/*
 * Builds a complete menu scene around the play tab, so a test can press its buttons and then read
 * the wallet, the save store and the row of chests. Boot comes first: it writes the player's
 * position to the default store, makes the worlds and builds the project-wide objects.
 * SaveProgress may follow, and it has to run before LoadPlayTab for the savers to find its
 * records. LoadPlayTab builds the scene and wires by hand the fields an editor would fill. The
 * fixture owns the records, sprites and journal, while the scene objects reach them through plain
 * pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "battle/units/UnitData.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PageScroll.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/RewardManager.hpp"
#include "flow/RewardManagerSaver.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/resources/ResourceListPanel.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/EnemyInfoButton.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/map/LevelInfoButton.hpp"
#include "meta/map/LevelMapsView.hpp"
#include "meta/play/InfoPopUpView.hpp"
#include "meta/play/PlayView.hpp"
#include "meta/play/RewardChest.hpp"
#include "meta/tabs/TabsManager.hpp"
#include "tests/framework/GameLoaderFixture.hpp"
#include "tests/framework/WidgetTestSupport.hpp"

namespace play_test {

using widget_test::kStep;
// SaveProgress writes under this key and LoadPlayTab gives the same key to the RewardManagerSaver,
// so the two must not drift apart.
inline constexpr const char* kProgressKey = "LevelProgress";
inline constexpr const char* kWalletKey = "PlayerResources";

// Notes each grant as "<resource> <amount>".
class RecordingWallet : public PlayerResource {
public:
    void GainResource(const ResourceData* resourceData, float value) override {
        // The amount is cut to a whole number, so 20.0 on Coin is noted as "Coin 20" and 2.7 would
        // be noted as 2. Without a journal or a resource nothing is noted, but the call still goes
        // on to the base class.
        if (journal && resourceData)
            journal->push_back(resourceData->name + " " + std::to_string(static_cast<int>(value)));
        // The base runs after the note, so the grant stands in the journal ahead of anything the
        // base call sets off.
        PlayerResource::GainResource(resourceData, value);
    }
    // Not owned. LoadPlayTab points it at the fixture's journal, and null turns the noting off.
    std::vector<std::string>* journal = nullptr;
};

// A panel with its view, as the menu's screens have them.
inline UIView& MakePanel(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({600, 800});
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasGroup>();
    // The view sits on the panel's own object, so callers reach that object again through
    // sceneObject() to add buttons and labels beneath it.
    return object.AddComponent<UIView>();
}

inline engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name) {
    // The image and the button share one object; the returned button belongs to it and lives as
    // long as it does.
    return widget_test::MakeImage(parent, name, {80, 40})
        .sceneObject()
        .AddComponent<engine::Button>();
}

// A chest widget: three buttons, a visual per state, a label.
inline const engine::ObjectTemplate kChest{
    "Chest", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
        auto& chest = root.AddComponent<RewardChest>();
        // The order fixes the indices: 0 locked, 1 open, 2 claimed. The buttons below and the last
        // number in Row() rely on it.
        for (const char* state : {"Locked", "Open", "Claimed"}) {
            engine::SceneObject& visual = root.CreateChild(state);
            visual.AddComponent<engine::RectTransform>();
            chest.chestStates.emplace_back(&visual);
        }
        // Each button is a child of its state's visual, so it is shown and hidden together with
        // that visual. All three have the same name and are told apart only by their parent.
        chest.notClaimableButton = MakeButton(*chest.chestStates[0].Get(), "Button");
        chest.claimableButton = MakeButton(*chest.chestStates[1].Get(), "Button");
        chest.claimedButton = MakeButton(*chest.chestStates[2].Get(), "Button");
        chest.chestLabel = widget_test::MakeLabel(root, "Label");
    }};

inline const engine::ObjectTemplate kEnemyCard{
    "EnemyCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        widget_test::MakeFeedbackButton(root);
        auto& card = root.AddComponent<EnemyInfoButton>();
        card.icon = widget_test::MakeImage(root, "Icon", {40, 40});
        card.nameText = widget_test::MakeLabel(root, "Name");
    }};

inline const engine::ObjectTemplate kChapterCard{
    "ChapterCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
        auto& card = root.AddComponent<LevelInfoButton>();
        card.levelName = widget_test::MakeLabel(root, "Name");
        card.levelButton = MakeButton(root, "Play");
        card.levelSmallImage = widget_test::MakeImage(root, "Small", {40, 40});
        card.levelBGImage = widget_test::MakeImage(root, "Background", {400, 400});
        card.mainEnemyImage = widget_test::MakeImage(root, "Enemy", {40, 40});
        card.levelLockImage = widget_test::MakeImage(root, "Lock", {40, 40});
        card.infoButton = MakeButton(root, "Info");
        // The slider gets a plain rect of its own, without an image, because only its value
        // matters here.
        engine::SceneObject& slider =
            widget_test::MakeRect(root, "Stages", {200, 20}).sceneObject();
        card.stageProgressionSlider = slider.AddComponent<engine::Slider>();
        card.stageProgressionText = widget_test::MakeLabel(root, "StageText");
    }};

// The menu scene of the play tab: the wallet, the chests' manager and their savers first, the
// collection with its slots, the tabs, the gain popup, the information popup, the chapter map
// and the play tab; worlds of levels that each hold three chests.
class PlayFixture : public widget_test::WidgetFixture {
protected:
    PlayFixture() {
        // LoadPlayTab takes the addresses of items 0 to 5, so at least six must exist by then.
        for (int i = 0; i < 6; ++i) {
            BagItemData& item = items.emplace_back();
            item.name = "Item" + std::to_string(i);
        }
        slime.unitIcon = &slimeIcon;
        bat.unitIcon = &batIcon;
    }

    // The player stands at `level` of `world` with `progression`; the store is kept.
    void Boot(const std::vector<int>& levelCounts, int world = 0, int level = 0,
              int progression = 1) {
        // The position goes into the store before BootProject creates the GameLoader that these
        // keys belong to. World and level count from 0: world 0 with level 1 is the second level
        // of the first world.
        engine::SaveStore& store = engine::SaveStore::Default();
        store.SaveInt(GameLoader::WorldKey, world);
        store.SaveInt(GameLoader::LevelKey, level);
        store.SaveInt(GameLoader::ProgressionKey, progression);
        // One entry per world, holding its number of levels: {3, 2} gives a world of three levels
        // and one of two.
        worlds = assets.MakeWorlds(levelCounts);
        for (WorldSetting* w : worlds) {
            w->levelSmallIcon = &worldIcon;
            for (LevelSetting* l : w->levelSettingList) {
                // Every level starts with the same two enemies, slime first; a test that needs
                // others changes the list after Boot.
                l->enemyUnits = {&slime, &bat};
                // Chest n holds 10 x n coins and n gems, so chest 2 pays 20 and 2, and the amounts
                // alone tell which chest was opened.
                for (int chest = 1; chest <= 3; ++chest)
                    l->chestRewards.emplace_back(std::vector<ResourceAmountData>{
                        {&res.coin, 10 * chest}, {&res.gem, chest}});
            }
        }
        BootProject([&](engine::SceneObject& project) {
            tooltips.Build(project);
            project.CreateChild("Time").AddComponent<TimeManager>();
            loader = &project.AddComponent<GameLoader>();
            // The same LevelSetting objects stay reachable through worlds, so a test can read or
            // change the state that the menu works on.
            loader->worldSettings = worlds;
            engine::SceneObject& holder = project.CreateChild("Transition");
            auto& transition = holder.AddComponent<TransitionView>();
            engine::SceneObject& cover = holder.CreateChild("Cover");
            transition.transitionParent = cover;
            transition.transitionMask =
                cover.CreateChild("Mask").AddComponent<engine::RectTransform>();

            // The dialog belongs to the project and not to the menu scene, so confirmation can
            // still be read after "Game" has replaced the menu.
            engine::SceneObject& canvas = project.CreateChild("DialogCanvas");
            canvas.AddComponent<engine::RectTransform>();
            widget_test::MakeCanvas(canvas);
            UIView& dialog = MakePanel(canvas, "Confirmation");
            confirmation = &dialog.sceneObject().AddComponent<ConfirmationView>();
            confirmation->view = dialog;
            confirmation->positiveButton = MakeButton(dialog.sceneObject(), "Yes");
            confirmation->negativeButton = MakeButton(dialog.sceneObject(), "No");
            confirmation->titleText = widget_test::MakeLabel(dialog.sceneObject(), "Title");
            confirmation->messageText = widget_test::MakeLabel(dialog.sceneObject(), "Message");
        });
        // The frame step matches the one Run() counts with, so a number of seconds turns into a
        // known number of frames.
        app.SetFrameStep(kStep);
        // An empty scene is enough: a test sees that the battle started by the name of the active
        // scene.
        app.scenes().Register("Game", [](engine::Scene&) {});
    }

    // Chest states saved for each level, world then level order.
    static void SaveProgress(const std::vector<std::vector<ClaimState>>& states) {
        std::vector<LevelProgressData> records;
        // The list is flat across worlds. With two worlds of two levels, entry 3 is the second
        // level of the second world. An empty inner list makes a record without any chest states.
        for (const std::vector<ClaimState>& level : states) {
            LevelProgressData& record = records.emplace_back();
            record.chestStates = level;
        }
        engine::SaveStore::Default().SaveRecord(kProgressKey, records);
    }

    // `configure` sets editor fields once everything is built, before the scene wakes.
    void LoadPlayTab(std::function<void()> configure = {}) {
        // Set before LoadScene, which takes the installer by address. The binding is for the
        // UIUtils component that is added to the canvas further down.
        extra.install = [](engine::Context& c) { c.Bind<UIUtils>().FromHierarchy(); };
        LoadScene("MenuOnly", {&mainMenu, &extra}, [&](engine::Scene& scene) {
            engine::SceneObject& services = scene.CreateObject("Services");
            wallet = &services.AddComponent<RecordingWallet>();
            // The journal belongs to the fixture, so its entries outlast a second LoadPlayTab
            // until the test clears them.
            wallet->journal = &journal;
            wallet->possibleResources = {&res.coin, &res.gem};
            services.AddComponent<ConvertibleResources>();
            services.AddComponent<PlayerEntitySaver>().key = kWalletKey;
            rewards = &services.AddComponent<RewardManager>();
            auto& saver = services.AddComponent<RewardManagerSaver>();
            saver.key = kProgressKey;
            saver.rewardManager = rewards;
            // Both lists are filled anew on each call, so a deck that an earlier load emptied or
            // shortened is full again, with all six items active.
            database.allItems = {&items[0], &items[1], &items[2], &items[3], &items[4], &items[5]};
            database.activeItems = database.allItems;
            bag = &services.AddComponent<BagItemsManager>();
            bag->itemDatabase = &database;
            slots = &services.AddComponent<SlotsManager>();

            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            widget_test::MakeCanvas(canvas);
            canvas.AddComponent<UIUtils>();

            engine::SceneObject& gainObject = canvas.CreateChild("Gain");
            gain = &gainObject.AddComponent<ResourceGainView>();
            gain->view = MakePanel(gainObject, "Panel");
            auto& list = gainObject.AddComponent<ResourceListPanel>();
            list.resourceButtonPrefab = &widget_test::kResourceButton;
            // The list's parent is a sibling of the panel under "Gain", not a child of it.
            list.parent = &widget_test::MakeRect(gainObject, "List", {600, 200}).transform();
            gain->resourceListPanel = list;

            // The view and its InfoPopUpView share one object. The play tab is later given the
            // view itself, not this component.
            UIView& popupView = MakePanel(canvas, "Info");
            info = &popupView.sceneObject().AddComponent<InfoPopUpView>();
            info->view = popupView;
            info->closeButton = MakeButton(popupView.sceneObject(), "Close");
            info->enemyInfoButtonPrefab = &kEnemyCard;
            info->parentOfInfoPanelItemCardView =
                &widget_test::MakeRect(popupView.sceneObject(), "Enemies", {600, 100}).transform();
            info->resourceButtonPrefab = &widget_test::kResourceButton;
            info->parentOfClaimableCard =
                &widget_test::MakeRect(popupView.sceneObject(), "Rewards", {600, 100}).transform();

            UIView& mapView = MakePanel(canvas, "Map");
            map = &mapView.sceneObject().AddComponent<LevelMapsView>();
            map->view = mapView;
            map->backButton = MakeButton(mapView.sceneObject(), "Back");
            engine::SceneObject& scrollObject =
                widget_test::MakeImage(mapView.sceneObject(), "Scroll", {400, 400}).sceneObject();
            mapScroll = &scrollObject.AddComponent<engine::ScrollRect>();
            // Pages lie side by side, so the map scrolls horizontally only.
            mapScroll->vertical = false;
            engine::RectTransform& content =
                widget_test::MakeRect(scrollObject, "Content", {400, 400});
            // Anchor and pivot are both at the left middle, so a wider content grows to the right
            // and its left edge stays put. The start at -200 is half of the 400 width.
            content.SetAnchors({0.0f, 0.5f});
            content.SetPivot({0.0f, 0.5f});
            content.SetAnchoredPositionField({-200.0f, 0.0f});
            mapScroll->content = content;
            // Added to the object that already carries the ScrollRect, after the content has been
            // assigned to it.
            scrollObject.AddComponent<engine::PageScroll>();
            map->scrollRect = *mapScroll;
            map->buttonText = widget_test::MakeLabel(mapView.sceneObject(), "Caption");
            pointer = &mapView.sceneObject().CreateChild("Pointer");
            // A start away from the origin lets a test tell a position that was kept from one that
            // was reset to zero.
            pointer->transform().SetPosition({10.0f, 20.0f, 0.0f});
            map->rewardDirectionVisual = pointer;
            map->levelInfoButtonPrefab = &kChapterCard;
            // Chapter cards go under the scrolled content, so they move with it.
            map->parentOfInfoPanelItemCardView = &content.transform();

            engine::SceneObject& tabsObject = canvas.CreateChild("Tabs");
            tabs = &tabsObject.AddComponent<TabsManager>();
            UIView& collectionPage = MakePanel(tabsObject, "CollectionPage");
            UIView& playPage = MakePanel(tabsObject, "PlayPage");
            // The order gives the tab numbers: 0 is the collection and 1 is the play tab, as
            // passed to OnTabSelection.
            tabs->tabViews = {collectionPage, playPage};

            engine::SceneObject& playObject = playPage.sceneObject();
            play = &playObject.AddComponent<PlayView>();
            play->view = playPage;
            play->levelName = widget_test::MakeLabel(playObject, "LevelName");
            play->playButton = MakeButton(playObject, "Play");
            play->infoButton = MakeButton(playObject, "InfoButton");
            play->settingButton = MakeButton(playObject, "Settings");
            play->levelHolder = MakeButton(playObject, "Chapters");
            play->levelSmallImage = widget_test::MakeImage(playObject, "WorldIcon", {40, 40});
            play->mainEnemyImage = widget_test::MakeImage(playObject, "EnemyIcon", {40, 40});
            play->infoPopUpView = popupView;
            play->levelMapsView = mapView;
            play->rewardItemPrefab = &kChest;
            // The chests get a parent of their own, apart from the tab's buttons and pictures.
            play->rewardItemParent =
                &widget_test::MakeRect(playObject, "Chests", {600, 100}).transform();
            // Runs last, when all the pointers above are set. The default argument is an empty
            // function, and calling that would throw, hence the check.
            if (configure) configure();
        });
    }

    // The row's chests as "<label>:<chest number>:<shown state>".
    std::vector<std::string> Row() const {
        // Read afresh from the play tab on each call, in display order. "W0L0:3:1" is chest 3 of
        // level W0L0 shown as claimable; an empty label, as in ":1:0", marks the current level.
        std::vector<std::string> row;
        for (const engine::Ref<RewardChest>& chest : play->RewardChests()) {
            // Stays -1 when no visual is active. If several were active, the highest index would
            // be reported.
            int shown = -1;
            for (std::size_t i = 0; i < chest->chestStates.size(); ++i)
                if (chest->chestStates[i]->active()) shown = static_cast<int>(i);
            row.push_back(chest->chestLabel->text + ":" + std::to_string(chest->ChestNumber()) +
                          ":" + std::to_string(shown));
        }
        return row;
    }

    engine::SignalBus& SceneBus() {
        std::vector<engine::SceneContext*> contexts;
        app.scenes().activeScene()->FindComponents(contexts, true);
        // Needs a loaded scene with a SceneContext, since front() on an empty list is undefined.
        // The bus belongs to that scene, so fetch it again after another load.
        return contexts.front()->context().signalBus();
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it a quotient of 2.9999 would be cut
        // to 2 and a frame would be lost.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) app.Step(kStep);
    }

    loadertest::Assets assets;
    std::vector<WorldSetting*> worlds;
    // A deque keeps its elements in place as it grows, so pointers held by the database stay
    // valid; a vector could move them.
    std::deque<BagItemData> items;
    ItemDatabase database;
    engine::Sprite worldIcon{"WorldIcon"}, slimeIcon{"Slime"}, batIcon{"Bat"};
    UnitData slime, bat;
    std::vector<std::string> journal;

    // None of these pointers owns anything. Boot fills loader and confirmation, LoadPlayTab fills
    // the rest, and each new call replaces them, so pointers copied from an earlier load must not
    // be kept.
    GameLoader* loader = nullptr;
    ConfirmationView* confirmation = nullptr;
    RecordingWallet* wallet = nullptr;
    RewardManager* rewards = nullptr;
    BagItemsManager* bag = nullptr;
    SlotsManager* slots = nullptr;
    ResourceGainView* gain = nullptr;
    InfoPopUpView* info = nullptr;
    LevelMapsView* map = nullptr;
    engine::ScrollRect* mapScroll = nullptr;
    engine::SceneObject* pointer = nullptr;
    TabsManager* tabs = nullptr;
    PlayView* play = nullptr;

    // Kept as members because LoadScene is given their addresses.
    MainMenuInstaller mainMenu;
    widget_test::InlineInstaller extra;
};

}  // namespace play_test
