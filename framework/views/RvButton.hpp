#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/services/AdsManager.hpp"
#include "framework/views/ButtonFeedback.hpp"

// The button of every rewarded-video offer. No video provider is wired in: the button reports
// the video as unavailable every frame, so it always looks locked and its clicks give the locked
// feedback; nothing raises OnClicked or OnRewarded.
class RvButton : public engine::Component {
public:
    bool autoInit = true;
    engine::Ref<ButtonFeedback> buttonFeedback;
    std::string placementName;
    std::string placementId;
    engine::Ref<engine::SceneObject> rewardAvailablePanel;
    engine::Ref<engine::SceneObject> rewardUnavailablePanel;
    bool hideOnRewarded = false;
    bool canCancelReward = false;
    engine::Ref<ButtonFeedback> cancelButton;
    // Seconds of unscaled time after Init before the cancel button shows.
    float showCancelAfter = 5.0f;
    engine::Event<> OnClicked;
    engine::Event<const std::string&> OnRewarded;
    engine::Event<> OnCancelled;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    ButtonFeedback* CancelButton() const { return cancelButton.Get(); }

    void Init();
    void SetPlacement(const std::string& placement);
    void CancelReward();
    // Where a rewarded video would be requested for the placement.
    void ShowRv();

private:
    void ShowCancelButton();
    void SetCancelButtonShown(bool shown);

    engine::Ref<AdsManager> _adsManager;
    bool _available = false;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
    // The cancel button's clicks, made when it shows and kept across disables.
    engine::ScopedConnection _cancelClicked;
};
