#pragma once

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

}  // namespace battle_tutorial
