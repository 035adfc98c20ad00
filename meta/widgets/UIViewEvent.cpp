/*
 * Finds the UIView on its own object at creation and stays connected to its two events only while
 * enabled.
 */
#include "meta/widgets/UIViewEvent.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/views/UIView.hpp"

void UIViewEvent::OnCreate() {
    Component::OnCreate();
    _uiView = GetComponent<UIView>();
    if (!_uiView) engine::Log::Error("UIViewEvent on '" + name() + "' found no UIView.");
}

void UIViewEvent::OnEnable() {
    Component::OnEnable();
    // Without a view nothing is connected; OnCreate has already logged the error.
    if (UIView* view = _uiView.Get()) {
        _subscriptions += view->OnShowed.Connect(this, &UIViewEvent::OnShowed);
        _subscriptions += view->OnHidden.Connect(this, &UIViewEvent::OnHidden);
    }
}

void UIViewEvent::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}
