/*
 * Adds the UI camera to the main camera's stack after a scene load. The subscription lasts from
 * OnEnable to OnDisable, so loads that happen while this is disabled are missed.
 */
#include "framework/views/UICamera.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

void UICamera::OnEnable() {
    _subscriptions += engine::Application::Current().scenes().OnSceneLoaded.Connect(
        this, &UICamera::OnSceneLoaded);
}

void UICamera::OnDisable() {
    _subscriptions.Clear();
}

void UICamera::OnValidate() {
    if (!uiCamera) uiCamera = GetComponent<engine::Camera>();
}

void UICamera::OnSceneLoaded(std::string_view) {
    // Stored ahead of the checks, so MainCamera() follows the latest load even when nothing is
    // stacked, and gives null when the scene has no main camera.
    _mainCamera = engine::Camera::main();
    engine::Camera* main = _mainCamera.Get();
    if (!main) {
        engine::Log::Info("The loaded scene has no main camera; the UI camera is not stacked.");
        return;
    }
    auto* renderData = main->GetComponent<engine::CameraRenderData>();
    if (!renderData) {
        engine::Log::Info("The main camera does not use the render pipeline's camera data.");
        return;
    }
    engine::Camera* ui = uiCamera.Get();
    if (!ui) {
        engine::Log::Error("UI Camera not found in the loaded scene!");
        return;
    }
    // A main camera that outlives a load (one kept across scenes) already draws it.
    if (!renderData->StackContains(*ui)) renderData->cameraStack.emplace_back(ui);
}
