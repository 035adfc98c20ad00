#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Easing.hpp"

namespace QuarNel::Feel {

// Floor tiles that rise into place one after another, each after its own random delay, and
// sink away again.
class FloorAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> tiles;
    float totalAnimationDuration = 2.0f;
    float riseHeight = 1.0f;
    engine::Ease easeType = engine::Ease::OutBack;

    // Lowers the tiles, ready to appear.
    void OnEnable() override;

    // Lowers every present tile by riseHeight at once.
    void ResetTiles();
    void Appear();
    // Always with back ease-in, whatever easeType is.
    void Disappear();
    void OnValidate() const;

private:
    void MoveTiles(float by, engine::Ease ease);
};

}  // namespace QuarNel::Feel
