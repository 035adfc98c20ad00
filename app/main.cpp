#include <cstdlib>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

// Boots the application and runs its frames headless for a few seconds of game time.
int main() {
    engine::Application app;
    app.SetFrameStep(1.0f / 120.0f);
    app.Advance(3.0f);
    engine::Log::Info("Ran " + std::to_string(engine::Time::frameCount()) + " frames.");
    return EXIT_SUCCESS;
}
