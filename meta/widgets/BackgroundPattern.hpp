#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/RectTransform.hpp"

// A tiled background that keeps widening, so its pattern seems to scroll.
class BackgroundPattern : public engine::Component {
public:
    static constexpr float kWidthPerSecond = 30.0f;

    engine::Ref<engine::RectTransform> backgroundPattern;

    // The routine lives as long as the object stays active.
    void OnStart() override;

private:
    engine::Routine Widen();
};
