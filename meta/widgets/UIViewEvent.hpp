#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class UIView;

// Listens to its screen's shown and hidden events; the handlers are hooks left empty.
class UIViewEvent : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnShowed() {}
    void OnHidden() {}

private:
    engine::Ref<UIView> _uiView;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
