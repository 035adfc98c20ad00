#pragma once

#include <cstddef>
#include <vector>

#include "combat/AttackTargetBase.hpp"

// Every candidate, unfiltered, shuffled: each gets a uniform key in [0, 1] (drawn in input
// order) and the list goes by key, equal keys in input order. A missing list counts as empty.
class RandomAttackerTarget : public AttackTargetBase {
public:
    bool GetDamageableTarget(Damageable* player, const DamageableList* damageables,
                             DamageableList& result) const override;
    using AttackTargetBase::GetDamageableTarget;

private:
    struct Keyed {
        float key;
        std::size_t index;
    };
    mutable std::vector<Keyed> _keys;
};
