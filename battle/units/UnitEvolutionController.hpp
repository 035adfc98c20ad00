#pragma once

#include <vector>

#include "battle/units/EvolutionConfig.hpp"
#include "engine/core/Component.hpp"

class BagItemData;

namespace engine {
class SignalBus;
class SpriteRenderer;
}  // namespace engine

// Applies a unit's evolution steps: an enemy forced to a step by the wave spawner, or a unit
// spawned from a board item at the item's evolution level.
class UnitEvolutionController : public engine::Component {
public:
    // Applying a level applies every step up to it; otherwise only the step of that level.
    bool keepUnlockedEvolutions = true;
    std::vector<EvolutionConfig> evolutionConfigs;

    void Inject(engine::Resolver& resolver) override;

    // evolutionIndex counts config positions; below 0 nothing happens. With a body renderer the
    // step's sprite override (of the last step when the index is beyond them) shows.
    void ForceEvolveUnit(int evolutionIndex, engine::SpriteRenderer* bodyRenderer);
    // By the item type's evolution level against each step's unlockAtEvolutionLevel.
    void EvolveUnit(const BagItemData* bagItem);
    void ApplyEvolution(int evolutionConfigIndex);

private:
    bool HasConfigsOrLog(const char* operation) const;

    engine::SignalBus* _signal = nullptr;
};
