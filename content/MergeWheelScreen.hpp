#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
class GameContent;
class SlotRewardView;

// The battle scene's after-boss merge wheel: the turning disc with its slot template, the
// pointer, the result card, and the skip, re-spin and close buttons, laid out on `canvas`.
SlotRewardView& AddMergeWheelScreen(engine::SceneObject& canvas, GameContent& content);
