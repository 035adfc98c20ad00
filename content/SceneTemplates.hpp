#pragma once

namespace engine {
class Scene;
class SceneObject;
struct ObjectTemplate;
}  // namespace engine
class GameContent;
struct SceneInstallers;

// Templates both scenes' small installers pool, and the cards both scenes list.
namespace scene_templates {
extern const engine::ObjectTemplate kSoundPlayer;
extern const engine::ObjectTemplate kTextPopup;
extern const engine::ObjectTemplate kImagePopup;
// A reward: its frame, icon and amount; pressing it shows the resource's tooltip.
extern const engine::ObjectTemplate kRewardEntry;
// An enemy of the level: its picture and name, with its tooltip.
extern const engine::ObjectTemplate kEnemyCard;

// The objects that carry the scene-object installers (utilities and the dynamic pool) and the
// sound and popup services every scene asks for.
engine::SceneObject& AddCommonServices(engine::Scene& scene);
}  // namespace scene_templates
