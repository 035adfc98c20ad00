#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PageScroll.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/views/UIView.hpp"

namespace engine {
class SceneObject;
class SignalBus;
}  // namespace engine

class BagItemsManager;
class GameLoader;
class LevelInfoButton;
class LevelSetting;
class SettingView;

// The chapter map: a page-snapping scroll with a card for the current world, centred on it,
// and a caption telling whether the card in view is the current chapter or still locked.
class LevelMapsView : public engine::Component {
public:
    static constexpr float kStartCentreDelay = 0.2f;
    static constexpr const char* kCurrentChapter = "The Current Chapter";
    static constexpr const char* kLockedChapter = "Complete Previous Chapters to Unlock";

    // The map's screen.
    engine::Ref<UIView> view;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::TextLabel> buttonText;
    engine::Ref<engine::Image> bgImage;
    float paddingValue = 0.45f;
    // A pointer towards earlier rewards.
    engine::Ref<engine::SceneObject> rewardDirectionVisual;
    // Template of a LevelInfoButton.
    const engine::ObjectTemplate* levelInfoButtonPrefab = nullptr;
    engine::Ref<engine::Transform> parentOfInfoPanelItemCardView;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Puts the scroll on the current world after `delay` seconds of unscaled time (at once
    // for no delay).
    void CenterToCurrentWorld(float delay);
    // Where the centring puts the scroll; none (logged) when the current world is unknown.
    bool CentringTarget(float& target) const;
    bool HasClaimableRewardInPrevious() const { return false; }
    void ShowPreviousRewardHint(bool isVisible);
    void OnChestRewarded() {}
    void UpdateCurrentLevel(LevelInfoButton*) {}
    void BackToMainMenu();
    // The card at the scroll's position; null when there is none.
    LevelInfoButton* GetVisibleLevelInfoButton();
    void UpdateSelectButtonVisuals(LevelInfoButton* card);
    // a and b are the four world corners of two rectangles, bottom-left first.
    static bool IsRectOverlapping(const engine::Vector3 a[4], const engine::Vector3 b[4]);
    void SelectVisibleLevel();

    const std::vector<engine::Ref<LevelInfoButton>>& Cards() const {
        return _infoPanelItemCardViewList;
    }
    engine::PageScroll* Pages() const { return _pageScroll.Get(); }
    bool IsShowingPreviousRewardHint() const { return _isShowingPreviousRewardHint; }

private:
    void OnShowed() { CenterToCurrentWorld(0.0f); }
    void OnScroll(engine::Vector2 position);
    void OnChestRewardedSignal(const MainMenuInstaller::ChestRewarded&) { OnChestRewarded(); }
    void MoveTo(float position);

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<SettingView> _settingView;
    engine::Ref<BagItemsManager> _bagItemsManager;
    engine::Ref<engine::PageScroll> _pageScroll;
    engine::Vector3 _originalPositionOfRewardDirectionImage;
    // A data asset: lives for the whole run.
    const LevelSetting* _currentLevelSetting = nullptr;
    std::vector<engine::Ref<LevelInfoButton>> _infoPanelItemCardViewList;
    bool _isShowingPreviousRewardHint = false;
    engine::Vector3 _originalScaleOfRewardDirectionImage{1.0f, 1.0f, 1.0f};
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
