/*
 * Spawns a button per reward, grows each from nothing and calls back once the longest growth is
 * over. Each call adds to the buttons already there; none are removed here.
 */
#include "framework/resources/RewardsView.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/resources/ResourceButton.hpp"

void RewardsView::Inject(engine::Resolver& resolver) {
    _soundManager = resolver.Resolve<SoundManager>();
}

void RewardsView::AddRewards(const std::vector<ResourceAmountData>& rewardDatas,
                             std::function<void()> onComplete) {
    // A missing template is logged once and ends the loop at its first entry, but the completion
    // call is still scheduled.
    if (!resourcePanelPrefab && !rewardDatas.empty())
        engine::Log::Error("RewardsView on '" + name() + "' has no reward template.");
    engine::Transform* parent = resourcePanelParent ? resourcePanelParent.Get() : &transform();
    int index = 0;
    for (const ResourceAmountData& reward : rewardDatas) {
        // Counted before the entry can fail, so a skipped entry keeps its step: the third reward
        // takes 1.5 s even if the second made no button.
        ++index;
        if (!resourcePanelPrefab) break;
        engine::SceneObject* object = engine::Spawn(*resourcePanelPrefab, parent);
        ResourceButton* button = object ? object->GetComponent<ResourceButton>() : nullptr;
        if (!button) {
            engine::Log::Error("RewardsView on '" + name() +
                               "': the template made no ResourceButton.");
            if (object) engine::Destroy(object);
            continue;
        }
        button->Init(reward.resourceData, reward.amount, nullptr);
        _buttons.emplace_back(button);
        engine::Transform& shown = button->transform();
        shown.SetLocalScale(engine::Vector3::zero());
        // All start together, so the later entries grow more slowly.
        engine::Tween::Scale(shown, 1.0f, static_cast<float>(index) * kStepSeconds)
            .SetUnscaled(true);
        if (_soundManager)
            _soundManager->PlayRandomPitch(resourceAppearClip, transform().position());
    }
    // One step longer than the last growth: with 3 rewards that ends at 1.5 s and the callback
    // comes at 2 s. An empty list still waits 0.5 s, and entries that made no button count too.
    const float wait = static_cast<float>(rewardDatas.size() + 1) * kStepSeconds;
    engine::Tween::DelayedCall(
        wait,
        [callback = std::move(onComplete)] {
            if (callback) callback();
        },
        true)
        .SetOwner(*this);
}
