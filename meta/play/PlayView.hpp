#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/views/UIView.hpp"

namespace engine {
class SignalBus;
}

class BagItemsManager;
class ConfirmationView;
class GameLoader;
class LevelSetting;
class RewardChest;
class SettingView;
class SlotsManager;
class TabsManager;
class WorldSetting;

// The play tab: the current level's name and pictures, its chests, the level information, the
// settings, the chapter map, and the battle's start once the bag is full.
class PlayView : public engine::Component {
public:
    static constexpr const char* kEmptySlotsTitle = "Empty Slots";
    static constexpr const char* kEmptySlotsMessage =
        "Please fill the slots of your bag with weapons";

    engine::Ref<UIView> view;
    engine::Ref<engine::TextLabel> levelName;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> levelHolder;
    engine::Ref<engine::Image> levelSmallImage;
    engine::Ref<engine::Image> mainEnemyImage;
    engine::Ref<UIView> infoPopUpView;
    engine::Ref<UIView> levelMapsView;
    // Template of a RewardChest.
    const engine::ObjectTemplate* rewardItemPrefab = nullptr;
    engine::Ref<engine::Transform> rewardItemParent;
    bool checkSlotCondition = true;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // The current level and world, titled by the overall progression.
    void InitWorld();
    // A world chosen in the menus, titled by its place among the worlds.
    void InitWorld(WorldSetting* newWorldSetting);
    void GenerateRewardChest();
    // Starts the battle when every deck position below the slot count holds an item; else
    // shows "Empty Slots".
    void PlayLevel();
    void ShowInfoPopUp();
    void ShowSettingPanel();
    void ShowLevelMaps();
    void OnTabSelection(int index);
    void OnShowed();
    void OnHidden();

    const std::vector<engine::Ref<RewardChest>>& RewardChests() const { return _rewardChestList; }

private:
    void OnChestRewarded(const MainMenuInstaller::ChestRewarded&) { GenerateRewardChest(); }
    // Adds one chest widget; false when the template makes none.
    bool AddChest(int chestNumber, LevelSetting* level, const std::string& label);
    void ShowEnemy(const engine::Sprite* icon);
    bool DeckIsFull() const;

    engine::SignalBus* _signal = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<SettingView> _settingView;
    engine::Ref<ConfirmationView> _confirmationView;
    engine::Ref<SlotsManager> _slotsManager;
    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<TabsManager> _tabsManager;
    // Data assets: they live for the whole run.
    LevelSetting* _currentLevelSetting = nullptr;
    WorldSetting* _currentWorldSetting = nullptr;
    std::vector<engine::Ref<RewardChest>> _rewardChestList;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
