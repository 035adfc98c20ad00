#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/DialogButtonListeners.hpp"
#include "framework/views/RvButton.hpp"
#include "framework/views/UIView.hpp"

// The global offer of a reward for watching a video. It pauses the game while it is open.
class RvConfirmationView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<RvButton> positiveButton;
    engine::Ref<engine::Button> negativeButton;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> messageText;

    void Inject(engine::Resolver& resolver) override;

    // A reward or the negative button hides the dialog (which resumes the game) and then runs
    // its callback.
    void ShowConfirmation(const std::string& headerTitle, const std::string& descriptionMessage,
                          const engine::Sprite* icon, const std::string& placement,
                          std::function<void()> onRewarded, std::function<void()> onClosed);
    void Hide();

private:
    engine::Ref<TimeManager> _timeManager;
    DialogButtonListeners _listeners;
};
