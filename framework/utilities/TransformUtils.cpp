/*
 * Returns a changed copy of a vector: the With functions replace one component, the Add functions
 * offset it, and the other two pass through. The argument is taken by value, so the caller's
 * vector stays as it was.
 */
#include "framework/utilities/TransformUtils.hpp"

namespace Tolver {

engine::Vector3 TransformUtils::WithX(engine::Vector3 v, float newX) {
    return {newX, v.y, v.z};
}

engine::Vector3 TransformUtils::WithY(engine::Vector3 v, float newY) {
    return {v.x, newY, v.z};
}

engine::Vector3 TransformUtils::WithZ(engine::Vector3 v, float newZ) {
    return {v.x, v.y, newZ};
}

engine::Vector3 TransformUtils::AddX(engine::Vector3 v, float toAddX) {
    return {v.x + toAddX, v.y, v.z};
}

engine::Vector3 TransformUtils::AddY(engine::Vector3 v, float toAddY) {
    return {v.x, v.y + toAddY, v.z};
}

engine::Vector3 TransformUtils::AddZ(engine::Vector3 v, float toAddZ) {
    return {v.x, v.y, v.z + toAddZ};
}

}  // namespace Tolver
