#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "combat/AttackTargetBase.hpp"

// Nearest first: every present candidate but the player, each once, by squared distance from
// the player; equal distances keep their input order. Nothing without a list (or a player to
// measure from).
class ClosestAttackerTarget : public AttackTargetBase {
public:
    bool GetDamageableTarget(Damageable* player, const DamageableList* damageables,
                             DamageableList& result) const override;
    using AttackTargetBase::GetDamageableTarget;

private:
    struct Candidate {
        Damageable* damageable;
        std::uint64_t id;
        std::size_t index;
        float sqDistance;
    };
    // Reused by every pick, so picking allocates nothing once it has grown.
    mutable std::vector<Candidate> _candidates;
};
