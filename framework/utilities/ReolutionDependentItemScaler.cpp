/*
 * Sets a uniform local scale from the screen's aspect ratio each time the component is enabled; a
 * later change of screen shape has no effect until the next enabling.
 */
#include "framework/utilities/ReolutionDependentItemScaler.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

void ReolutionDependentItemScaler::OnEnable() {
    if (engine::Screen::height() <= 0) {
        engine::Log::Warning("ReolutionDependentItemScaler: the screen has no height; '" + name() +
                             "' keeps its scale.");
        return;
    }
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    float factor = 1.0f;
    // There is no early exit, so order matters: at aspect 1.78, triggers 1.0 then 1.5 give the
    // second entry's factor, and the reverse order gives that of 1.0.
    for (const ResolutionDependentItem& item : resolutionDependentItemScales)
        if (item.triggerAspectRatio <= aspect) factor = item.scaleFactor;
    transform().SetLocalScale(engine::Vector3{factor, factor, factor});
}
