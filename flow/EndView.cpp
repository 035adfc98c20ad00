/*
 * Runs the closing sequence of a level when the bus reports a win or a loss; isWinView decides
 * which of the two an instance answers. ShowEndScreen hides the pieces, fades the background in
 * and plays the ribbon. The ribbon's end fetches the rewards and calls ShowRewards, whose own
 * callback reveals the buttons. The rewards stay in _rewards for OnMultiplyRewards, and Complete
 * ends the combat through the bus.
 */
#include "flow/EndView.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "flow/LevelManager.hpp"
#include "flow/RibbonUI.hpp"
#include "framework/resources/RewardsView.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/views/UIView.hpp"

namespace {

// Starts from the alpha the group has now. Both lambdas hold a Ref and test it, since the group
// may be destroyed while the tween runs.
void FadeTo(engine::CanvasGroup& group, float alpha, float duration) {
    engine::Ref<engine::CanvasGroup> target(group);
    engine::Tween::To<float>([target] { return target ? target->alpha : 0.0f; },
                             [target](float value) {
                                 if (target) target->alpha = value;
                             },
                             alpha, duration)
        .SetOwner(group);
}

}  // namespace

void EndView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _levelManager = resolver.Resolve<LevelManager>();
    _storageManager = resolver.Resolve<StorageManager>();
}

void EndView::OnEnable() {
    engine::Component::OnEnable();
    _subscriptions +=
        _signal->Connect<CombatSignals::LevelCompleted>(this, &EndView::OnLevelCompleted);
    _subscriptions += _signal->Connect<CombatSignals::LevelFailed>(this, &EndView::OnLevelFailed);
    if (completeButton) _subscriptions += completeButton->OnClick.Connect(this, &EndView::Complete);
}

void EndView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void EndView::OnUpdate() {
    engine::Component::OnUpdate();
    // At 30 units per second a frame of 0.02 s widens the pattern by 0.6; its height is left
    // alone.
    if (!_patternRunning) return;
    if (engine::RectTransform* pattern = backgroundPattern.Get())
        pattern->SetSizeDelta(pattern->sizeDelta() +
                              engine::Vector2{kPatternGrowth * engine::Time::deltaTime(), 0.0f});
}

void EndView::OnLevelCompleted() {
    if (!isWinView) return;
    ShowEndScreen();
}

void EndView::OnLevelFailed() {
    if (isWinView) return;
    if (_storageManager) {
        const std::string& key = _storageManager->FailHintShowed;
        // The key reads 0 until the first loss stores 1, so the hint appears once per save, not
        // once per level.
        if (_storageManager->LoadInt(key, 0) == 0) {
            if (hintView) hintView->Show(false);
            _storageManager->SaveInt(key, 1);
        }
    }
    ShowEndScreen();
}

void EndView::ShowEndScreen() {
    // The start state is set before the view is shown; otherwise buttons and rewards could flash
    // up at full strength.
    if (mainBackground) mainBackground->alpha = 0.0f;
    if (buttonsCanvasGroup) buttonsCanvasGroup->alpha = 0.0f;
    if (rewardsView) rewardsView->transform().SetLocalScale(engine::Vector3::zero());
    if (view) view->Show(false);
    if (mainBackground) FadeTo(*mainBackground, 1.0f, 0.8f);
    _patternRunning = true;
    auto onRibbonDone = [self = engine::Ref<EndView>(this)] {
        if (!self) return;
        // The rewards are read when the ribbon has finished, not when the level ends; a loss takes
        // the partial set.
        LevelManager* level = self->_levelManager.Get();
        if (level)
            self->_rewards = self->isWinView ? level->GetRewards() : level->GetRewardsPartial();
        self->ShowRewards();
    };
    // Without a ribbon the next step runs directly, so the sequence does not stall.
    if (RibbonUI* ribbon = ribbonUI.Get())
        ribbon->Show(true, onRibbonDone);
    else
        onRibbonDone();
}

void EndView::ShowRewards() {
    if (particleEffect) particleEffect->Play();
    RewardsView* list = rewardsView.Get();
    if (!list) return;
    engine::Tween::Scale(list->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    list->AddRewards(_rewards, [self = engine::Ref<EndView>(this)] {
        if (!self || !self->buttonsCanvasGroup) return;
        engine::CanvasGroup& buttons = *self->buttonsCanvasGroup;
        FadeTo(buttons, 1.0f, 0.5f);
        engine::Transform& place = buttons.transform();
        // Dropping the buttons by 50 first lets the additive move of +50 land them where they were
        // laid out: from y 200 to 150 and back to 200.
        place.SetPosition(place.position() - engine::Vector3{0.0f, 50.0f, 0.0f});
        engine::Tween::MoveAdditive(place, {0.0f, 50.0f, 0.0f}, 0.5f)
            .SetEase(engine::Ease::OutBack);
    });
}

void EndView::Complete() {
    _signal->Fire(CombatSignals::EndCombat{});
}

void EndView::OnMultiplyRewards(const std::string&) {
    std::vector<ResourceAmountData> copy;
    copy.reserve(_rewards.size());
    for (const ResourceAmountData& reward : _rewards)
        copy.emplace_back(reward.resourceData, static_cast<int>(static_cast<float>(reward.amount)));
    if (LevelManager* level = _levelManager.Get()) level->GainRewards(copy);
    if (rewardsView) rewardsView->AddRewards(copy, [] {});
}
