#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class GridManager;

// The dock row: lines up its children (the offered items, and the placeholder of one being
// dragged) evenly across `totalSpace`, each tilted a little to one side at random.
class HorizontalLayoutGroup3D : public engine::Component {
public:
    static constexpr float kArrangeDuration = 0.25f;
    static constexpr float kEnableDelay = 0.1f;
    static constexpr float kTilt = 5.0f;

    float totalSpace = 10.0f;

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    void Arrange();

private:
    engine::Vector3 _startPoint;
    engine::Vector3 _endPoint;
    int _lastFrameChildCount = 0;
    engine::Ref<GridManager> _gridManager;
};
