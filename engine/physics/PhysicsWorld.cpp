// The physics world itself: made on first use, found through the application, and its
// settings. Registration and the grid, the queries and the contact step live beside it
// (PhysicsWorldRegistration.cpp, PhysicsWorldQueries.cpp, PhysicsWorldContacts.cpp).

#include "engine/physics/PhysicsWorld.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

PhysicsWorld::PhysicsWorld(Application& app) {
    app.AddPhaseHandler(FramePhase::Physics, *this);
    _layerCollides.fill(0xFFFFFFFFu);
    _current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Bodies that outlive the world must not report to it.
    for (Rigidbody* body : _bodies) body->_world = nullptr;
    if (_current == this) _current = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    if (_current) return _current;
    if (!Application::HasCurrent()) return nullptr;
    return &Application::Current().GetSystem<PhysicsWorld>();
}

// ---- settings

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("Physics cell size must be above 0; kept " + std::to_string(cellSize()) + ".");
        return;
    }
    _grid.SetCellSize(size);
    Rebuild();
}

void PhysicsWorld::SetMoveTolerance(float distance) {
    if (!(distance >= 0.0f) || !std::isfinite(distance)) {
        Log::Error("Physics move tolerance must be 0 or more; kept " + std::to_string(_margin) +
                   ".");
        return;
    }
    _margin = distance;
    Rebuild();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Layer collision needs layers 0-31 (got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + ").");
        return;
    }
    const auto set = [&](int row, int column) {
        const std::uint32_t bit = 1u << column;
        _layerCollides[static_cast<std::size_t>(row)] =
            ignore ? (_layerCollides[static_cast<std::size_t>(row)] & ~bit)
                   : (_layerCollides[static_cast<std::size_t>(row)] | bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (_layerCollides[static_cast<std::size_t>(layerA)] >> layerB & 1u) == 0;
}

}  // namespace engine
