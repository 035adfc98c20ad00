#pragma once

#include <functional>
#include <ostream>

#include "app/Options.hpp"

namespace engine {
class Application;
}

struct KitHostSettings {
    // Game seconds a station may take before the run gives up on it.
    float stationBudgetSeconds = 40.0f;
    // Optional: looks at the course after every frame.
    std::function<void(engine::Application&)> afterFrame;
};

// Walks the kit's sample course: the project-wide context, then the course's scene, with the
// kit's autoplayer at the joystick until every station is satisfied or one runs out of time.
// Its save is kit/save.json under the options' save folder. Returns the exit status.
int RunKitSample(const Options& options, std::ostream& out, std::ostream& err,
                 const KitHostSettings& settings = {});
