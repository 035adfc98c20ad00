#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/views/UIView.hpp"

namespace engine {
class SceneObject;
class SignalBus;
}  // namespace engine

class GameLoader;
class InfoPopUpView;
class RewardChest;
class WorldSetting;

// One chapter card of the map: the world's name and pictures, its lock, and how far the
// current level stands in it.
class LevelInfoButton : public engine::Component {
public:
    static constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::Image> titleImage;
    engine::Ref<engine::TextLabel> levelName;
    engine::Ref<engine::Button> levelButton;
    engine::Ref<engine::Image> levelSmallImage;
    engine::Ref<engine::Image> levelBGImage;
    engine::Ref<engine::Image> mainEnemyImage;
    engine::Ref<engine::Image> levelLockImage;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::SceneObject> clearedView;
    engine::Ref<engine::Slider> stageProgressionSlider;
    engine::Ref<engine::TextLabel> stageProgressionText;
    // Template of a RewardChest; nothing fills the card's chest list yet.
    const engine::ObjectTemplate* rewardItemPrefab = nullptr;
    engine::Ref<engine::Transform> rewardItemParent;

    engine::Event<LevelInfoButton*> OnLevelSelected;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnDestroy() override;

    // Shows the world; nothing for a missing one.
    void SetLevelData(WorldSetting* worldSetting, UIView* view);
    void OnLevelButtonClicked() { OnLevelSelected.Raise(this); }
    void ShowInfoPopUp();

    WorldSetting* GetWorldSetting() const { return _worldSetting; }
    bool IsLocked() const { return _isLocked; }

private:
    engine::Ref<GameLoader> _gameLoader;
    engine::SignalBus* _signal = nullptr;
    engine::Ref<InfoPopUpView> _infoPopUpView;
    engine::Ref<UIView> _view;
    // A data asset: lives for the whole run.
    WorldSetting* _worldSetting = nullptr;
    std::string _unitName;
    const engine::Sprite* _unitIcon = nullptr;
    std::vector<ResourceAmountDatabase> _rewardDataList;
    std::vector<engine::Ref<RewardChest>> _rewardChestList;
    bool _isLocked = false;
    // Made in OnStart, ended in OnDestroy.
    engine::ScopedConnections _subscriptions;
};
