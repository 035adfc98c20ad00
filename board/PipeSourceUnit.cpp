/*
 * Forwards the lifecycle calls to UnitBase and leaves rays, neighbours and power supply as empty
 * overrides, so they have no effect.
 */
#include "board/PipeSourceUnit.hpp"

void PipeSourceUnit::OnActivated() {
    UnitBase::OnActivated();
}

void PipeSourceUnit::OnDeactivated() {
    UnitBase::OnDeactivated();
}

void PipeSourceUnit::OnBattleStart() {
    UnitBase::OnBattleStart();
}

void PipeSourceUnit::AddIncomingRay(RayController*) {}

void PipeSourceUnit::AddNeighbour(engine::SceneObject*) {}

void PipeSourceUnit::SupplyPower() {}
