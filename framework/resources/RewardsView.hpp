#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "framework/resources/ResourceData.hpp"

class ResourceButton;
class SoundManager;

// The end screen's reward list: every entry pops in at once, the later ones growing more slowly.
class RewardsView : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.5f;

    // Template of a ResourceButton.
    const engine::ObjectTemplate* resourcePanelPrefab = nullptr;
    engine::Ref<engine::Transform> resourcePanelParent;
    const engine::AudioClip* resourceAppearClip = nullptr;

    void Inject(engine::Resolver& resolver) override;

    // onComplete runs (n + 1) x 0.5 s of unscaled time later, n being the number of rewards.
    void AddRewards(const std::vector<ResourceAmountData>& rewardDatas,
                    std::function<void()> onComplete);

    const std::vector<engine::Ref<ResourceButton>>& ResourceButtons() const { return _buttons; }

private:
    engine::Ref<SoundManager> _soundManager;
    std::vector<engine::Ref<ResourceButton>> _buttons;
};
