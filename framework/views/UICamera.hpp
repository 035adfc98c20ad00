#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Camera.hpp"

// Lives on the user-interface camera for the whole run and, on every scene load, puts that
// camera on top of the new scene's main camera (the end of its camera stack).
class UICamera : public engine::Component {
public:
    engine::Ref<engine::Camera> uiCamera;

    void OnEnable() override;
    void OnDisable() override;
    // The editor's hook: an empty uiCamera takes the camera on the same object.
    void OnValidate();

    // The main camera of the scene loaded last.
    engine::Camera* MainCamera() const { return _mainCamera.Get(); }

private:
    void OnSceneLoaded(std::string_view sceneName);

    engine::Ref<engine::Camera> _mainCamera;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
