#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

class GameLoader;
class WorldLevelHolderView;

// A path of level markers through a world's picture.
class WorldProgressView : public engine::Component {
public:
    // Template of a WorldLevelHolderView.
    const engine::ObjectTemplate* levelHolderTemplate = nullptr;
    // The path's corners, in order.
    std::vector<engine::Ref<engine::Transform>> pathTransforms;

    void Inject(engine::Resolver& resolver) override;

    // The path's corners resampled into count evenly spaced points.
    std::vector<engine::Vector3> GetPathPoints(int count) const;
    // count points at equal distances along the path through points, its ends included;
    // nothing for a count below 2 or fewer than 2 points.
    static std::vector<engine::Vector3> GetEvenlySpacedPoints(
        const std::vector<engine::Vector3>& points, int count);

private:
    engine::Ref<GameLoader> _gameLoader;
    std::vector<engine::Ref<WorldLevelHolderView>> _levelHolders;
};
