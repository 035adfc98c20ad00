#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class PatternShot;

// Drives the pattern shot on its object or below it: a shot routine fires the shot after a
// start delay. The shot aims towards the aim target when there is one, else along the
// controller's up axis; either way the bullets stay in the controller's plane (the one its
// forward axis stands on).
class ShotController : public Component {
public:
    // Where the shot aims; none for the up axis.
    Ref<Transform> aimTarget;

    void SetAimTarget(Transform* target) { aimTarget = Ref<Transform>(target); }

    // Fires the shot `delay` scaled seconds from now (at once for 0 or less). A routine still
    // waiting is replaced. Logs and does nothing while the controller is not active and enabled
    // or has no shot.
    void StartShotRoutine(float delay = 0.0f);
    // Stops the routine and any shot in progress.
    void StopShotRoutine();
    bool IsRoutineWaiting() const { return _waiting; }

    // The pattern shot on the controller's object or below it, inactive ones included.
    PatternShot* Shot() const;
    // The unit heading a burst leaves along, from `origin`.
    Vector3 AimDirection(Vector3 origin) const;

    void OnUpdate() override;
    void OnDisable() override;

private:
    void FireNow();

    mutable Ref<PatternShot> _shot;
    bool _waiting = false;
    double _dueAt = 0.0;
};

}  // namespace engine
