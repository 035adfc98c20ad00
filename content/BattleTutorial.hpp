#pragma once

#include <string>

#include "engine/core/SceneObject.hpp"
#include "tutorial/FtueSequence.hpp"

namespace engine {
class Scene;
}
class FocusedMaskView;
class GameContent;

// The first battle's lessons: the tutorial overlay (focus mask, dialogue box, gesture hand) on a
// canvas above the battle's screens and below the global dialogs, and the controller with its
// five lessons. Built after the board, the lanes and the inventory screen, which it points at.
namespace battle_tutorial {

// The overlay's canvas: above the battle's screen canvas, below the global one.
inline constexpr int kCanvasOrder = 50;

void AddBattleTutorial(engine::Scene& scene, GameContent& content);

// The overlay on its own canvas: the focus mask with its dim layer, hole, hand, glow and
// dialogue box, and the gesture hand. The menu's lessons use the same one.
FocusedMaskView& AddOverlay(engine::Scene& scene);

// A step of a lesson, on an object of its own under the sequence, run after those added before.
template <class Step>
Step& AddStep(FtueSequence& sequence, const std::string& name) {
    auto& step = sequence.sceneObject().CreateChild(name).AddComponent<Step>();
    sequence.ftueSteps.emplace_back(step);
    return step;
}

// A text the player reads and taps on.
void AddDialogue(FtueSequence& sequence, const std::string& name, const std::string& text);

}  // namespace battle_tutorial
