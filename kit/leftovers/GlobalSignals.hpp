#pragma once

// The prototype's scene-wide signals; a scene that uses them declares them on its bus.
class GlobalSignals {
public:
    // The walkable paths changed (a zone was satisfied) and should be updated.
    struct PathUpdateSignal {};
};
