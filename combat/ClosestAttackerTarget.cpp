#include "combat/ClosestAttackerTarget.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.hpp"

bool ClosestAttackerTarget::GetDamageableTarget(Damageable* player,
                                                const DamageableList* damageables,
                                                DamageableList& result) const {
    result.clear();
    if (!damageables || !player) return false;
    const engine::Vector3 from = player->transform().position();
    _candidates.clear();
    for (std::size_t i = 0; i < damageables->size(); ++i) {
        Damageable* damageable = (*damageables)[i].Get();
        if (!damageable || damageable == player) continue;
        float sqDistance = (damageable->transform().position() - from).SqrMagnitude();
        // A NaN key would break the sort's ordering; such a target goes last.
        if (std::isnan(sqDistance)) sqDistance = std::numeric_limits<float>::infinity();
        _candidates.push_back({damageable, damageable->InstanceId(), i, sqDistance});
    }
    // Each target once (its first entry), without comparing every pair.
    std::sort(_candidates.begin(), _candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.id != b.id ? a.id < b.id : a.index < b.index;
    });
    _candidates.erase(
        std::unique(_candidates.begin(), _candidates.end(),
                    [](const Candidate& a, const Candidate& b) { return a.id == b.id; }),
        _candidates.end());
    // The index breaks ties, so equal distances keep their input order (and the sort needs no
    // buffer of its own).
    std::sort(_candidates.begin(), _candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.sqDistance != b.sqDistance ? a.sqDistance < b.sqDistance : a.index < b.index;
    });
    for (const Candidate& candidate : _candidates) result.emplace_back(candidate.damageable);
    return true;
}
