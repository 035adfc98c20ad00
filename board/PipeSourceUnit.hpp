#pragma once

#include <vector>

#include "board/UnitBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

// The head of a pipe network. Pipes are drawn on the board but pass no power: the network
// they would form is not wired, so a power unit is only fed by rays.
class PipeSourceUnit : public UnitBase {
public:
    float SourcePower = 1.0f;
    std::vector<engine::Ref<engine::Transform>> SourceOutputs;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddIncomingRay(RayController* ray) override;
    void AddNeighbour(engine::SceneObject* neighbour) override;
    virtual void SupplyPower();
};
