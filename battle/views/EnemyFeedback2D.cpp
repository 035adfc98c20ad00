/*
 * Shows hits, status effects and death on a sprite enemy. OnCreate finds the Damageable that
 * OnEnable subscribes to, and OnStart gathers the sprites that tints are written to. Hit and
 * effect tints both go through SetTint, which queues SetDefault to bring the level's default tint
 * back. Tints write the sprites' own colour, while FadeIn works through a property block.
 */
#include "battle/views/EnemyFeedback2D.hpp"

#include "battle/ILevelRunState.hpp"
#include "battle/views/DamageNumber.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/Damageable.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/records/LevelVisualData.hpp"

namespace {
constexpr float kTintRestoreDelay = 0.4f;
constexpr std::string_view kColor = "_Color";
}  // namespace

void EnemyFeedback2D::Inject(engine::Resolver& resolver) {
    _floating = engine::Ref<FloatingImageTextSpawner>(resolver.Resolve<FloatingImageTextSpawner>());
    _levelManager = engine::Ref<ILevelRunState>(resolver.Resolve<ILevelRunState>());
}

void EnemyFeedback2D::OnCreate() {
    engine::Component::OnCreate();
    if (!bodySprite)
        bodySprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    _damageable = engine::Ref<Damageable>(GetComponentInParent<Damageable>(true));
}

void EnemyFeedback2D::OnStart() {
    engine::Component::OnStart();
    const ILevelRunState* level = _levelManager.Get();
    const LevelVisualData* visual = level ? level->CurrentLevelVisualData() : nullptr;
    // Without level data the default is all zeros, alpha included.
    _defaultTintColor =
        visual ? visual->defaultEnemyOverlayTint : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Before the renderers are gathered: the default tint first shows through the restore.
    SetTint(_defaultTintColor);
    // The SetTint above found an empty list, so all it left behind is its queued restore, which
    // colours the sprites gathered here 0.4 s later.
    std::vector<engine::SpriteRenderer*> renderers;
    GetComponentsInChildren(renderers);
    _spriteRenderers.clear();
    for (engine::SpriteRenderer* renderer : renderers) _spriteRenderers.emplace_back(renderer);
}

void EnemyFeedback2D::OnEnable() {
    engine::Component::OnEnable();
    Damageable* damageable = _damageable.Get();
    if (!damageable) return;
    using F = EnemyFeedback2D;
    _subscriptions += damageable->OnDamaged.Connect(this, &F::OnDamaged);
    _subscriptions += damageable->OnHealthEnd.Connect(this, &F::OnDeath);
    DamageEffectController* effects = damageable->damageEffectController.Get();
    if (!effects) effects = damageable->GetComponent<DamageEffectController>();
    // An enemy without an effect controller still reacts to hits and death.
    if (!effects) return;
    _subscriptions += effects->OnDamageEffectStart.Connect(this, &F::OnDamageEffect);
    _subscriptions += effects->OnDamageEffectEnd.Connect(this, &F::OnDamageEffectEnd);
}

void EnemyFeedback2D::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

// Each call queues a restore of its own and cancels none, so a colour set at 0.3 s after a tint at
// 0 s lasts until the first restore at 0.4 s.
void EnemyFeedback2D::SetTint(engine::Color color) {
    for (const auto& renderer : _spriteRenderers)
        if (renderer) renderer->color = color;
    // Bound to this component: restores pending when the enemy goes are dropped.
    engine::Tween::InvokeLater(*this, kTintRestoreDelay, &EnemyFeedback2D::SetDefault);
}

void EnemyFeedback2D::SetDefault() {
    for (const auto& renderer : _spriteRenderers)
        if (renderer) renderer->color = _defaultTintColor;
}

void EnemyFeedback2D::OnDamaged(Damageable*, const DamageType* damageType, const TeamData*,
                                float dmg) {
    if (tintOnHit) SetTint(hitTintColor);
    damage_number::Show(_floating.Get(), _levelManager.Get(),
                        transform().position() + engine::Vector3{0.0f, floatingTextHeight, 0.0f},
                        damageType, dmg, name());
}

void EnemyFeedback2D::OnDamageEffect(engine::Color tint, float overlayTextureWeight) {
    (void)overlayTextureWeight;
    // Effect colours take the same timed path as hits, so the default can return before the effect
    // ends.
    SetTint(tint);
}

void EnemyFeedback2D::OnDamageEffectEnd() {
    SetDefault();
}

void EnemyFeedback2D::OnDeath(Damageable*, const TeamData*, float) {
    SetTint(_defaultTintColor);
    engine::Tween::KillOn(&transform());
    // Comes after the default tint, so with tintOnHit the dying sprite shows the hit colour until
    // a restore.
    if (tintOnHit) SetTint(hitTintColor);
    if (engine::SceneObject* shadow = blobShadow.Get())
        engine::Tween::Scale(shadow->transform(), engine::Vector3::zero(), 0.1f)
            .SetEase(engine::Ease::Linear);
    if (engine::SpriteRenderer* body = bodySprite.Get()) {
        // The sprite may be gone before the delay is over, so the callbacks hold a Ref and test it
        // at every step. The fade covers 1.75 s to 2 s after death, later than the 0.4 s restores
        // queued above, which would otherwise write their own alpha over it.
        engine::Ref<engine::SpriteRenderer> sprite(body);
        engine::Tween::To<float>([sprite] { return sprite ? sprite->color.a : 0.0f; },
                                 [sprite](float alpha) {
                                     if (sprite) sprite->color.a = alpha;
                                 },
                                 0.0f, 0.25f)
            .SetDelay(1.75f)
            .SetEase(engine::Ease::Linear)
            .SetOwner(body->sceneObject());
    }
}

void EnemyFeedback2D::FadeIn(float duration) {
    engine::SpriteRenderer* body = bodySprite.Get();
    if (!body) return;
    _materialPropertyBlock = engine::PropertyBlock();
    // Loaded from the sprite first, so that writing the block back keeps its other properties and
    // changes the colour only.
    body->GetPropertyBlock(_materialPropertyBlock);
    _materialPropertyBlock.SetColor(kColor, {1.0f, 1.0f, 1.0f, 0.0f});
    // Applied at once so that the sprite is already transparent before the tween's first step.
    body->SetPropertyBlock(_materialPropertyBlock);
    engine::Ref<engine::SpriteRenderer> sprite(body);
    engine::Tween::Value(0.0f, 1.0f, duration,
                         [this, sprite](float alpha) {
                             if (!sprite) return;
                             // Alpha grows linearly: with a duration of 2 s it is 0.25 after 0.5
                             // s.
                             _materialPropertyBlock.SetColor(kColor, {1.0f, 1.0f, 1.0f, alpha});
                             sprite->SetPropertyBlock(_materialPropertyBlock);
                         })
        .SetEase(engine::Ease::Linear)
        .SetOwner(*this);
}

void EnemyFeedback2D::AnimateComedicDeath() {
    engine::Transform& self = transform();
    // Saved up front because the moves below go to absolute positions. From z 3 the object goes to
    // 3.2, then 2.8, then back to 3.
    const float z0 = self.position().z;
    const engine::Vector3 tumble{engine::Random::Range(-30.0f, 30.0f),
                                 engine::Random::Range(-30.0f, 30.0f),
                                 engine::Random::Range(-30.0f, 30.0f)};
    using engine::Ease;
    using engine::Tween;
    // The spin and the first move start together and take 1 s, the longer of the two. The wait,
    // the two moves and the tumble follow one by one, which puts the end of the tumble at 2.9 s; a
    // fade adds another 0.5 s.
    engine::TweenSequence sequence =
        Tween::Sequence()
            .Append(Tween::Rotate(self, {0.0f, 720.0f, 0.0f}, 1.0f, engine::RotateMode::EulerAngles)
                        .SetEase(Ease::OutBounce))
            .Join(Tween::MoveZ(self, z0 + 0.2f, 0.5f).SetEase(Ease::OutQuad))
            .AppendWait(0.2f)
            .Append(Tween::MoveZ(self, z0 - 0.2f, 0.8f).SetEase(Ease::InQuad))
            .Append(Tween::MoveZ(self, z0, 0.4f).SetEase(Ease::OutBounce))
            .Append(Tween::Rotate(self, tumble, 0.5f).SetEase(Ease::InOutSine));
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Ref<engine::SpriteRenderer> faded(sprite);
        sequence.Append(Tween::To<float>([faded] { return faded ? faded->color.a : 0.0f; },
                                         [faded](float alpha) {
                                             if (faded) faded->color.a = alpha;
                                         },
                                         0.0f, 0.5f));
    } else if (auto* renderer = GetComponent<engine::Renderer>()) {
        if (engine::Material* material = renderer->material()) {
            // The material is held as a plain pointer, so the callbacks touch it only while its
            // renderer still exists.
            engine::Ref<engine::Renderer> owner(renderer);
            sequence.Append(
                Tween::To<float>([owner, material] { return owner ? material->color().a : 0.0f; },
                                 [owner, material](float alpha) {
                                     if (!owner) return;
                                     engine::Color color = material->color();
                                     color.a = alpha;
                                     material->SetColor(color);
                                 },
                                 0.0f, 0.5f));
        }
    }
    // Runs after the last step, faded or not, and deactivates the object without destroying it.
    sequence.OnComplete([this] { sceneObject().SetActive(false); }).SetOwner(*this);
}
