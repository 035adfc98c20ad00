/*
 * Plays the popup for a unit's evolution when the signal bus reports UnitEvolved. OnEnable
 * connects the handler through the bus that Inject stores, so Inject must have run first. The
 * handler hands the evolved sprite to PlayPopupAnimation, which resets the widgets and builds one
 * tween sequence: the old picture, the turn through OnTurned, a hold and the fade out. The popup
 * view is hidden when the sequence completes.
 */
#include "meta/collection/EvolutionPopupUI.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/views/UIView.hpp"

namespace {

// The getter and setter keep a bare pointer to the label, so the label must outlive the tween; it
// is also set as the tween's owner.
engine::TweenHandle Spacing(engine::TextLabel& text, float spacing, float duration) {
    engine::TextLabel* label = &text;
    return engine::Tween::To<float>([label] { return label->characterSpacing; },
                                    [label](float value) { label->characterSpacing = value; },
                                    spacing, duration)
        .SetOwner(text);
}

engine::TweenHandle Fade(engine::CanvasGroup& group, float alpha, float duration) {
    engine::CanvasGroup* target = &group;
    return engine::Tween::To<float>([target] { return target->alpha; },
                                    [target](float value) { target->alpha = value; }, alpha,
                                    duration)
        .SetOwner(group);
}

}  // namespace

void EvolutionPopupUI::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _soundManager = resolver.TryResolve<SoundManager>();
}

void EvolutionPopupUI::OnEnable() {
    Component::OnEnable();
    _subscriptions +=
        _signal->Connect<MainMenuInstaller::UnitEvolved>(this, &EvolutionPopupUI::OnUnitEvolved);
}

void EvolutionPopupUI::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void EvolutionPopupUI::OnUnitEvolved(const MainMenuInstaller::UnitEvolved& unitEvolved) {
    engine::Log::Info("unit evolved");
    if (UIView* popup = view.Get()) popup->Show(false);
    // An event without EvolutionData still plays the whole animation, but the icon is left with no
    // sprite after the turn.
    PlayPopupAnimation(unitEvolved.EvolutionData ? unitEvolved.EvolutionData->unitSpritesUI
                                                 : nullptr);
}

void EvolutionPopupUI::PlayPopupAnimation(const engine::Sprite* upgradedSprite) {
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::Image* icon = popupIcon.Get();
    engine::TextLabel* text = popupText.Get();
    if (!group || !icon || !text) {
        engine::Log::Error("EvolutionPopupUI on '" + name() +
                           "' lacks its canvas group, icon or text; no popup is played.");
        return;
    }
    UIView* popup = view.Get();
    if (popup) popup->Show(true);
    group->alpha = 0.0f;
    // The closing turn is relative and leaves the icon rotated by -rotateAmount, so a replay must
    // start again from identity, unit scale and zero spacing.
    engine::Transform& iconAt = icon->transform();
    icon->sprite = targetFromItemView ? targetFromItemView->sprite : nullptr;
    iconAt.SetLocalScale({1.0f, 1.0f, 1.0f});
    iconAt.SetLocalRotation(engine::Quaternion::Identity());
    text->text = kTitle;
    text->characterSpacing = 0.0f;

    // Two loops of half length fill totalDuration: with the default 1.5 the icon swings out for
    // 0.75 s and back for 0.75 s, so it is upright again when OnTurned swaps the sprite.
    const float half = totalDuration * 0.5f;
    const engine::Vector3 punch{scalePunch, scalePunch, scalePunch};
    // The callbacks run later, when the component or its view may be gone, so they hold Refs and
    // check them instead of capturing bare pointers.
    engine::Ref<EvolutionPopupUI> self(this);
    engine::Ref<UIView> popupRef(popup);
    engine::Tween::Sequence()
        .Append(Fade(*group, 1.0f, fadeDuration))
        .Join(engine::Tween::LocalRotate(iconAt, {0.0f, 0.0f, rotateAmount}, half)
                  .SetRelative()
                  .SetLoops(2, engine::LoopType::BackAndForth))
        .Join(engine::Tween::PunchScale(iconAt, punch, kPunchDuration, 6, 0.5f))
        .Join(Spacing(*text, kTitleSpacing, half).SetEase(engine::Ease::OutCubic))
        .AppendCall([self, upgradedSprite] {
            if (EvolutionPopupUI* live = self.Get()) live->OnTurned(upgradedSprite);
        })
        .Append(engine::Tween::PunchScale(iconAt, {kEvolvedPunch, kEvolvedPunch, kEvolvedPunch},
                                          kPunchDuration, 8, 1.0f))
        .Join(engine::Tween::LocalRotate(iconAt, {0.0f, 0.0f, -rotateAmount}, kTurnBackDuration)
                  .SetRelative())
        .AppendWait(totalDuration - fadeDuration)
        .Append(Fade(*group, 0.0f, fadeDuration))
        .OnComplete([popupRef] {
            if (UIView* live = popupRef.Get()) live->Hide();
        })
        .SetOwner(*this);
}

void EvolutionPopupUI::OnTurned(const engine::Sprite* upgradedSprite) {
    if (engine::Image* icon = popupIcon.Get()) icon->sprite = upgradedSprite;
    // This tween is started on its own, outside the sequence, so the title closes up while the
    // sequence goes on with the second punch.
    if (engine::TextLabel* text = popupText.Get())
        Spacing(*text, 0.0f, kSpacingBackDuration).SetEase(engine::Ease::OutBounce);
    if (evolveSound)
        if (SoundManager* sound = _soundManager.Get())
            sound->PlayRandomPitch(evolveSound, transform().position());
    if (vfx) vfx->Play();
}
