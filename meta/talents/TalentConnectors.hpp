#pragma once

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

// The connector lines between talents: a line whose second child is its lit overlay.
namespace talent_connectors {

// The lit overlay, or null when the connector has fewer than two children.
engine::SceneObject* OverlayOf(engine::RectTransform& connector);
// Moves the connector under the object `levels` above `talent` (or the highest there is) as its
// first child, so it draws behind the talents; it keeps its place on screen.
void MoveBehind(engine::RectTransform& connector, engine::Transform& talent, int levels);
// A copy of the connector beside it (its rectangle and images, children included), turned to
// `zDegrees` about its pivot.
engine::RectTransform& CopyTurned(engine::RectTransform& connector, float zDegrees);

}  // namespace talent_connectors
