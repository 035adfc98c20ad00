/*
 * Adds moveVector times the frame time to the position on each update, which keeps the drift
 * independent of the frame rate.
 */
#include "battle/arena/DemoMover.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void DemoMover::OnUpdate() {
    engine::Transform& self = transform();
    self.SetPosition(self.position() + moveVector * engine::Time::deltaTime());
}
