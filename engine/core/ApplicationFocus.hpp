#pragma once

#include "engine/core/Application.hpp"
#include "engine/core/Event.hpp"

namespace engine {

// Whether the application has the player's attention. The host reports changes (a window losing
// focus, the application going to the background); before it shuts down it reports the focus
// lost, so components keep what must survive the run. An application starts focused.
class ApplicationFocus final : public FrameSystem {
public:
    explicit ApplicationFocus(Application& app);
    void Step(FramePhase) override {}

    // The current application's focus, or nullptr (logged) without an application.
    static ApplicationFocus* Current();
    // The host's call: raises OnFocusChanged when the focus changes, at once.
    static void Report(bool hasFocus);

    bool hasFocus() const { return _hasFocus; }
    void Set(bool hasFocus);

    // True when the application gains focus, false when it loses it.
    Event<bool> OnFocusChanged;

private:
    bool _hasFocus = true;
};

}  // namespace engine
