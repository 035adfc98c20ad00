/*
 * Casts two rays at a fixed interval to learn which tile is under the player and whether there is
 * ground ahead. The downward cast updates the active and last tile, and the slanted one then
 * decides the incoming tile from the active one.
 */
#include "kit/zones/PlayerTileSensor.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/physics/Physics.hpp"

void PlayerTileSensor::Inject(engine::Resolver& resolver) {
    _signalBus = resolver.TryResolve<engine::SignalBus>();
}

void PlayerTileSensor::OnStart() {
    // A mask with bit 9 alone: 1 shifted left by 9 is 512.
    _layerMask = 512;
    _repeating = true;
    _untilNext = repeatRate;
    TrackCurrentAndLastTile();
}

void PlayerTileSensor::OnUpdate() {
    // A rate of zero or less would keep the loop below from ending.
    if (!_repeating || repeatRate <= 0.0f) return;
    _untilNext -= engine::Time::deltaTime();
    // Catches up after a long frame: with a rate of 0.3 and 0.1 left, a 0.75 s frame runs three
    // passes and leaves 0.25.
    while (_repeating && _untilNext <= 0.0f) {
        _untilNext += repeatRate;
        TrackCurrentAndLastTile();
    }
}

void PlayerTileSensor::TrackCurrentAndLastTile() {
    if (_levelEnd) return;
    const engine::Transform& t = transform();
    const engine::Vector3 origin = t.position() + engine::Vector3::up();
    const engine::Vector3 down = t.rotation() * engine::Vector3::down();
    _hit = engine::Physics::Raycast(origin, down, 5.0f,
                                    engine::LayerMask(static_cast<std::uint32_t>(_layerMask)));
    if (_hit) {
        _lastTile = _activeTile;
        _activeTile = engine::Ref<engine::SceneObject>(&_hit->collider->sceneObject());
    } else if (_activeTile.Get()) {
        _lastTile = _activeTile;
        _activeTile = nullptr;
    }
    // Must come last, since it reads _activeTile and overwrites _hit.
    TrackIncomingTile();
}

void PlayerTileSensor::TrackIncomingTile() {
    const engine::Transform& t = transform();
    const engine::Vector3 origin = t.position() + engine::Vector3::up();
    const engine::Vector3 direction = t.rotation() * engine::Vector3::down() + t.forward() * 0.5f;
    _hit = engine::Physics::Raycast(origin, direction, 5.0f,
                                    engine::LayerMask(static_cast<std::uint32_t>(_layerMask)));
    // A hit keeps the tile under the player as the incoming one.
    if (_hit)
        _incomingTile = _activeTile;
    else
        _incomingTile = nullptr;
}
