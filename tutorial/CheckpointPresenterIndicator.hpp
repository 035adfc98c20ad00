#pragma once

#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "tutorial/CheckpointPresenterBase.hpp"

namespace engine {
class SceneObject;
}
class Indicator;

// Points an indicator at a place in the world while its goal is presented.
class CheckpointPresenterIndicator : public CheckpointPresenterBase {
public:
    engine::Ref<Indicator> indicator;
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 indicatorOffset{};

    void Present() override;
    void StopPresenting(Checkpoint* completed) override;
    virtual void SetTarget(engine::Vector3 position);
};
