#include "content/MenuScene.hpp"

#include "content/GameContent.hpp"
#include "content/SceneInstallers.hpp"
#include "content/SceneSaveKeys.hpp"
#include "content/SceneTemplates.hpp"
#include "content/UiParts.hpp"
#include "content/UiPlayButton.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/ui/Button.hpp"
#include "flow/MenuManager.hpp"
#include "flow/RewardManager.hpp"
#include "flow/RewardManagerSaver.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/saving/ConvertibleResourcesSaver.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "framework/views/UIView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/InventoryDataLoader.hpp"

void BuildMenuScene(engine::Scene& scene, GameContent& content, SceneInstallers& installers) {
    engine::SceneContext::Create(scene, [&installers](engine::SceneContext& context) {
        context.installers = {&installers.mainMenu, &installers.sound, &installers.popups,
                              &installers.ui};
    });
    scene_templates::AddCommonServices(scene);

    engine::SceneObject& menu = scene.CreateObject("Menu");
    auto& wallet = menu.AddComponent<PlayerResource>();
    wallet.possibleResources.assign(content.resources.begin(), content.resources.end());
    menu.AddComponent<PlayerEntitySaver>().key = scene_save_keys::Wallet;
    menu.AddComponent<ConvertibleResources>();
    menu.AddComponent<ConvertibleResourcesSaver>().key = scene_save_keys::Converter;
    auto& items = menu.AddComponent<BagItemsManager>();
    items.itemDatabase = content.itemDatabase;
    items.isInLevel = false;
    auto& rewards = menu.AddComponent<RewardManager>();
    auto& rewardSaver = menu.AddComponent<RewardManagerSaver>();
    rewardSaver.key = scene_save_keys::LevelProgress;
    rewardSaver.rewardManager = rewards;
    menu.AddComponent<MenuManager>();
    // After a lost or quit battle, the question whether to resume it.
    menu.AddComponent<InventoryDataLoader>().inventoryTrackerKey = scene_save_keys::BattleProgress;

    engine::SceneObject& canvas = ui_parts::Canvas(scene, "MenuCanvas", 0);
    UIView& home = ui_parts::Panel(canvas, "Home", false);
    engine::Button& play = ui_parts::Button(home.sceneObject(), ui_names::PlayButton,
                                            {0.0f, -500.0f}, {520.0f, 180.0f});
    home.sceneObject().AddComponent<UiPlayButton>().button = play;
}
