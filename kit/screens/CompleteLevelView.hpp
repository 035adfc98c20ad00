#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace engine {
class SignalBus;
}
class PlayerResource;
class StorageManager;
class UIUtils;
class UIView;

// The level-complete screen: the score counts up, the wallet's icons fly out of it, and the
// next button shows once they have landed.
class CompleteLevelView : public engine::Component {
public:
    // One flying icon per whole this many points.
    static constexpr float kScorePerIcon = 30.0f;

    engine::Ref<UIView> view;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::TextLabel> scoreText;
    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::Button> nextButton;
    float spreadFactor = 10.0f;
    float scoreIncrementDuration = 1.0f;
    float moveToResourceDuration = 1.0f;

    int CurrentScore() const { return _currentScore; }
    void SetCurrentScore(int score);

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelComplete();
    void WinButtonClick();

private:
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<PlayerResource> _playerResource;
    StorageManager* _storageManager = nullptr;
    engine::Ref<UIUtils> _utils;
    int _currentScore = 0;
    int _finalCurrentScore = 0;
    engine::ScopedConnections _subscriptions;
};
