#include "content/MenuScene.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "content/GameContent.hpp"
#include "content/ItemsContent.hpp"
#include "content/MenuCollection.hpp"
#include "content/MenuPlay.hpp"
#include "content/MenuProgress.hpp"
#include "content/MenuTalents.hpp"
#include "content/MenuTutorial.hpp"
#include "content/SceneInstallers.hpp"
#include "content/SceneSaveKeys.hpp"
#include "content/SceneTemplates.hpp"
#include "content/UiParts.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flow/ElementData.hpp"
#include "flow/MenuManager.hpp"
#include "flow/RewardManager.hpp"
#include "flow/RewardManagerSaver.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/saving/ConvertibleResourcesSaver.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/saving/StatsHolderSaver.hpp"
#include "framework/stats/StatsHolder.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/BagItemsManagerSaver.hpp"
#include "meta/InventoryDataLoader.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/GameTabsView.hpp"
#include "meta/tabs/TabButton.hpp"
#include "meta/tabs/TabsManager.hpp"
#include "meta/widgets/BackgroundPattern.hpp"
#include "meta/widgets/StretchAnimation.hpp"
#include "meta/widgets/UIViewEvent.hpp"

namespace {

// Every saver of the menu reads its record before any other component of the scene starts, so
// the collection, the slots, the talents and the badges start on the saved state. (The battle
// keeps its own start order.)
constexpr int kSaversFirst = BagItemsManagerSaver::kExecutionOrder;

template <class Saver>
Saver& AddSaver(engine::SceneObject& object, const char* key) {
    auto& saver = object.AddComponentInOrder<Saver>(kSaversFirst);
    saver.key = key;
    return saver;
}

constexpr float kTabBarHeight = 200.0f;

// A tapped tab squashes and stretches.
const StretchAnimation kTabStretch;

TabButton& AddTab(engine::SceneObject& bar, GameContent& content, const std::string& name,
                  TargetPositionName target) {
    engine::Button& button = ui_parts::Button(bar, name, {}, {270.0f, kTabBarHeight});
    engine::SceneObject& object = button.sceneObject();
    auto& feedback = object.AddComponent<ButtonFeedback>();
    feedback.button = button;
    feedback.clickAnimation = &kTabStretch;
    auto& tab = object.AddComponent<TabButton>();
    tab.button = button;
    tab.layoutElement = object.AddComponent<engine::LayoutElement>();
    tab.highlightPanel =
        ui_parts::Picture(object, "Highlight", {}, {270.0f, kTabBarHeight}).sceneObject();
    tab.unhighlightPanel =
        ui_parts::Picture(object, "Unhighlight", {}, {270.0f, kTabBarHeight}).sceneObject();
    tab.notificationPanel =
        ui_parts::Picture(object, "Dot", {100.0f, 70.0f}, {36.0f, 36.0f}).sceneObject();
    tab.lockedPanel = ui_parts::Picture(object, "Locked", {}, {80.0f, 80.0f}).sceneObject();
    tab.tabImage = ui_parts::Picture(object, "Picture", {0.0f, 20.0f}, {100.0f, 100.0f});
    tab.tabImage->sprite = content.Sprite(name + " Icon");
    tab.tabName = name;
    tab.targetPosition = target;
    return tab;
}

// The announcement of a newly unlocked feature: the picture and name pop up, then the picture
// flies to the tab the feature lives under.
FeatureUnlockedView& AddUnlockView(engine::SceneObject& canvas) {
    UIView& panel = ui_parts::Panel(canvas, "FeatureUnlocked", true);
    auto& view = canvas.CreateChild("FeatureUnlockedView").AddComponent<FeatureUnlockedView>();
    view.view = panel;
    view.bgGlowSpiral = ui_parts::Picture(panel.sceneObject(), "Glow", {}, {600.0f, 600.0f});
    view.itemImage = ui_parts::Picture(panel.sceneObject(), "Item", {}, {240.0f, 240.0f});
    view.itemNameText = ui_parts::Label(panel.sceneObject(), "Name", {0.0f, -220.0f});
    view.continueButton = ui_parts::Button(panel.sceneObject(), "Continue", {0.0f, -500.0f});
    return view;
}

}  // namespace

// Every element the catalogue's types carry.
std::vector<const ElementData*> AllElements(GameContent& content) {
    std::vector<const ElementData*> elements;
    for (std::string_view name : {items_content::Radiance, items_content::Valor,
                                  items_content::Bulwark, items_content::Fortune})
        if (const ElementData* element = content.assets.Find<ElementData>(name))
            elements.push_back(element);
    return elements;
}

void BuildMenuScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers) {
    installers.mainMenu.cpCalculator = content.cpCalculator;
    engine::SceneContext::Create(scene, [&installers](engine::SceneContext& context) {
        context.installers = {&installers.mainMenu, &installers.sound, &installers.popups,
                              &installers.ui, &installers.ftue};
    });
    scene_templates::AddCommonServices(scene);

    engine::SceneObject& menu = scene.CreateObject("Menu");
    // The stats the talents raise, the battle's record: read as the object is created.
    engine::SceneObject& statsObject = menu.CreateChild("PlayerStats");
    statsObject.AddComponent<StatsHolder>().stats = content.playerStats;
    AddSaver<StatsHolderSaver>(statsObject, scene_save_keys::PlayerStats);
    auto& wallet = menu.AddComponent<PlayerResource>();
    wallet.possibleResources.assign(content.resources.begin(), content.resources.end());
    AddSaver<PlayerEntitySaver>(menu, scene_save_keys::Wallet);
    menu.AddComponent<ConvertibleResources>();
    AddSaver<ConvertibleResourcesSaver>(menu, scene_save_keys::Converter);
    auto& items = menu.AddComponent<BagItemsManager>();
    items.itemDatabase = content.itemDatabase;
    items.isInLevel = false;
    items.playerXp = content.playerLevel;
    items.allowedElements = AllElements(content);
    AddSaver<BagItemsManagerSaver>(menu, scene_save_keys::BagItems).bagItemsManager = items;
    auto& slots = menu.AddComponent<SlotsManager>();
    slots.defaultSlots = 6;
    slots.unlockSlotsAtLevel = {4, 7};
    slots.slotSprite = content.Sprite("Slot Icon");
    auto& rewards = menu.AddComponent<RewardManager>();
    AddSaver<RewardManagerSaver>(menu, scene_save_keys::LevelProgress).rewardManager = rewards;
    menu.AddComponent<MenuManager>();
    // After a lost or quit battle, the question whether to resume it.
    menu.AddComponent<InventoryDataLoader>().inventoryTrackerKey = scene_save_keys::BattleProgress;

    engine::SceneObject& canvas = ui_parts::Canvas(scene, "MenuCanvas", 0);
    // Behind everything, a pattern that keeps widening so it seems to drift.
    engine::Image& pattern = ui_parts::Picture(canvas, "BackgroundPattern", {},
                                               {ui_parts::kScreenWidth, ui_parts::kScreenHeight});
    pattern.sprite = content.Sprite("Menu Pattern");
    pattern.raycastTarget = false;
    pattern.sceneObject().AddComponent<BackgroundPattern>().backgroundPattern =
        pattern.GetComponent<engine::RectTransform>();
    // The announcements are asked for as the tabs wake: the view comes first.
    FeatureUnlockedView& unlocked = AddUnlockView(canvas);

    // Three pages side by side under the tab bar; play is the default.
    UIView& collection = ui_parts::Panel(canvas, "CollectionPage", false);
    ui_parts::Label(collection.sceneObject(), "Title", {0.0f, 800.0f}, "Collection");
    MenuCollectionParts collectionParts;
    collectionParts.cpCalculator = content.cpCalculator;
    // Every type is a unit card: the towers carry the soldiers' element, so no element tells
    // them apart.
    collectionParts.unitElements = AllElements(content);
    collectionParts.collectionOrder = &menu_tutorial::CollectionOrder(content);
    collectionParts.deckEditOrder = &menu_tutorial::DeckEditOrder(content);
    const MenuCollection collectionMade = BuildMenuCollection(collection, content, collectionParts);
    UIView& home = ui_parts::Panel(canvas, "Home", false);
    menu_progress::AddPlayerLevel(home, content);
    UIView& talents = ui_parts::Panel(canvas, "TalentsPage", false);
    ui_parts::Label(talents.sceneObject(), "Title", {0.0f, 800.0f}, "Talents");
    menu_talents::AddTalentPage(talents, content);
    talents.sceneObject().AddComponent<UIViewEvent>();

    engine::SceneObject& bar =
        ui_parts::Group(canvas, "TabBar", {0.0f, -(ui_parts::kScreenHeight - kTabBarHeight) / 2},
                        {ui_parts::kScreenWidth, kTabBarHeight});
    auto& layout = bar.AddComponent<engine::HorizontalLayoutGroup>();
    // The selected tab takes twice the width of the others; the heights are the tabs' own.
    layout.childControlWidth = true;
    TabButton& collectionTab =
        AddTab(bar, content, ui_names::CollectionTab, TargetPositionName::Shop);
    TabButton& playTab = AddTab(bar, content, ui_names::PlayTab, TargetPositionName::Battle);
    TabButton& talentTab =
        AddTab(bar, content, ui_names::TalentTab, TargetPositionName::TalentTree);
    // The talents open once the first level is won.
    talentTab.unlockByDefault = false;
    talentTab.unlockAtProgression = 2;

    auto& tabs = bar.AddComponent<TabsManager>();
    tabs.defaultTabIndex = 1;
    tabs.tabButtons = {collectionTab, playTab, talentTab};
    tabs.tabViews = {collection, home, talents};
    auto& badges = bar.AddComponent<GameTabsView>();
    badges.shopTabButton = collectionTab;
    badges.talentTabButton = talentTab;
    // Its popups cover the tab bar.
    menu_play::AddPlayPage(home, canvas, content);

    // Where each kind of announcement flies, by TargetPositionName: the shop and the bag are
    // the collection; nothing in the menu is a prayer room.
    auto rectOf = [](TabButton& tab) { return tab.GetComponent<engine::RectTransform>(); };
    unlocked.targetPositions = {rectOf(collectionTab), rectOf(playTab), rectOf(collectionTab),
                                rectOf(talentTab), nullptr};

    // The lessons go over everything the menu shows.
    menu_tutorial::MenuParts lessonParts;
    lessonParts.collectionTab = collectionTab.button.Get();
    lessonParts.playTab = playTab.button.Get();
    lessonParts.playerXp = scene.FindComponent<PlayerXp>(true);
    menu_tutorial::AddMenuTutorial(scene, content, collectionMade, lessonParts);
}
