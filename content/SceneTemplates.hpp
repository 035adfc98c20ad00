#pragma once

namespace engine {
class Scene;
class SceneObject;
struct ObjectTemplate;
}  // namespace engine
class GameContent;
struct SceneInstallers;

// Templates both scenes' small installers pool.
namespace scene_templates {
extern const engine::ObjectTemplate kSoundPlayer;
extern const engine::ObjectTemplate kTextPopup;
extern const engine::ObjectTemplate kImagePopup;

// The objects that carry the scene-object installers (utilities and the dynamic pool) and the
// sound and popup services every scene asks for.
engine::SceneObject& AddCommonServices(engine::Scene& scene);
}  // namespace scene_templates
