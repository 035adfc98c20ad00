#pragma once

#include <string>

namespace engine {

// A sound asset: its name and length. Content owns it; sources refer to it by pointer.
struct AudioClip {
    std::string name;
    float length = 1.0f;
};

}  // namespace engine
