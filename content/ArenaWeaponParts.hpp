#pragma once

#include <string>

#include "combat/AttackerBase.hpp"
#include "combat/StatNoModifier.hpp"
#include "content/GameContent.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/stats/Stat.hpp"

// The small parts the arena's weapon templates are made of.
namespace arena_weapon_parts {

inline Stat& MakeStat(GameContent& content, const std::string& name, float value) {
    Stat& stat = content.assets.Add<Stat>(name);
    stat.defaultValue = value;
    stat.currentValue = value;
    return stat;
}

// A one-shot burst that clears itself away.
inline const engine::ObjectTemplate* Burst(GameContent& content, const std::string& name) {
    engine::ObjectTemplate& burst = content.assets.Add<engine::ObjectTemplate>(name);
    burst.build = [](engine::SceneObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        particles.main.looping = false;
        particles.main.duration = 0.2f;
        particles.main.startLifetime = 0.3f;
        particles.main.endAction = engine::ParticleEndAction::Destroy;
    };
    return &burst;
}

// A lasting ground zone (or any plain picture), removed by whatever made it.
inline const engine::ObjectTemplate* Zone(GameContent& content, const std::string& name) {
    engine::ObjectTemplate& zone = content.assets.Add<engine::ObjectTemplate>(name);
    const engine::Sprite* sprite = content.Sprite(name);
    zone.build = [sprite](engine::SceneObject& root) {
        root.AddComponent<engine::SpriteRenderer>().sprite = sprite;
    };
    return &zone;
}

inline void Cooldown(engine::SceneObject& root, AttackerBase& attacker, const Stat* stat) {
    auto& modifier = root.CreateChild("Cooldown").AddComponent<StatNoModifier>();
    modifier.stat = stat;
    attacker.cooldownStat = modifier;
}

// Ahead of the base, clear of its collider: a shot that meets one of its own side stops there.
// Low enough (the rack stands 0.5 above the ground) that a shot flying flat meets the enemies'
// bodies.
inline engine::SceneObject& Muzzle(engine::SceneObject& parent,
                                   engine::Vector3 at = {0.0f, -0.3f, 0.6f}) {
    engine::SceneObject& muzzle = parent.CreateChild("Muzzle");
    muzzle.transform().SetLocalPosition(at);
    return muzzle;
}

}  // namespace arena_weapon_parts
