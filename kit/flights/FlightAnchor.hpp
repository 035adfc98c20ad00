#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"

// Ties a flight's frame subscription to a unit's life: the unit's first component, or a bare one
// added for the purpose when the unit has none.
class FlightAnchor : public engine::Component {
public:
    static engine::Component& Of(engine::SceneObject& unit) {
        if (!unit.components().empty()) return *unit.components().front();
        return unit.AddComponent<FlightAnchor>();
    }
};
