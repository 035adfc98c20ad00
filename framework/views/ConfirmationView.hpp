#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/DialogButtonListeners.hpp"
#include "framework/views/UIView.hpp"

// The global yes/no dialog. It pauses the game while it is open.
class ConfirmationView : public engine::Component {
public:
    engine::Ref<UIView> view;
    engine::Ref<engine::Button> positiveButton;
    engine::Ref<engine::Button> negativeButton;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> messageText;

    void Inject(engine::Resolver& resolver) override;

    // Each answer hides the dialog (which resumes the game) and then runs its callback.
    void ShowConfirmation(const std::string& headerTitle, const std::string& descriptionMessage,
                          bool showNegative, std::function<void()> onPositive,
                          std::function<void()> onNegative);
    void Hide();

private:
    engine::Ref<TimeManager> _timeManager;
    DialogButtonListeners _listeners;
};
