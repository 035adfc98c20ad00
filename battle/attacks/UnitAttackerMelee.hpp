#pragma once

#include "battle/attacks/UnitAttackerBase.hpp"

// One hit on the first target, landed at the blow of the unit's attack swing.
class UnitAttackerMelee : public UnitAttackerBase {
public:
    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;

    void DoAttack(const SharedDamageableList& currentTargets) override;

private:
    void Strike();

    engine::Ref<Damageable> _damageable;
};
