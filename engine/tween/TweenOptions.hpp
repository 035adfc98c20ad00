#pragma once

namespace engine {

// How a rotation tween gets from its start to its end.
enum class RotateMode {
    // The shortest turn between the two orientations (never more than 180 degrees).
    Shortest,
    // The Euler angles themselves are interpolated, so 0 -> 720 about y turns twice.
    EulerAngles,
};

enum class PathType {
    // Straight lines between the points.
    Linear,
    // A Catmull-Rom curve through every point, sampled with 10 subdivisions per segment.
    CatmullRom,
};

struct PathOptions {
    PathType type = PathType::CatmullRom;
    // Moves the local position instead of the world position.
    bool local = false;
    // Turns the transform to look along the path, aiming `lookAhead` (of the whole path's
    // progress, 0..1) ahead of where it is.
    bool orientToPath = false;
    float lookAhead = 0.01f;
};

}  // namespace engine
