#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/MaterialProperty.hpp"

class Damageable;
class DamageType;
class FloatingImageTextSpawner;
class ILevelRunState;
class TeamData;

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// The hit feedback of a sprite enemy of the lane battle: a damage number coloured by the hit's
// strength, a tint on hits and status effects, the fade-in after spawning and the death look.
class EnemyFeedback2D : public engine::Component {
public:
    // The one on the same object when empty.
    engine::Ref<engine::SpriteRenderer> bodySprite;
    float floatingTextHeight = 1.0f;
    engine::Color hitTintColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool tintOnHit = false;
    engine::Ref<engine::SceneObject> blobShadow;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every gathered sprite takes the colour; the default tint comes back 0.4 s later.
    void SetTint(engine::Color color);
    void SetDefault();
    // From transparent to opaque over `duration`, through the body sprite's "_Color".
    void FadeIn(float duration);
    void AnimateComedicDeath();

    void OnDamaged(Damageable* damageable, const DamageType* damageType, const TeamData* team,
                   float dmg);
    void OnDamageEffect(engine::Color tint, float overlayTextureWeight);
    void OnDamageEffectEnd();
    void OnDeath(Damageable* damageable, const TeamData* team, float dmg);

    engine::Color DefaultTintColor() const { return _defaultTintColor; }

private:
    engine::Ref<Damageable> _damageable;
    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<ILevelRunState> _levelManager;
    engine::Color _defaultTintColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::PropertyBlock _materialPropertyBlock;
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
