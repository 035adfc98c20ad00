#pragma once

#include <vector>

#include "combat/DamageableDistance.hpp"
#include "combat/TeamData.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

// Keeps the hittable targets near a weapon. The lists it hands out are its own: read them, or
// copy them to keep or change them.
class DamageableSensorBase : public engine::Component {
public:
    // Editor-set: the sides that count as targets (a missing team matches a missing entry).
    std::vector<const TeamData*> targetTeams;

    // The live list, in the order the targets came.
    virtual const DamageableList& GetDamageables() = 0;
    // One record per present target, in list order, with its squared distance from
    // `fromTransform` (from the sensor itself when missing). Valid until the next call.
    virtual const std::vector<DamageableDistance>& GetDamageablesWithDistances(
        const engine::Transform* fromTransform) = 0;
    // The live list without destroyed entries, nearest to `from` first; null ("nothing") while
    // the sensor does not answer, which callers treat as no targets.
    virtual const DamageableList* GetUpdatedDistances(engine::Vector3 from) = 0;
    // Takes a listed target off the list as its leaving would; what lists it again (a contact
    // that goes on) puts it back at the end. A target that is not listed is ignored.
    virtual void RemoveDamageable(Damageable& damageable) = 0;
};
