#pragma once

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/UIView.hpp"

namespace screens_test {

// The interface layer UIUtils counts by default.
inline constexpr int kGuiLayer = 7;

// An object covering its parent's rectangle, inactive so its screen's fields can be set first.
inline engine::SceneObject& MakeRoot(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.SetActive(false);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

inline UIView& MakeView(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.SetLayer(kGuiLayer);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::CanvasGroup>();
    return object.AddComponent<UIView>();
}

inline engine::TextLabel& MakeText(engine::SceneObject& parent, const char* name) {
    return parent.CreateChild(name).AddComponent<engine::TextLabel>();
}

// A 200 x 100 button centred at the canvas point, on the interface layer.
inline engine::Button& MakeButton(engine::SceneObject& parent, const char* name,
                                  engine::Vector2 at = {0.0f, 0.0f}) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.SetLayer(kGuiLayer);
    auto* rect = &object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Image>();
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta({200.0f, 100.0f});
    return object.AddComponent<engine::Button>();
}

}  // namespace screens_test
