#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

// The base of every screen, dialog and panel: shows and hides its own panel and tells when it
// has. Showing brings the panel to anchored (0, 0); hiding returns it to where it was laid out.
// The panel animations, the canvas and the hide button join it with the view animations.
class UIView : public engine::Component {
public:
    // Hide the view instantly when it is created.
    bool hideAtStart = false;
    engine::Event<> OnShowed;
    engine::Event<> OnHidden;
    bool isHidden = true;

    void OnCreate() override;

    // `instant` only decides whether the event waits for the panel animation.
    void Show(bool instant);
    void Hide(bool instant);
    void Hide() { Hide(false); }

    bool IsHidden() const { return isHidden; }
    engine::RectTransform* RectTransform() const { return _rect.Get(); }

private:
    void RaiseLater(engine::Event<>& event, float delay);

    engine::Vector3 _startPos;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rect;
};
