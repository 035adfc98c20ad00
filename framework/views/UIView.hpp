#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

class RectAnimationBase;

// The base of every screen, dialog and panel: shows and hides its own panel and tells when it
// has. Showing brings the panel to anchored (0, 0); hiding returns it to where it was laid out,
// so a panel is laid out in the editor at its hidden place. A show that interrupts a hide's
// animation first puts the panel back where that hide started; a hide that interrupts a show's
// animation first lets the show finish, so either way the panel ends as the last call asked.
class UIView : public engine::Component {
public:
    // Hide the view instantly when it is created.
    bool hideAtStart = false;
    // Optional panel animations; when set they always play.
    const RectAnimationBase* showAnimation = nullptr;
    const RectAnimationBase* hideAnimation = nullptr;
    // Optional: while the view is shown, a click hides it.
    engine::Ref<engine::Button> hideButton;
    engine::Event<> OnShowed;
    engine::Event<> OnHidden;
    bool isHidden = true;

    void OnCreate() override;

    // `instant` only decides whether the event waits for the panel animation; the event comes
    // through a delayed call on unscaled time, never inside the call.
    void Show(bool instant);
    void Hide(bool instant);
    void Hide() { Hide(false); }

    bool IsHidden() const { return isHidden; }
    engine::RectTransform* RectTransform() const { return _rect.Get(); }

private:
    void RaiseLater(engine::Event<>& event, float delay);
    void OnHideButtonClicked() { Hide(); }

    // What a hide's animation starts from, so a show that interrupts it can undo it.
    struct PanelState {
        engine::Vector2 position;
        engine::Vector3 scale;
        float alpha = 1.0f;
    };

    engine::Vector3 _startPos;
    PanelState _hideStart;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Canvas> _canvas;
    // The hide button's clicks while shown, replaced by a second show so it listens once.
    engine::ScopedConnection _hideButtonClicked;
};
