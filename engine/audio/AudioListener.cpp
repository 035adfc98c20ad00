/*
 * Gives static access to a volume stored in the current application's AudioListener system, so the
 * value lives and ends with that application.
 */
#include "engine/audio/AudioListener.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

AudioListener::AudioListener(Application&) {}

float AudioListener::Volume() {
    if (!Application::HasCurrent()) return 1.0f;
    return Application::Current().GetSystem<AudioListener>()._volume;
}

void AudioListener::SetVolume(float volume) {
    if (!Application::HasCurrent()) {
        Log::Error("AudioListener: no application is running; the volume stays.");
        return;
    }
    // NaN is tested first because std::clamp would let it through.
    Application::Current().GetSystem<AudioListener>()._volume =
        std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
