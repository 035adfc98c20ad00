/*
 * Answers which lane to use, by weighted draw, distance, load or path, and sets the lane warnings
 * and lasers. Both weighted draws add up weights until the running sum passes a random number, so
 * a larger weight covers a larger stretch; with nothing to weigh they fall back to a uniform pick.
 * Positions in lanes and laneLasers serve as indexes, so reordering either list changes what
 * weights and indexes refer to.
 */
#include "battle/lanes/PvELaneManager.hpp"

#include <algorithm>

#include "battle/lanes/LaneLaserController.hpp"
#include "battle/lanes/PvELane.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace {
constexpr const char* kNoLanes = "No lanes available in PvELaneManager.";
}

void PvELaneManager::OnCreate() {
    engine::Component::OnCreate();
    for (const engine::Ref<PvELane>& lane : lanes)
        if (PvELane* listed = lane.Get())
            listed->refreshLockedTargetOnLaneSwitch = refreshLockedTargetOnLaneSwitch;
}

int PvELaneManager::IndexOf(const PvELane* lane) const {
    // A null lane matches nothing, not even an empty entry in the list.
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (lane && lanes[i].Get() == lane) return static_cast<int>(i);
    return -1;
}

PvELane* PvELaneManager::RandomLane() const {
    const engine::Ref<PvELane>* lane = engine::Random::Element(lanes);
    return lane ? lane->Get() : nullptr;
}

PvELane* PvELaneManager::GetLaneWeighted(const std::vector<float>* weights) const {
    if (lanes.empty()) {
        engine::Log::Error(kNoLanes);
        return nullptr;
    }
    if (weights) {
        float total = 0.0f;
        // Weights past the last lane count too: with two lanes and weights 1, 1, 2 the total is 4,
        // and a draw of 3 reaches no lane and ends in RandomLane.
        for (float weight : *weights) total += weight;
        if (total > 0.0f) {
            const float r = engine::Random::Range(0.0f, total);
            const std::size_t count = std::min(weights->size(), lanes.size());
            float running = 0.0f;
            int lastPositive = -1;
            for (std::size_t i = 0; i < count; ++i) {
                running += (*weights)[i];
                if ((*weights)[i] > 0.0f) lastPositive = static_cast<int>(i);
                // The strict comparison keeps a lane of weight 0 from being picked: with weights
                // 0, 2 a draw of 0 passes lane 0 and takes lane 1.
                if (r < running) return lanes[i].Get();
            }
            // A draw of exactly the total belongs to the last weighted lane, unless weight
            // lies beyond the last lane: then the draw may have landed there.
            float beyond = 0.0f;
            for (std::size_t i = count; i < weights->size(); ++i) beyond += (*weights)[i];
            if (beyond <= 0.0f && lastPositive >= 0)
                return lanes[static_cast<std::size_t>(lastPositive)].Get();
        }
    }
    return RandomLane();
}

PvELane* PvELaneManager::GetClosestLane(engine::Vector3 position) const {
    if (lanes.empty()) {
        engine::Log::Error(kNoLanes);
        return nullptr;
    }
    PvELane* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<PvELane>& lane : lanes) {
        PvELane* listed = lane.Get();
        if (!listed) continue;
        const float distance = engine::Vector3::Distance(listed->transform().position(), position);
        // best doubles as the found flag, so the starting 0 in bestDistance is not compared until
        // a lane has replaced it.
        if (!best || distance < bestDistance) {
            best = listed;
            bestDistance = distance;
        }
    }
    return best;
}

PvELane* PvELaneManager::GetLowestDifficultyLane(
    const std::vector<float>* laneWeights, const std::vector<engine::Ref<PvELane>>* traveledLanes,
    bool includeAllLanes) const {
    PvELane* best = nullptr;
    std::size_t bestCount = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        PvELane* lane = lanes[i].Get();
        if (!lane) continue;
        const float weight = laneWeights && i < laneWeights->size() ? (*laneWeights)[i] : 0.0f;
        // With laneWeights null each weight is 0, so no lane qualifies unless includeAllLanes is
        // set.
        if (!(weight > 0.0f) && !includeAllLanes) continue;
        if (traveledLanes &&
            std::any_of(traveledLanes->begin(), traveledLanes->end(),
                        [lane](const engine::Ref<PvELane>& traveled) { return traveled == lane; }))
            continue;
        const std::size_t count = lane->Units().size();
        if (!best || count < bestCount) {
            best = lane;
            bestCount = count;
        }
    }
    return best;
}

// Walks by index in either direction, leaving out the start: from lane 1 to 3 gives 2, 3, and from
// 3 to 1 gives 2, 1.
std::vector<engine::Ref<PvELane>> PvELaneManager::GetSequentialLanes(
    const PvELane* startLane, const PvELane* targetLane) const {
    // The last match counts; a lane not found counts as lane 0.
    int start = 0;
    int target = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        if (lanes[i].Get() == startLane) start = static_cast<int>(i);
        if (lanes[i].Get() == targetLane) target = static_cast<int>(i);
    }
    std::vector<engine::Ref<PvELane>> crossed;
    if (start < target)
        for (int i = start + 1; i <= target; ++i)
            crossed.push_back(lanes[static_cast<std::size_t>(i)]);
    else if (target < start)
        for (int i = start - 1; i >= target; --i)
            crossed.push_back(lanes[static_cast<std::size_t>(i)]);
    return crossed;
}

PvELane* PvELaneManager::GetLaneFromIndexes(const std::vector<int>& indexes,
                                            const std::vector<float>* weights) const {
    if (lanes.empty()) {
        engine::Log::Error(kNoLanes);
        return nullptr;
    }
    auto known = [this](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < lanes.size();
    };
    // Weights pair with positions in indexes, not with lane indexes. Missing and negative weights
    // count as 0.
    auto weightOf = [weights](std::size_t k) {
        return weights && k < weights->size() ? std::max((*weights)[k], 0.0f) : 0.0f;
    };
    float total = 0.0f;
    int knownCount = 0;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        if (!known(indexes[k])) continue;
        ++knownCount;
        total += weightOf(k);
    }
    if (knownCount == 0) {
        engine::Log::Error("PvELaneManager: none of the lane indexes names a lane.");
        return nullptr;
    }
    if (total > 0.0f) {
        // Indexes 2, 9, 0 with weights 1, 5, 3 and four lanes: 9 is skipped, the total is 4, a
        // draw of 0.5 takes lane 2 and one of 3.5 takes lane 0.
        const float r = engine::Random::Range(0.0f, total);
        float running = 0.0f;
        PvELane* lastWeighted = nullptr;
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            if (!known(indexes[k]) || !(weightOf(k) > 0.0f)) continue;
            running += weightOf(k);
            lastWeighted = lanes[static_cast<std::size_t>(indexes[k])].Get();
            if (r < running) return lastWeighted;
        }
        // Reached when the draw equals the total; the last weighted entry owns that edge.
        return lastWeighted;
    }
    int pick = engine::Random::Range(0, knownCount);
    // pick counts down over known indexes only: with 7, 1, 3 and four lanes, a pick of 1 skips 7,
    // passes 1 and returns lane 3. An index listed twice has two chances.
    for (int index : indexes) {
        if (!known(index)) continue;
        if (pick-- == 0) return lanes[static_cast<std::size_t>(index)].Get();
    }
    return nullptr;
}

void PvELaneManager::HightlightLanes(const std::vector<float>* laneWeights) {
    if (lanes.empty()) {
        engine::Log::Error(kNoLanes);
        return;
    }
    // Clearing all lanes first also covers those past the end of the weights.
    for (const engine::Ref<PvELane>& lane : lanes)
        if (PvELane* listed = lane.Get()) listed->SetEnemyIndicator(0.0f, nullptr);
    if (!laneWeights) return;

    const std::size_t count = std::min(laneWeights->size(), lanes.size());
    float sum = 0.0f;
    // Only weights that have a lane enter the sum, unlike in GetLaneWeighted: two lanes with
    // weights 1, 3, 4 show 0.25 and 0.75.
    for (std::size_t i = 0; i < count; ++i) sum += (*laneWeights)[i];
    for (std::size_t i = 0; i < count; ++i) {
        PvELane* lane = lanes[i].Get();
        if (!lane) continue;
        // Weights that add up to nothing show no lane as likely.
        lane->SetEnemyIndicator(sum > 0.0f ? (*laneWeights)[i] / sum : 0.0f, nullptr);
    }
}

void PvELaneManager::SetLaneLasers(const std::vector<LaneLaser>* lasers) {
    for (const engine::Ref<LaneLaserController>& laser : laneLasers)
        if (LaneLaserController* listed = laser.Get()) listed->SetLaser(false, 0.0f);
    if (!lasers) return;
    for (std::size_t i = 0; i < laneLasers.size(); ++i) {
        LaneLaserController* laser = laneLasers[i].Get();
        if (!laser) continue;
        // The loop goes on after a match, which is what lets the last entry decide. An entry whose
        // index fits no laser changes nothing.
        for (const LaneLaser& entry : *lasers) {
            if (entry.laserIndex != static_cast<int>(i)) continue;
            // An empty multiplier list still switches the laser on, at 0, and its line keeps the
            // previous colour.
            const float* drawn = engine::Random::Element(entry.damageMultiplier);
            laser->SetLaser(true, drawn ? *drawn : 0.0f);
        }
    }
}

void PvELaneManager::SetLaneLasers(const std::vector<int>& lasers) {
    for (std::size_t i = 0; i < laneLasers.size(); ++i) {
        LaneLaserController* laser = laneLasers[i].Get();
        if (!laser) continue;
        laser->SetLaser(false, 0.0f);
    }
    // Walking the lasers rather than the list ignores unknown indexes and switches a repeated one
    // on just once.
    for (std::size_t i = 0; i < laneLasers.size(); ++i) {
        LaneLaserController* laser = laneLasers[i].Get();
        if (laser && std::find(lasers.begin(), lasers.end(), static_cast<int>(i)) != lasers.end())
            laser->SetLaser(true, 0.0f);
    }
}
