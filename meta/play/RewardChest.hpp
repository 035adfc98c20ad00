#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/LevelProgressData.hpp"
#include "framework/resources/ResourceData.hpp"

namespace engine {
class SceneObject;
class SignalBus;
}  // namespace engine

class LevelSetting;
class PlayerResource;
class ResourceGainView;
class RewardManager;
class ToolTipsView;

// One chest of a level in its saved state: a locked or opened chest shows what it holds, a
// claimable one pays out when pressed.
class RewardChest : public engine::Component {
public:
    engine::Ref<engine::Button> notClaimableButton;
    engine::Ref<engine::Button> claimableButton;
    engine::Ref<engine::Button> claimedButton;
    // One per ClaimState, in its numeric order.
    std::vector<engine::Ref<engine::SceneObject>> chestStates;
    engine::Ref<engine::TextLabel> chestLabel;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Binds the widget to chest chestNumber (from 1) of the level and shows its state.
    void InitRewardChest(int chestNumber, LevelSetting* levelSetting, const std::string& label);
    // The chest's rewards, random ones turned into what they convert into when asked.
    std::vector<ResourceAmountData> GetRewards(bool converted);
    void ShowRewardDetails();
    // Grants the chest and marks it claimed, all in one write to the save; nothing for a chest
    // that is not claimable.
    void OnClaimButtonClicked();
    void OnRewardButtonClicked() { ShowRewardDetails(); }
    void SetRewardButton(bool state);

    // The saved state, or NotClaimable when the level's record has no state for this chest.
    ClaimState State() const;
    int ChestNumber() const { return _rewardChestNumber; }
    const LevelSetting* Level() const { return _levelSetting; }

private:
    // The saved state, null when the record lacks it.
    ClaimState* SavedState() const;

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<ToolTipsView> _tooltip;
    engine::Ref<ResourceGainView> _resourceGainView;
    engine::Ref<RewardManager> _rewardManager;
    engine::Ref<PlayerResource> _playerResource;
    int _rewardChestNumber = 0;
    // A data asset: lives for the whole run.
    LevelSetting* _levelSetting = nullptr;
    engine::Ref<engine::RectTransform> _rectTransform;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
