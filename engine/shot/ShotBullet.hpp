#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class PatternShot;

// A bullet of a pattern shot: it flies straight at its release velocity until something hands
// it back to the shot's pool. The shot adds it to bullets whose template lacks one.
class ShotBullet : public Component {
public:
    // Hands the bullet's object back to the pool of the shot that released it. A bullet whose
    // shot is gone, or an object that is no pattern bullet, is destroyed instead. A bullet already
    // back in its pool is left alone.
    static void Release(SceneObject& bullet);

    Vector3 velocity() const { return _velocity; }
    bool inFlight() const { return _inFlight; }
    // The shot it came from; null once that shot is gone.
    PatternShot* owner() const { return _owner.Get(); }

    void OnUpdate() override;

private:
    friend class PatternShot;

    Ref<PatternShot> _owner;
    Vector3 _velocity;
    // It moves from the frame after its release, whatever the update order of the frame.
    std::int64_t _releasedInFrame = 0;
    bool _inFlight = false;
};

}  // namespace engine
