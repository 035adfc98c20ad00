#pragma once

#include <optional>
#include <string>

#include "combat/DamageableDistance.hpp"
#include "engine/render/Sprite.hpp"

// How a weapon picks its targets among those its sensor holds; an item type names one. The
// kinds of picker derive from it.
//
// A picker never changes the caller's list. "Nothing" (no list at all) is the answer false;
// the result is then empty, so a caller that ignores the answer still sees no targets.
class AttackTargetBase {
public:
    std::string name;
    // Shown with the label "Target" in the item views.
    const engine::Sprite* targetIcon = nullptr;
    std::string targetText;

    virtual ~AttackTargetBase() = default;

    // Writes the ordered targets into `result` (emptied first; its capacity is kept, so a
    // caller that keeps one buffer allocates nothing once it has grown). `damageables` may be
    // missing (null) and may hold destroyed entries. `result` must not be `damageables`.
    virtual bool GetDamageableTarget(Damageable* player, const DamageableList* damageables,
                                     DamageableList& result) const = 0;

    // The same as a new list; no value for "nothing".
    std::optional<DamageableList> GetDamageableTarget(Damageable* player,
                                                      const DamageableList* damageables) const;

protected:
    AttackTargetBase() = default;
};
