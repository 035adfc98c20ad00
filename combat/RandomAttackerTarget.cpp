/*
 * Shuffles by sorting indices on random keys and then copying the candidates out in that order;
 * the input list is left untouched.
 */
#include "combat/RandomAttackerTarget.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"

bool RandomAttackerTarget::GetDamageableTarget(Damageable* /*player*/,
                                               const DamageableList* damageables,
                                               DamageableList& result) const {
    result.clear();
    if (!damageables) return true;
    _keys.clear();
    for (std::size_t i = 0; i < damageables->size(); ++i)
        _keys.push_back({engine::Random::Value(), i});
    // Keys 0.7, 0.2 and 0.5 yield candidates 1, 2, 0. The index settles equal keys, as std::sort
    // isn't stable.
    std::sort(_keys.begin(), _keys.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    for (const Keyed& keyed : _keys) result.push_back((*damageables)[keyed.index]);
    return true;
}
