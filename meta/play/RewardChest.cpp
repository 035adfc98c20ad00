/*
 * Drives one chest widget from the saved progress of its level. InitRewardChest binds a chest
 * number and level, and everything else reads that pair: the saved state picks the visual shown,
 * and the level's reward list feeds both the tooltip and the payout. Presses on the locked and
 * opened buttons lead to the tooltip, presses on the claimable one to the claim. A claim grants
 * the rewards, changes the saved state and then binds the same chest again, so the visual follows
 * the record.
 */
#include "meta/play/RewardChest.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/save/SaveStore.hpp"
#include "flow/RewardManager.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/views/ToolTipsView.hpp"

void RewardChest::Inject(engine::Resolver& resolver) {
    _signalBus = &resolver.signalBus();
    _tooltip = resolver.Resolve<ToolTipsView>();
    _resourceGainView = resolver.Resolve<ResourceGainView>();
    _rewardManager = resolver.Resolve<RewardManager>();
    _playerResource = resolver.Resolve<PlayerResource>();
}

void RewardChest::OnCreate() {
    _rectTransform = GetComponent<engine::RectTransform>();
}

void RewardChest::OnEnable() {
    Component::OnEnable();
    if (engine::Button* button = notClaimableButton.Get())
        _subscriptions += button->OnClick.Connect(this, &RewardChest::OnRewardButtonClicked);
    if (engine::Button* button = claimedButton.Get())
        _subscriptions += button->OnClick.Connect(this, &RewardChest::OnRewardButtonClicked);
    if (engine::Button* button = claimableButton.Get())
        _subscriptions += button->OnClick.Connect(this, &RewardChest::OnClaimButtonClicked);
}

void RewardChest::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// Chest numbers start at 1 and the record at 0, so chest 3 reads index 2 and needs at least three
// saved states. The pointer leads into the level's own vector: writing through it changes the
// progress record, and resizing the vector invalidates it.
ClaimState* RewardChest::SavedState() const {
    if (!_levelSetting || _rewardChestNumber < 1) return nullptr;
    std::vector<ClaimState>& states = _levelSetting->levelProgressData.chestStates;
    const std::size_t index = static_cast<std::size_t>(_rewardChestNumber - 1);
    return index < states.size() ? &states[index] : nullptr;
}

ClaimState RewardChest::State() const {
    const ClaimState* state = SavedState();
    return state ? *state : ClaimState::NotClaimable;
}

void RewardChest::InitRewardChest(int chestNumber, LevelSetting* levelSetting,
                                  const std::string& label) {
    // Both fields must be set before the lookups below, which read them instead of the parameters.
    _rewardChestNumber = chestNumber;
    _levelSetting = levelSetting;
    // The saved record may be shorter than the level's chests: such a chest reads as locked
    // rather than reading past the record.
    if (levelSetting && !SavedState())
        engine::Log::Warning("RewardChest: level '" + levelSetting->name +
                             "' has no saved state for chest " + std::to_string(chestNumber) +
                             "; it shows as not claimable.");
    // The state's numeric value is the index of its visual: for value 1, entry 1 is switched on
    // and the others off. Empty entries are skipped.
    const int shown = static_cast<int>(State());
    for (std::size_t i = 0; i < chestStates.size(); ++i)
        if (engine::SceneObject* visual = chestStates[i].Get())
            visual->SetActive(static_cast<int>(i) == shown);
    if (engine::TextLabel* text = chestLabel.Get()) text->text = label;
}

// Returns a copy, empty when no level is bound or the number lies past the level's reward lists.
// Without a wallet there is nothing to convert with, so the rewards come back as configured even
// if conversion was asked for.
std::vector<ResourceAmountData> RewardChest::GetRewards(bool converted) {
    if (!_levelSetting || _rewardChestNumber < 1 ||
        static_cast<std::size_t>(_rewardChestNumber) > _levelSetting->chestRewards.size())
        return {};
    const std::vector<ResourceAmountData>& rewards =
        _levelSetting->chestRewards[static_cast<std::size_t>(_rewardChestNumber - 1)]
            .resourceAmountList;
    if (!converted) return rewards;
    PlayerResource* wallet = _playerResource.Get();
    return wallet ? wallet->GetConvertedResources(rewards) : rewards;
}

void RewardChest::ShowRewardDetails() {
    std::vector<const ResourceData*> resources;
    std::vector<int> amounts;
    // Unconverted, so looking at a chest never runs the conversion. The two lists stay parallel:
    // amounts[i] belongs to resources[i].
    for (const ResourceAmountData& reward : GetRewards(false)) {
        resources.push_back(reward.resourceData);
        amounts.push_back(reward.amount);
    }
    if (ToolTipsView* tooltip = _tooltip.Get())
        tooltip->ShowToolTip(_rectTransform.Get(), resources, amounts);
}

void RewardChest::OnClaimButtonClicked() {
    ClaimState* state = SavedState();
    if (!state || *state != ClaimState::Claimable) {
        engine::Log::Warning("RewardChest: chest " + std::to_string(_rewardChestNumber) +
                             " is not claimable; nothing is granted.");
        return;
    }
    PlayerResource* wallet = _playerResource.Get();
    if (!wallet) return;
    const int chestNumber = _rewardChestNumber;
    LevelSetting* level = _levelSetting;
    // No field keeps the label, so it is read back from the text for the rebinding at the end.
    const std::string label = chestLabel ? chestLabel->text : std::string();
    {
        // The rewards and the claimed state reach the file in one write: a kill keeps both or
        // neither, never a paid chest still claimable or a claimed one unpaid.
        engine::SaveGroup claim;
        // Converted once and kept, so the gain view shows the very list that was paid out, even
        // where a reward converts at random.
        const std::vector<ResourceAmountData> rewards = GetRewards(true);
        for (const ResourceAmountData& reward : rewards)
            wallet->GainResource(reward.resourceData, static_cast<float>(reward.amount));
        if (ResourceGainView* gain = _resourceGainView.Get()) gain->Show(rewards);
        // Looked up afresh after the grants, since the earlier pointer would dangle if chestStates
        // had been resized meanwhile.
        if (ClaimState* saved = SavedState()) *saved = ClaimState::Claimed;
        // Must stay inside the block: the save group ends at the closing brace.
        if (RewardManager* manager = _rewardManager.Get()) manager->Save();
    }
    InitRewardChest(chestNumber, level, label);
}

// Sets all three buttons, whichever is showing, so the setting still holds after the chest changes
// state.
void RewardChest::SetRewardButton(bool state) {
    for (engine::Button* button :
         {notClaimableButton.Get(), claimableButton.Get(), claimedButton.Get()})
        if (button) button->interactable = state;
}
