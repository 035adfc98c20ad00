#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class Damageable;
class DamageEffectType;
class TeamData;

// Trail effects were never finished: the operation has no effect and nothing calls it.
class TrailAreaEffectController : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override;

    void DoTrailDamageEffect(const DamageEffectType* effect, float effectValue,
                             float effectDuration, const TeamData* fromTeam);

private:
    engine::Ref<Damageable> _damageable;
};
