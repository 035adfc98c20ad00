#pragma once

#include "engine/core/Application.hpp"

namespace engine {

// The one listener of the running application: its volume scales every audio source (0 mutes
// them all, 1 leaves them as they are). One per application; a new application starts at 1.
class AudioListener final : public FrameSystem {
public:
    explicit AudioListener(Application& app);
    void Step(FramePhase) override {}

    // 1 without an application.
    static float Volume();
    // Clamped to 0..1 (NaN gives 0); ignored (logged) without an application.
    static void SetVolume(float volume);

private:
    float _volume = 1.0f;
};

}  // namespace engine
