/*
 * Works out what a level sets up for an attempt (light sources, placed items and economy) and
 * offers authoring tools over its wave data. The randomized getters draw again on each call, so a
 * caller that needs one stable layout must keep the returned list. CopyWavePowers and Replace
 * change the waves in place, UpdateEnemyList derives enemyUnits and bossUnits from them, and
 * LogTotalWavePower only reports. These tools log an error and change nothing when levelWaveData
 * is null.
 */
#include "framework/records/LevelSetting.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "battle/units/UnitData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace {

// Positions count as one when they are this close (squared distance), as the engine's vector
// equality has it.
bool SamePosition(engine::Vector2 a, engine::Vector2 b) {
    // The squared limit 1e-10 corresponds to a distance of 0.00001.
    return (a - b).SqrMagnitude() < 1e-10f;
}

// The shortest text that reads back as the same float ("12.5", "10").
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the text must be cut at result.ptr.
    return std::string(buffer, result.ptr);
}

}  // namespace

std::vector<::SourceSettings> LevelSetting::SourceSettings() const {
    std::vector<::SourceSettings> sources;
    // With no random places listed, the level falls back to the fixed sources below even when
    // random positioning is on.
    if (randomSourcePositioning && !randomSourceSettings.empty()) {
        std::vector<std::size_t> candidates(randomSourceSettings.size());
        for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
        // Each round removes one candidate, so the loop ends even if the places repeat. A count of
        // 0 or less gives an empty list.
        while (static_cast<int>(sources.size()) < randomSourceCount) {
            // More sources asked for than distinct places: place the ones there are.
            if (candidates.empty()) {
                engine::Log::Warning(name + " asks for " + std::to_string(randomSourceCount) +
                                     " random light sources but has only " +
                                     std::to_string(sources.size()) + " distinct places.");
                break;
            }
            const int drawn = engine::Random::Range(0, static_cast<int>(candidates.size()));
            // The reference points into randomSourceSettings, not into candidates, so it stays
            // valid after the erase below.
            const ::SourceSettings& pick = randomSourceSettings[candidates[drawn]];
            candidates.erase(candidates.begin() + drawn);
            const bool taken =
                std::any_of(sources.begin(), sources.end(), [&](const ::SourceSettings& s) {
                    return SamePosition(s.sourcePosition, pick.sourcePosition);
                });
            // A repeated place is used up without being added. Asking for 3 from places A, A and B
            // yields two sources and the warning.
            if (!taken) sources.push_back(pick);
        }
        return sources;
    }
    sources.push_back({defaultSourcePosition, defaultSourceRotation});
    // Only the positions are compared, so a second source at the default place is dropped even if
    // its rotation differs.
    if (additionalFixedSource &&
        !SamePosition(defaultSourcePositionAdditional, defaultSourcePosition))
        sources.push_back({defaultSourcePositionAdditional, defaultSourceRotationAdditional});
    return sources;
}

std::vector<PredefinedUnitItem> LevelSetting::PredefinedUnitItemsToPlace() const {
    if (!randomizeItems) return predefinedUnitItemsToPlace;
    const int n = static_cast<int>(predefinedUnitItemsToPlace.size());
    // Capping both bounds at the list size keeps the count from exceeding the number of authored
    // items.
    const float low = static_cast<float>(std::min(minItemCount, n));
    const float high = static_cast<float>(std::min(maxItemCount, n));
    // The draw is a float and its fraction is cut off: between 2 and 5, a draw of 4.9 places 4
    // items.
    const int count = static_cast<int>(engine::Random::Range(low, high));

    // Draws consume entries, so they work on copies and leave the authored lists intact for the
    // next call.
    std::vector<engine::Vector2> positions = randomPositions;
    std::vector<PredefinedUnitItem> candidates = predefinedUnitItemsToPlace;
    std::vector<PredefinedUnitItem> placed;
    for (int pass = 0; pass < count; ++pass) {
        // Once places or items run out, the remaining passes do nothing, so fewer than count items
        // may come back.
        if (positions.empty() || candidates.empty()) continue;
        const int position = engine::Random::Range(0, static_cast<int>(positions.size()));
        const int item = engine::Random::Range(0, static_cast<int>(candidates.size()));
        // The item keeps its movable flag but takes the drawn place.
        placed.push_back(
            {candidates[item].itemToPlace, candidates[item].isMovable, positions[position]});
        // A place is used at most once per entry in the list, whereas an item can be drawn again
        // unless pickItemOnce is set.
        positions.erase(positions.begin() + position);
        if (pickItemOnce) candidates.erase(candidates.begin() + item);
    }
    return placed;
}

LevelEconomy* LevelSetting::GetActiveLevelEconomy() const {
    // The first attempt uses the level's own economy, and so does every retry when no attempt
    // economies are listed.
    if (failedAttempts == 0 || levelAttemptEconomies.empty()) return levelEconomy;
    const int last = static_cast<int>(levelAttemptEconomies.size()) - 1;
    // failedAttempts - 1 without overflow at int's lowest.
    const int retry = failedAttempts < 1 ? 0 : std::min(failedAttempts - 1, last);
    // With three attempt economies, 1 failure picks index 0, 3 failures pick index 2, and 7
    // failures stay at index 2.
    return levelAttemptEconomies[static_cast<std::size_t>(retry)];
}

void LevelSetting::CopyWavePowers() {
    if (!levelWaveData || !copyFrom || !copyFrom->levelWaveData) {
        engine::Log::Error("CopyWavePowers on " + name + " needs wave data here and in copyFrom.");
        return;
    }
    std::vector<Wave>& waves = levelWaveData->waves;
    const std::vector<Wave>& source = copyFrom->levelWaveData->waves;
    if (source.size() < waves.size())
        engine::Log::Warning("CopyWavePowers on " + name + ": " + copyFrom->name + " has only " +
                             std::to_string(source.size()) + " of " + std::to_string(waves.size()) +
                             " waves; the others keep their power.");
    // Waves are paired by index and only the overlap is copied; extra waves in the source are
    // ignored.
    for (std::size_t i = 0; i < waves.size() && i < source.size(); ++i)
        waves[i].wavePower = source[i].wavePower;
}

void LevelSetting::UpdateEnemyList() {
    if (!levelWaveData) {
        engine::Log::Error("UpdateEnemyList on " + name + " needs wave data.");
        return;
    }
    // Distinct units in first-seen order, with how often each was seen.
    std::vector<const UnitData*> seen;
    // Runs parallel to seen: counts[i] belongs to seen[i], so both grow together.
    std::vector<int> counts;
    auto count = [&](const UnitData* unit) {
        if (!unit) return;
        const auto at = std::find(seen.begin(), seen.end(), unit);
        if (at == seen.end()) {
            seen.push_back(unit);
            counts.push_back(1);
        } else {
            ++counts[static_cast<std::size_t>(at - seen.begin())];
        }
    };
    for (const Wave& wave : levelWaveData->waves) {
        // Each listing counts as one, whatever its weight; units are told apart by pointer.
        for (const UnitWeight& weight : wave.unitWeights) count(weight.unitData);
        if (wave.hasForcedUnits)
            for (const ForcedUnit& forced : wave.forcedUnits) count(forced.unitData);
    }

    std::vector<std::size_t> ranking(seen.size());
    for (std::size_t i = 0; i < ranking.size(); ++i) ranking[i] = i;
    // Sorting indices leaves seen and counts in place, and the stable sort lets the unit seen
    // first win a tie. For A, B, C, D counted 1, 3, 1, 2 the ranking is B, D, A, C; the top three
    // return to the order A, B, D.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    ranking.resize(std::min<std::size_t>(ranking.size(), 3));
    std::sort(ranking.begin(), ranking.end());  // back to first-seen order

    enemyUnits.clear();
    for (std::size_t index : ranking) enemyUnits.push_back(seen[index]);

    // Unlike enemyUnits, this list keeps repeats and has no limit: a unit forced twice is entered
    // twice.
    bossUnits.clear();
    for (const Wave& wave : levelWaveData->waves)
        for (const ForcedUnit& forced : wave.forcedUnits)
            if (forced.unitData) bossUnits.push_back(forced.unitData);
}

void LevelSetting::Replace(const UnitData* oldUnit, const UnitData* newUnit) {
    if (!levelWaveData || !oldUnit || !newUnit) {
        engine::Log::Error("Replace on " + name + " needs wave data, an old and a new unit.");
        return;
    }
    int replaced = 0;
    for (Wave& wave : levelWaveData->waves) {
        for (UnitWeight& weight : wave.unitWeights) {
            if (weight.unitData != oldUnit) continue;
            // Every matching entry is swapped, so a wave listing the unit twice adds 2 to the
            // count. enemyUnits keeps its old content until UpdateEnemyList runs.
            weight.unitData = newUnit;
            ++replaced;
        }
    }
    engine::Log::Info("Replaced " + std::to_string(replaced) + " instances of " + oldUnit->name +
                      " with " + newUnit->name);
}

void LevelSetting::LogTotalWavePower() const {
    if (!levelWaveData) {
        engine::Log::Error("LogTotalWavePower on " + name + " needs wave data.");
        return;
    }
    float total = 0.0f;
    for (const Wave& wave : levelWaveData->waves) {
        total += wave.wavePower;
        if (!wave.hasForcedUnits) continue;
        for (const ForcedUnit& forced : wave.forcedUnits) {
            if (!forced.unitData || !forced.unitData->combatUnit) {
                engine::Log::Warning("LogTotalWavePower on " + name +
                                     ": a forced unit has no combat unit and counts 0.");
                continue;
            }
            // Each forced entry adds its unit's power on top of the wave's own wavePower.
            total += forced.unitData->combatUnit->Power();
        }
    }
    engine::Log::Info("Total wave power: " + FloatText(total));
}

void LevelSetting::SaveInEditor(const LevelSetting*) const {}
