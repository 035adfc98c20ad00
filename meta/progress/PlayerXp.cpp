/*
 * Turns experience into player levels, with both amounts kept in the wallet rather than here.
 * Every frame OnUpdate asks CanLevelUp and sets the button and the pulsing indicator to match, so
 * changes to the wallet need no signal. A press opens the celebration, and its callback performs
 * the level-up; without a celebration view the level-up happens at once. The slider and level text
 * are refreshed separately, at start and after each change made through this class.
 */
#include "meta/progress/PlayerXp.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Easing.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/CostData.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "framework/views/CelebrationView.hpp"

void PlayerXp::Inject(engine::Resolver& resolver) {
    _playerResource = resolver.TryResolve<PlayerResource>();
    _celebrationView = resolver.TryResolve<CelebrationView>();
}

void PlayerXp::OnStart() {
    Component::OnStart();
    PlayerResource* wallet = _playerResource.Get();
    // A new player is level 1; granted before the first display, which would otherwise ask for
    // the cost of level 1.
    if (wallet && currentLevel && wallet->GetResourceAmount(currentLevel) < 1.0f)
        wallet->GainResource(currentLevel, 1.0f);
    UpdateXpUI();
    if (ButtonFeedback* feedback = levelUpButton.Get()) {
        if (engine::Button* button = feedback->Button())
            _buttonClick = button->OnClick.Connect(this, &PlayerXp::OnLevelUpButtonClicked);
    }
    // Both start switched off; the first update that finds a level-up possible turns them on.
    SetButtonOn(false);
    if (levelUpIndicator) levelUpIndicator->sceneObject().SetActive(false);
}

void PlayerXp::OnUpdate() {
    if (CanLevelUp()) {
        // Only started when none is running, otherwise each frame would add another pair of
        // endless tweens.
        if (!buttonTween.IsActive()) StartPulse();
        SetButtonOn(true);
        if (levelUpIndicator) levelUpIndicator->sceneObject().SetActive(true);
    } else {
        StopPulse();
        SetButtonOn(false);
        if (levelUpIndicator) levelUpIndicator->sceneObject().SetActive(false);
    }
}

// Returns 0 when the wallet or the level resource is missing.
int PlayerXp::CurrentLevel() const {
    const PlayerResource* wallet = _playerResource.Get();
    if (!wallet || !currentLevel) return 0;
    // The default rounding mode: halves to even.
    return static_cast<int>(
        std::nearbyint(static_cast<double>(wallet->GetResourceAmount(currentLevel))));
}

std::optional<float> PlayerXp::XpCostOf(int level) const {
    if (!xpRequirements) {
        // The marker keeps the per-frame check from filling the log: a problem is reported once,
        // then again only after a different one has been reported.
        if (_reportedMissingLevel != -1) {
            engine::Log::Error("PlayerXp on '" + name() + "': no xpRequirements are set.");
            _reportedMissingLevel = -1;
        }
        return std::nullopt;
    }
    for (const LevelCost& row : xpRequirements->LevelCosts())
        if (row.level == level) return row.cost;
    if (_reportedMissingLevel != level) {
        engine::Log::Error("PlayerXp on '" + name() + "': " + xpRequirements->name +
                           " has no experience cost for level " + std::to_string(level) + ".");
        _reportedMissingLevel = level;
    }
    return std::nullopt;
}

bool PlayerXp::CanLevelUp() const {
    const PlayerResource* wallet = _playerResource.Get();
    if (!wallet || !currentLevel || !currentXp) return false;
    // The amount itself and the level read from it: a fractional amount just below the cap
    // would otherwise ask for the cost of a level past it.
    const int level = CurrentLevel();
    // An amount of 9.6 is below the cap but reads as level 10; without the second test the cost of
    // level 11 would be looked up.
    if (wallet->GetResourceAmount(currentLevel) >= static_cast<float>(kMaxLevel) ||
        level >= kMaxLevel)
        return false;
    const std::optional<float> cost = XpCostOf(level + 1);
    // A missing cost row blocks the level-up instead of making it free.
    return cost && wallet->GetResourceAmount(currentXp) >= *cost;
}

void PlayerXp::LevelUp() {
    if (!CanLevelUp()) {
        engine::Log::Warning("PlayerXp on '" + name() + "': no level-up is possible now.");
        return;
    }
    // The check above guarantees both dereferences: it passes only with a wallet and with a cost
    // for the next level.
    PlayerResource& wallet = *_playerResource;
    // Read before the level rises: going from 3 to 4 costs the row of level 4, while after the
    // gain the same expression would ask for level 5.
    const float cost = *XpCostOf(CurrentLevel() + 1);
    {
        // The experience spent and the level gained reach the file in one write: a kill never
        // keeps the one without the other.
        engine::SaveGroup levelUp;
        wallet.ReduceResourceBy(currentXp, cost);
        wallet.GainResource(currentLevel, 1.0f);
    }
    engine::Log::Info(std::to_string(CurrentLevel()));
    UpdateXpUI();
}

// Only adds experience and never levels up by itself; the next update finds the new amount and
// turns the button on if it is enough.
void PlayerXp::AddXp(int amount) {
    PlayerResource* wallet = _playerResource.Get();
    if (!wallet || !currentXp) {
        engine::Log::Error("PlayerXp on '" + name() + "': no wallet or experience resource.");
        return;
    }
    wallet->GainResource(currentXp, static_cast<float>(amount));
    engine::Log::Info("Added " + std::to_string(amount) +
                      " XP. Current XP: " + FormatShortest(wallet->GetResourceAmount(currentXp)));
    UpdateXpUI();
}

// The slider runs from the experience held to the next level's cost: at level 4 its maximum is the
// cost of level 5. As levelling up spends experience, the slider then falls back to what is left
// over.
void PlayerXp::UpdateXpUI() {
    const PlayerResource* wallet = _playerResource.Get();
    const int level = CurrentLevel();
    if (engine::Slider* slider = currentXpSlider.Get()) {
        // At the cap the slider keeps showing the cost of the last level.
        const int shown = std::clamp(level + 1, kFirstLevelUp, kMaxLevel);
        // The maximum goes first, so the value is set against the new range. With no cost the old
        // maximum stays.
        if (const std::optional<float> cost = XpCostOf(shown)) slider->maxValue = *cost;
        slider->SetValue(wallet && currentXp ? wallet->GetResourceAmount(currentXp) : 0.0f);
    }
    if (engine::TextLabel* label = xpLevelText.Get()) label->text = std::to_string(level);
}

void PlayerXp::OnLevelUpButtonClicked() {
    if (!CanLevelUp()) return;
    CelebrationView* celebration = _celebrationView.Get();
    if (!celebration) {
        // The level is the player's due; a missing popup must not keep it from them.
        engine::Log::Warning("PlayerXp on '" + name() +
                             "': no celebration view; leveling up without it.");
        LevelUp();
        return;
    }
    // The callback can outlive this component, so it holds a Ref it can test instead of a bare
    // this.
    engine::Ref<PlayerXp> self(this);
    celebration->ShowCelebration(kLevelUpTitle, kLevelUpMessage, [self] {
        // The popup may have stayed open while the experience changed.
        if (self && self->CanLevelUp()) self->LevelUp();
    });
}

// Without an indicator no tween starts, so buttonTween stays inactive and each update ends here
// again.
void PlayerXp::StartPulse() {
    if (!levelUpIndicator) return;
    engine::Transform& indicator = levelUpIndicator->transform();
    // Scale and tilt share duration, looping and easing, so they swing in step: half a second out
    // to 1.2 times the size and 10 degrees, half a second back.
    buttonTween = engine::Tween::Scale(indicator, kPulseScale, kPulseDuration)
                      .SetLoops(-1, engine::LoopType::BackAndForth)
                      .SetEase(engine::Ease::InOutSine);
    _tiltTween = engine::Tween::LocalRotate(indicator, {0.0f, 0.0f, kPulseTilt}, kPulseDuration)
                     .SetLoops(-1, engine::LoopType::BackAndForth)
                     .SetEase(engine::Ease::InOutSine);
}

void PlayerXp::StopPulse() {
    // Runs on each update without a possible level-up, so it leaves early unless a pulse is
    // active.
    if (!buttonTween.IsActive() && !_tiltTween.IsActive()) return;
    buttonTween.Kill();
    _tiltTween.Kill();
    if (!levelUpIndicator) return;
    engine::Transform& indicator = levelUpIndicator->transform();
    // Killing the tweens can leave the indicator in mid-swing, so its scale and rotation are put
    // back by hand.
    indicator.SetLocalScale(engine::Vector3::one());
    indicator.SetLocalRotation(engine::Quaternion::Identity());
}

void PlayerXp::SetButtonOn(bool on) {
    if (ButtonFeedback* feedback = levelUpButton.Get())
        if (engine::Button* button = feedback->Button()) button->interactable = on;
}
