/*
 * Steps the object toward its target on each update, using what Init stored. Without a target,
 * before Init or after Stop, an update does nothing.
 */
#include "kit/tweens/FollowXZ.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "framework/utilities/NumberFormat.hpp"

void FollowXZ::Init(float speed, engine::Transform* toFollow, int index, float y) {
    _toFollow = toFollow;
    // Objects with higher indexes are slightly faster: base speed 5 at index 2 gives 5.1.
    _speed = speed + 0.05f * static_cast<float>(index);
    _siblingIndex = index;
    _y = y;
}

void FollowXZ::OnUpdate() {
    UpdatePosition(engine::Time::deltaTime());
}

void FollowXZ::UpdatePosition(float deltaTime) {
    if (!_toFollow) return;
    engine::Transform& t = transform();
    const engine::Vector3 here = t.position();
    const engine::Vector3 there = _toFollow->position();
    const float s = (there - here).SqrMagnitude();
    engine::Log::Debug("sqrDist " + FormatShortest(s));
    // Both limits apply to the squared distance, height included, so 0.05 means about 0.22 units.
    if (s < 0.05f) return;
    if (s > 1.0f) {
        t.SetPosition(there);
        return;
    }
    // s is at least 0.05 here, so the division never meets 0.
    const engine::Vector3 d = (there - here) / std::sqrt(s);
    // The cap keeps a long frame from moving the object more than 0.2 along either axis.
    const float dx = std::clamp(d.x * _speed * deltaTime, -0.2f, 0.2f);
    const float dz = std::clamp(d.z * _speed * deltaTime, -0.2f, 0.2f);
    t.SetPosition({here.x + dx, _y, here.z + dz});
}
