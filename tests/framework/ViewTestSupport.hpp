#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/views/UIView.hpp"

namespace viewtest {

// Exact in binary, so times and eased values compare exactly.
inline constexpr float kStep = 0.25f;

// A panel laid out at `laidOut` with its canvas group, its own (nested) canvas and its view,
// under `canvasRoot`. Fields of the view are set by the caller before the scene wakes.
inline UIView& AddPanel(engine::SceneObject& canvasRoot, const std::string& name,
                        engine::Vector2 laidOut = {0.0f, -800.0f}) {
    engine::SceneObject& panel = canvasRoot.CreateChild(name);
    panel.AddComponent<engine::RectTransform>().SetAnchoredPositionField(laidOut);
    panel.AddComponent<engine::CanvasGroup>();
    panel.AddComponent<engine::Canvas>();
    return panel.AddComponent<UIView>();
}

// The screen's root canvas.
inline engine::SceneObject& AddRootCanvas(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    return root;
}

inline engine::Button& AddButton(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Button>();
}

inline engine::TextLabel& AddLabel(engine::SceneObject& parent, const std::string& name) {
    return parent.CreateChild(name).AddComponent<engine::TextLabel>();
}

// "what@seconds" lines, the seconds of unscaled time since `since`.
class EventLog {
public:
    void Watch(UIView& view, const std::string& label = "") {
        view.OnShowed.Add([this, label] { Add(label + "showed"); });
        view.OnHidden.Add([this, label] { Add(label + "hidden"); });
    }
    void Add(const std::string& what) {
        std::ostringstream line;
        line << what << "@" << (engine::Time::unscaledTime() - since);
        lines.push_back(line.str());
    }
    // Starts counting from now, forgetting what came before.
    void Restart() {
        lines.clear();
        since = engine::Time::unscaledTime();
    }
    std::vector<std::string> lines;
    float since = 0.0f;
};

}  // namespace viewtest
