/*
 * Turns the host's focus reports into an event raised only on a change. Without an application,
 * Report logs the error and does nothing more.
 */
#include "engine/core/ApplicationFocus.hpp"

#include "engine/core/Log.hpp"

namespace engine {

ApplicationFocus::ApplicationFocus(Application&) {}

ApplicationFocus* ApplicationFocus::Current() {
    if (!Application::HasCurrent()) {
        Log::Error("ApplicationFocus: no application is running.");
        return nullptr;
    }
    return &Application::Current().GetSystem<ApplicationFocus>();
}

void ApplicationFocus::Report(bool hasFocus) {
    if (ApplicationFocus* focus = Current()) focus->Set(hasFocus);
}

void ApplicationFocus::Set(bool hasFocus) {
    if (_hasFocus == hasFocus) return;
    // Stored before the event, so a handler that reads hasFocus() sees the new value.
    _hasFocus = hasFocus;
    OnFocusChanged.Raise(hasFocus);
}

}  // namespace engine
