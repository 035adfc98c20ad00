#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class Checkpoint;
class TriggerBase;

// Completes a goal when a walk-in zone is satisfied, once its preconditions are met.
class TriggerCheckpoint : public engine::Component {
public:
    engine::Ref<TriggerBase> trigger;
    Checkpoint* checkpoint = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerSatisfy();

private:
    engine::ScopedConnection _satisfied;
};
