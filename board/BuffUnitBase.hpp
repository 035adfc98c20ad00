#pragma once

#include "board/FillingUnitBase.hpp"

namespace engine {
class AudioClip;
}  // namespace engine
class Stat;

// A power unit whose full fill buffs the player (coins, armour). Its fill starts from 0 at every
// activation, deactivation and fight start.
class BuffUnitBase : public FillingUnitBase {
public:
    // The fill capacity.
    Stat* unitSpawnCooldownStat = nullptr;
    const engine::AudioClip* fillClip = nullptr;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnBattleStart() override;
    void AddIncomingRay(RayController* ray) override;

    // The fill clip.
    void OnUnitValueFilled() override;
    void OnUpdate() override;

    float Capacity() const override;
};
