/*
 * Keeps one record per changed stat in a table shared by the whole program. Write opens the record
 * with the value found before the first change and notes who wrote; Restore strikes an owner from
 * the records and, once a record has no owners left, puts the stat back and drops it.
 */
#include "flow/SkillStatLedger.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "framework/stats/Stat.hpp"

namespace {

struct Entry {
    float original = 0.0f;
    float lastWritten = 0.0f;
    std::vector<const void*> owners;
};

// Keyed by address: a stat must stay alive until its record is erased, because Restore writes
// through the key.
std::unordered_map<Stat*, Entry>& Entries() {
    static std::unordered_map<Stat*, Entry> entries;
    return entries;
}

}  // namespace

void SkillStatLedger::Write(const void* owner, Stat& stat, float value) {
    auto [it, inserted] = Entries().try_emplace(&stat);
    Entry& entry = it->second;
    if (inserted) entry.original = stat.currentValue;
    if (std::find(entry.owners.begin(), entry.owners.end(), owner) == entry.owners.end())
        entry.owners.push_back(owner);
    stat.SetValue(value, false);
    entry.lastWritten = value;
}

void SkillStatLedger::Restore(const void* owner) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end();) {
        Entry& entry = it->second;
        std::erase(entry.owners, owner);
        if (!entry.owners.empty()) {
            ++it;
            continue;
        }
        // Example: original 10, cards wrote 15, something else raised it to 18; the result is 18 -
        // (15 - 10) = 13.
        Stat& stat = *it->first;
        // Untouched since the last card: exactly the old value; otherwise only the cards'
        // share comes off.
        const float restored = stat.currentValue == entry.lastWritten
                                   ? entry.original
                                   : stat.currentValue - (entry.lastWritten - entry.original);
        stat.SetValue(restored, false);
        it = entries.erase(it);
    }
}

int SkillStatLedger::Count() {
    return static_cast<int>(Entries().size());
}
