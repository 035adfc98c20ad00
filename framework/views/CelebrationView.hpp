#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/DialogButtonListeners.hpp"
#include "framework/views/UIView.hpp"

// The global celebration of a level-up or an unlock. It does not pause the game, but closing
// it sets the default time scale again, as every global dialog does.
class CelebrationView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::Button> positiveButton;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> messageText;
    engine::Ref<engine::ParticleSystem> celebrationParticle;

    void Inject(engine::Resolver& resolver) override;

    // The positive button hides the dialog and then runs onPositive.
    void ShowCelebration(const std::string& headerTitle, const std::string& descriptionMessage,
                         std::function<void()> onPositive);
    void Hide();

private:
    engine::Ref<TimeManager> _timeManager;
    DialogButtonListeners _listeners;
};
