#pragma once

#include <vector>

#include "board/PipeSourceUnit.hpp"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

// A pipe piece: it shows its level and its active or inactive look, but takes and passes no
// power (its neighbour and output tests always fail).
class PipeUnit : public PipeSourceUnit {
public:
    // Shows the item's level; may be none.
    engine::Ref<engine::TextLabel> levelText;

    void OnCreate() override;
    void OnStart() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddNeighbour(engine::SceneObject* neighbour) override;
    void SupplyPower() override;

    bool EvaluateInputNeighbour(const engine::SceneObject* neighbour) const;
    bool EvaluateOutputSource(const engine::Transform* source) const;

private:
    void SetImagesMaterial(engine::Material* material);

    std::vector<engine::Ref<engine::Image>> _materialImages;
};
