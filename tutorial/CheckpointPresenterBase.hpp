#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"

class Checkpoint;

// Shows a goal while it is presented; the work starts presentDelay seconds of game time after
// each presentation.
class CheckpointPresenterBase : public engine::Component {
public:
    Checkpoint* checkpoint = nullptr;
    float presentDelay = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    virtual void Present() {}
    virtual void StopPresenting(Checkpoint*) {}
    void PresentWithDelay(Checkpoint* presented);
    bool IsSameCheckpoint(const Checkpoint* other) const { return other == checkpoint; }

private:
    engine::ScopedConnections _subscriptions;
};
