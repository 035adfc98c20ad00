#pragma once

#include <vector>

#include "battle/lanes/LaneLaser.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

class LaneLaserController;
class PvELane;

// The lanes of the battle scene and the lane questions of the rest of the battle. A lane's
// place in `lanes` is its lane index everywhere (wave lane weights, active lanes), a laser's
// place in `laneLasers` its laser index. Lists passed as pointers may be null.
class PvELaneManager : public engine::Component {
public:
    std::vector<engine::Ref<PvELane>> lanes;
    std::vector<engine::Ref<LaneLaserController>> laneLasers;
    // Handed to every lane when the manager is created.
    bool refreshLockedTargetOnLaneSwitch = false;

    void OnCreate() override;

    const std::vector<engine::Ref<PvELane>>& Lanes() const { return lanes; }
    // The lane index of a lane, or -1.
    int IndexOf(const PvELane* lane) const;

    // Roulette over the weights (lane i gets weights[i]); a uniformly random lane when there
    // are no weights, they add up to 0 or less, or the draw lands on weight beyond the last
    // lane. Null (logged) without lanes.
    PvELane* GetLaneWeighted(const std::vector<float>* weights) const;
    // The lane whose object is nearest; ties keep the earlier lane. Null (logged) without lanes.
    PvELane* GetClosestLane(engine::Vector3 position) const;
    // Of the lanes with a weight above 0 (every lane with includeAllLanes; a lane without an
    // entry weighs 0) not in traveledLanes, the one with the fewest units, the earlier one
    // among equals. Null when no lane qualifies.
    PvELane* GetLowestDifficultyLane(const std::vector<float>* laneWeights,
                                     const std::vector<engine::Ref<PvELane>>* traveledLanes,
                                     bool includeAllLanes) const;
    // The lanes a unit crosses from startLane to targetLane, the target included and the start
    // not; empty when they are the same.
    std::vector<engine::Ref<PvELane>> GetSequentialLanes(const PvELane* startLane,
                                                         const PvELane* targetLane) const;
    // Roulette over the lanes named by indexes, the k-th weighing weights[k]; a uniformly
    // random one of them when no weight is above 0. Unknown indexes are skipped; null (logged)
    // without lanes or without a known index.
    PvELane* GetLaneFromIndexes(const std::vector<int>& indexes,
                                const std::vector<float>* weights) const;
    // Each lane's indicator at its share of the summed weights (0 when they sum to 0 or less);
    // null clears every indicator.
    void HightlightLanes(const std::vector<float>* laneWeights);
    // Every laser off, then each listed one on with one of its multipliers (later entries for
    // the same laser win). Null only switches them off.
    void SetLaneLasers(const std::vector<LaneLaser>* lasers);
    // Every laser off, then the listed ones on with multiplier 0.
    void SetLaneLasers(const std::vector<int>& lasers);

private:
    PvELane* RandomLane() const;
};
