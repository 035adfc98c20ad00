/*
 * Flies a bullet along one straight line and damages what its ray meets, until the hit count or
 * the distance is used up. Shoot fixes the heading once, from the first live target, and starts
 * CR_Shoot, which moves, casts and counts once per frame. The speed and team it works with come
 * from Init, so that call belongs before Shoot.
 */
#include "combat/weapons/PiercingBullet.hpp"

#include <algorithm>

#include "combat/Damageable.hpp"
#include "combat/weapons/BulletFlight.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace {
// How far a piercing bullet flies.
constexpr float kPierceDistance = 100.0f;
constexpr int kPiercedReserved = 16;
}  // namespace

void PiercingBullet::Init(float speed, const ::TeamData* teamData) {
    _bulletSpeed = speed;
    _teamData = teamData;
}

void PiercingBullet::Shoot(const DamageableList& targets, engine::Vector3 fromPos, float damage,
                           float piercingLeft) {
    _piercingLeft = bullet_flight::Count(piercingLeft);
    _damage = damage;
    const auto first = std::find_if(targets.begin(), targets.end(),
                                    [](const engine::Ref<Damageable>& entry) { return !!entry; });
    if (first == targets.end()) {
        engine::Destroy(&sceneObject());
        return;
    }
    // Room for its hits, so that none grows the list in flight (a runaway count gets a bounded
    // room, and a longer list grows then).
    _pierced.reserve(static_cast<std::size_t>(std::clamp(_piercingLeft, 1, kPiercedReserved)));
    // Only the heading is taken from fromPos; the flight itself starts wherever the bullet's
    // transform stands.
    const engine::Vector3 heading = ((*first)->transform().position() - fromPos).Normalized();
    engine::StopRoutine(_flight);
    _flight = engine::StartRoutine(*this, CR_Shoot(heading, kPierceDistance));
}

engine::Routine PiercingBullet::CR_Shoot(engine::Vector3 direction, float distance) {
    const float flightTime = bullet_flight::FlightTime(distance, _bulletSpeed, *this);
    for (float elapsed = 0.0f; elapsed < flightTime;) {
        const float step = engine::Time::deltaTime();
        elapsed += step;
        // At speed 10, a frame of 0.02 seconds moves the bullet 0.2 units.
        transform().SetPosition(transform().position() + direction * (_bulletSpeed * step));
        Damageable* met = bullet_flight::CastAhead(transform().position(), direction, 0.0f);
        // The ray can meet the same body in several frames running; without the list check each of
        // them would deal damage and use up a pierce.
        if (met && met->CanBeDamaged() && !AlreadyPierced(*met)) {
            met->DoDamage(_damage, nullptr, _teamData, nullptr, engine::Vector3::zero(), false);
            _pierced.emplace_back(met);
            // Counted after the hit: 3 allows three hits, while 0 drops to -1 and ends the flight
            // after one.
            if (--_piercingLeft <= 0) break;
        }
        co_await engine::NextFrame();
    }
    engine::Destroy(&sceneObject());
}

bool PiercingBullet::AlreadyPierced(const Damageable& damageable) const {
    return std::any_of(_pierced.begin(), _pierced.end(), [&](const engine::Ref<Damageable>& entry) {
        return entry.Get() == &damageable;
    });
}
