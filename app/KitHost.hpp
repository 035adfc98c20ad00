#pragma once

#include <functional>
#include <ostream>

#include "app/Options.hpp"

namespace engine {
class Application;
}

struct KitHostSettings {
    // Game seconds a step of the course (a station, a sink, a level of the mill, a walk, a
    // screen's tap) may take before the run gives up on it.
    float stepBudgetSeconds = 40.0f;
    // Optional: looks at the course after every frame.
    std::function<void(engine::Application&)> afterFrame;
};

// Plays levels of the kit's sample course: the project-wide context, then the course's scene,
// with the kit's autoplayer at the screens and the joystick until the levels asked for (one
// unless --levels says) are complete and the next one saved, or a step runs out of time.
// Its save is kit/save.json under the options' save folder. Returns the exit status.
int RunKitSample(const Options& options, std::ostream& out, std::ostream& err,
                 const KitHostSettings& settings = {});
