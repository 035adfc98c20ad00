#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/shot/ShotPattern.hpp"

namespace engine {

class ShotBullet;
class ShotController;
struct ObjectTemplate;

// Releases bullets in a pattern, burst after burst, from its own position. Its bullets come
// from its own pool: made from the bullet template when none is idle, handed back through
// ShotBullet::Release, and reused. Once the pool has grown to what the pattern keeps in the
// air, shooting allocates nothing.
class PatternShot : public Component {
public:
    ShotPattern pattern;
    const ObjectTemplate* bulletTemplate = nullptr;

    // Every bullet as it is released (placed, active and moving), with the controller whose
    // routine fired the shot; null for a shot fired directly.
    Event<SceneObject&, ShotController*> onShotFired;

    // Begins a shot: the first burst at once, the others at their interval. A shot in progress
    // is ended first. Bursts aim with the controller (its aim target or its up axis, in its
    // plane) when one is given and still there, else along the shot's own up axis.
    void Fire(ShotController* by = nullptr);
    // Ends the shot in progress; bullets already released fly on.
    void Stop();
    bool IsShooting() const { return _shooting; }

    // Bullets made so far, and those idle in the pool.
    int madeCount() const { return _madeCount; }
    int idleCount() const { return static_cast<int>(_idle.size()); }

    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ShotBullet;

    void FireBurst();
    // An idle bullet of the pool, or a new one; null (logged) without a usable template.
    ShotBullet* TakeBullet();
    void TakeBack(ShotBullet& bullet);

    std::vector<Ref<SceneObject>> _idle;
    int _madeCount = 0;
    Ref<ShotController> _by;
    bool _shooting = false;
    int _burstsFired = 0;
    double _startedAt = 0.0;
    // Rises with every Fire and Stop, so a burst cut short by a bullet's handler ends there.
    std::uint32_t _serial = 0;
};

}  // namespace engine
