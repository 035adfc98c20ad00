#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ILevelRunState;
class UnitData;

// Drops a unit of a set kind into the level's player-side zone, flying in from the spawner's
// position (bound to a control in the editor).
class PlayerUnitSpawner : public engine::Component {
public:
    const UnitData* unit = nullptr;

    void Inject(engine::Resolver& resolver) override;

    void Spawn();

private:
    engine::Ref<ILevelRunState> _levelManager;
};
