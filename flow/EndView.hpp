#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/resources/ResourceData.hpp"

namespace engine {
class Button;
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class SignalBus;
}  // namespace engine

class LevelManager;
class RewardsView;
class RibbonUI;
class StorageManager;
class UIView;

// The end screen of a level, once for a win and once for a loss: the result banner, then the
// rewards earned, then the button back to the menu. It only shows the rewards; the level
// manager grants them.
class EndView : public engine::Component {
public:
    // Width per second the background pattern grows while the screen lives.
    static constexpr float kPatternGrowth = 30.0f;

    engine::Ref<RibbonUI> ribbonUI;
    bool isWinView = true;
    engine::Ref<UIView> view;
    engine::Ref<RewardsView> rewardsView;
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::ParticleSystem> particleEffect;
    engine::Ref<engine::CanvasGroup> mainBackground;
    engine::Ref<engine::RectTransform> backgroundPattern;
    // Shown after the very first loss.
    engine::Ref<UIView> hintView;
    engine::Ref<engine::CanvasGroup> buttonsCanvasGroup;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    // Back to the menu.
    void Complete();
    // Grants the shown rewards once more.
    void OnMultiplyRewards(const std::string& placement);

    const std::vector<ResourceAmountData>& Rewards() const { return _rewards; }

private:
    void OnLevelCompleted();
    void OnLevelFailed();
    void ShowEndScreen();
    void ShowRewards();

    engine::SignalBus* _signal = nullptr;
    engine::Ref<LevelManager> _levelManager;
    StorageManager* _storageManager = nullptr;
    std::vector<ResourceAmountData> _rewards;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    bool _patternRunning = false;
};
