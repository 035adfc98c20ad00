#pragma once

#include "engine/core/Ref.hpp"
#include "tutorial/CheckpointPresenterBase.hpp"

namespace engine {
class CanvasGroup;
}

// Fades a panel in while its goal is presented and out once it is completed.
class CheckpointPresenterView : public CheckpointPresenterBase {
public:
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> view;

    void OnStart() override;
    void Present() override;
    void StopPresenting(Checkpoint* completed) override;

private:
    void FadeTo(float alpha);
};
