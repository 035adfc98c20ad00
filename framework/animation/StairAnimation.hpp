#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Easing.hpp"

namespace QuarNel::Feel {

// Stair tiles that rise into place, each by a height growing with its distance from a reference
// object (the farthest tile rises maxHeight), and sink away again.
class StairAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> tiles;
    engine::Ref<engine::Transform> referenceObject;
    float maxHeight = 3.0f;
    float totalAnimationDuration = 2.0f;
    engine::Ease easeType = engine::Ease::OutBack;

    // Lowers the tiles, ready to appear.
    void OnEnable() override;

    // Lowers every present tile by its height at once.
    void ResetTiles();
    void Appear();
    // Always with back ease-in, whatever easeType is.
    void Disappear();
    // The height of a tile at that distance from the reference, from the positions now.
    float CalculateHeight(float distance) const;
    // The largest distance of a present tile from the reference (0 without a reference).
    float GetMaxDistance() const;
    void OnValidate() const;

private:
    bool HasReference() const;
    // distance / maxDistance * maxHeight, 0 when every tile sits at the reference.
    float HeightFor(float distance, float maxDistance) const;
    // Every present tile with its height, all taken before any tile moves.
    void CollectHeights();
    void MoveTiles(float direction, engine::Ease ease);

    struct TileHeight {
        engine::Transform* tile;
        float height;
    };
    std::vector<TileHeight> _heights;
};

}  // namespace QuarNel::Feel
