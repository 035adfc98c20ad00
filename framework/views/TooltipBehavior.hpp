#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"

// The box behaviour every tooltip shares: it pops in above its anchor, stays inside the canvas
// and goes away on a tap anywhere but on its box. Its tweens run on unscaled time, like the
// rest of the user interface, so tooltips also work on paused screens.
class TooltipBehavior : public engine::Component {
public:
    static constexpr float kPopDuration = 0.15f;

    // The root that is activated, scaled and moved.
    engine::Ref<engine::RectTransform> tooltipParentRect;
    // The visible box: its size decides the placement, and a tap on it keeps the tooltip open.
    engine::Ref<engine::RectTransform> tooltipHolderRect;
    // Gap between the anchor's top and the box, in world units.
    float extraPadding = 1.0f;

    // The pop-in has finished.
    engine::Event<> OnShowed;
    // Hiding starts.
    engine::Event<> OnHidden;

    void OnCreate() override;
    void OnUpdate() override;

    bool TipHidden() const { return _tipHidden; }

    void SetupToolTip(engine::RectTransform* anchor);
    void HideToolTip();
    // The root shrinks to nothing at once; nothing else changes.
    void HideTooltipImmediate();
    void SetHideOnAnyTap(bool hideOnAnyTap) { _hideOnAnyTap = hideOnAnyTap; }
    // Whether the primary pointer is over the box.
    bool IsRectTapped();
    void UpdateRect(engine::RectTransform* anchor, bool positionInstantly);
    // The position moved so that rect, centred on it, stays inside the canvas (z unchanged).
    static engine::Vector3 ClampToScreenBounds(engine::Vector3 position,
                                               engine::RectTransform& rect, engine::Canvas& canvas);

private:
    engine::Canvas* EnclosingCanvas() const;

    engine::Ref<engine::GraphicRaycaster> _raycaster;
    bool _tipHidden = true;
    bool _detectNextTap = false;
    bool _hideOnAnyTap = true;
    std::vector<engine::RaycastResult> _hits;
};
