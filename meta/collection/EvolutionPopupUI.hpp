#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/MainMenuInstaller.hpp"

class SoundManager;
class UIView;

namespace engine {
class SignalBus;
}

// The unit-evolved popup: the item's picture swings and grows while the title spreads out, then
// turns into the evolved picture with a sound and a burst, and the popup fades away.
class EvolutionPopupUI : public engine::Component {
public:
    static constexpr const char* kTitle = "UNIT <color=#00FFFF>EVOLVED</color>";
    static constexpr float kTitleSpacing = 50.0f;
    static constexpr float kPunchDuration = 0.3f;
    static constexpr float kSpacingBackDuration = 0.4f;
    static constexpr float kEvolvedPunch = 1.3f;
    static constexpr float kTurnBackDuration = 0.2f;

    // Editor-set.
    engine::Ref<UIView> view;
    // Its current sprite is the picture before the evolution.
    engine::Ref<engine::Image> targetFromItemView;
    engine::Ref<engine::Image> target;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> popupIcon;
    engine::Ref<engine::TextLabel> popupText;
    float fadeDuration = 0.3f;
    float rotateAmount = 15.0f;
    float scalePunch = 1.2f;
    float totalDuration = 1.5f;
    engine::Ref<engine::ParticleSystem> vfx;
    const engine::AudioClip* evolveSound = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnUnitEvolved(const MainMenuInstaller::UnitEvolved& unitEvolved);
    void PlayPopupAnimation(const engine::Sprite* upgradedSprite);

private:
    void OnTurned(const engine::Sprite* upgradedSprite);

    engine::SignalBus* _signal = nullptr;
    engine::Ref<SoundManager> _soundManager;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
