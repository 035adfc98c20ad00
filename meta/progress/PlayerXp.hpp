#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/ButtonFeedback.hpp"

class CelebrationView;
class CostData;
class PlayerResource;
class ResourceData;

// The player's level and experience, both held by the wallet: a new player is level 1, and
// while the next level's experience is gathered (up to level 10) the level-up button is on and
// its indicator pulses; the button opens a celebration whose button levels up.
class PlayerXp : public engine::Component {
public:
    static constexpr int kMaxLevel = 10;
    // The first level the experience table prices.
    static constexpr int kFirstLevelUp = 2;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTilt = 10.0f;
    static constexpr float kPulseDuration = 0.5f;
    static constexpr const char* kLevelUpTitle = "Level Up";
    static constexpr const char* kLevelUpMessage = "You have leveled up!\nNew Towers unlocked!";

    // Editor-set.
    const ResourceData* currentXp = nullptr;
    // The player level: its wallet amount is the level (the collection's playerXp).
    const ResourceData* currentLevel = nullptr;
    // The experience needed to reach each level; rows for levels 2 to 10.
    const CostData* xpRequirements = nullptr;
    // Optional.
    engine::Ref<engine::Slider> currentXpSlider;
    engine::Ref<engine::TextLabel> xpLevelText;
    engine::Ref<ButtonFeedback> levelUpButton;
    // Pulses while a level-up is possible.
    engine::Ref<engine::Image> levelUpIndicator;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUpdate() override;

    // The level resource's amount rounded to the nearest integer, halves to even (2.5 reads 2,
    // 3.5 reads 4), as the collection reads it for its unlocks.
    int CurrentLevel() const;
    // Below level 10 and holding at least the next level's experience.
    bool CanLevelUp() const;
    // Spends the next level's experience and gains a level, both in one save write. Refused
    // (logged) when CanLevelUp is false: nothing is spent for a level that cannot be had.
    void LevelUp();
    void AddXp(int amount);
    void UpdateXpUI();
    void AnalyzeXp() { UpdateXpUI(); }
    void OnLevelUpButtonClicked();

    bool IsPulsing() const { return buttonTween.IsActive(); }

private:
    // The experience that reaches `level`; none when the table lacks it (logged once per level,
    // since the check runs every frame).
    std::optional<float> XpCostOf(int level) const;
    void StartPulse();
    void StopPulse();
    void SetButtonOn(bool on);

    engine::Ref<CelebrationView> _celebrationView;
    // The running pulse: the scale; the tilt runs beside it.
    engine::TweenHandle buttonTween;
    engine::TweenHandle _tiltTween;
    engine::Ref<PlayerResource> _playerResource;
    // The level whose missing cost was logged last (-1: the table itself is missing).
    mutable int _reportedMissingLevel = 0;
    engine::ScopedConnection _buttonClick;
};
