#pragma once

#include <vector>

#include "engine/camera/ImpulseDefinition.hpp"
#include "engine/core/Application.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// The impulses raised and not yet over. Their time runs on the frame clock (Time), so a shake is
// the same at every run with the same steps.
class ImpulseManager final : public FrameSystem {
public:
    explicit ImpulseManager(Application& app);
    void Step(FramePhase phase) override { (void)phase; }

    static ImpulseManager& Current();

    // Starts an impulse now (the current frame's time) with a copy of the definition.
    void Raise(const ImpulseDefinition& definition, Vector3 velocity);
    // The sum of the impulses on channels in the mask, at the current frame's time; impulses
    // that are over are dropped.
    Vector3 OffsetAt(int channelMask);
    int activeCount() const { return static_cast<int>(_impulses.size()); }
    void Clear() { _impulses.clear(); }

private:
    struct Impulse {
        ImpulseDefinition definition;
        Vector3 velocity;
        double startTime;
        double startUnscaled;
    };

    std::vector<Impulse> _impulses;
};

}  // namespace engine
