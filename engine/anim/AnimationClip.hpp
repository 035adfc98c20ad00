#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animation asset: its name, length in seconds and whether it loops. Headless, so the curves
// themselves are not kept. Content owns clips; players and cues refer to them by pointer.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
};

// A clip with the way it is to be played: the fade into it, its speed and, when set, the point
// (0 to 1 of its length) it starts from on every play. Without a start point, playing a clip that
// is already playing lets it go on.
struct ClipCue {
    const AnimationClip* clip = nullptr;
    float fadeDuration = 0.25f;
    float speed = 1.0f;
    std::optional<float> normalizedStartTime;
};

// The named set of bones or body parts a layer animates (the rest of the body keeps what the
// layers below give it). State only.
struct BodyMask {
    std::string name;
    std::vector<std::string> parts;

    bool Contains(std::string_view part) const {
        return std::find(parts.begin(), parts.end(), part) != parts.end();
    }
};

}  // namespace engine
