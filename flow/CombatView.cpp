/*
 * Keeps a battle panel in step with health, skill progress and wave signals, and toggles the time
 * scale from a button. Updates are pushed by events bound in OnEnable, except that the skill bar
 * moves in OnUpdate towards a target set by FillSkillTo. OnStart draws the first values, since the
 * events tell only of later changes. The speed toggle outlives a disable; OnDestroy puts it back
 * through the TimeManager.
 */
#include "flow/CombatView.hpp"

#include <string>

#include "combat/PlayerHealth.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/LevelManager.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/UIView.hpp"

namespace {

// The bar eases as the tween library's default ease does.
constexpr engine::Ease kSkillFillEase = engine::Ease::OutQuad;

}  // namespace

void CombatView::Inject(engine::Resolver& resolver) {
    _playerHealth = resolver.Resolve<PlayerHealth>();
    _signal = &resolver.signalBus();
    _levelManager = resolver.Resolve<LevelManager>();
    _timeManager = resolver.Resolve<TimeManager>();
}

void CombatView::OnEnable() {
    engine::Component::OnEnable();
    // A missing health, level or button leaves just its own updates unbound; the other connections
    // are still made.
    if (PlayerHealth* health = _playerHealth.Get())
        _subscriptions += health->OnArmorOrHealthUpdated.Connect(this, &CombatView::OnHealthUpdate);
    _subscriptions +=
        _signal->Connect<CombatSignals::OpenInventory>(this, &CombatView::OnWaveCompleted);
    _subscriptions += _signal->Connect<CombatSignals::InventoryModificationCompleted>(
        this, &CombatView::OnInventoryUpdated);
    if (LevelManager* level = _levelManager.Get()) {
        _subscriptions += level->OnSkillProgressed.Connect(this, &CombatView::OnSkillProgressed);
        _subscriptions +=
            level->OnSkillProgressVisibility.Connect(this, &CombatView::OnSkillHidden);
    }
    _subscriptions += _signal->Connect(this, &CombatView::OnSkillPointReached);
    if (ButtonFeedback* feedback = speedUpButton.Get()) {
        if (engine::Button* button = feedback->Button())
            _subscriptions += button->OnClick.Connect(this, &CombatView::UpdateTimescale);
    }
}

void CombatView::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void CombatView::OnStart() {
    engine::Component::OnStart();
    OnHealthUpdate();
    FillSkillTo(0.0f);
    OnSkillPointReached(CombatSignals::SkillPointReached{});
    if (speedUpText) speedUpText->text = "x2";
}

void CombatView::OnDestroy() {
    engine::Component::OnDestroy();
    // Only a panel left in fast mode touches the time scale, so leaving at normal speed does not
    // override a scale set elsewhere.
    if (!_spedUp) return;
    _spedUp = false;
    if (TimeManager* time = _timeManager.Get()) time->UpdateTimescale(kNormalTimeScale);
}

void CombatView::OnUpdate() {
    engine::Component::OnUpdate();
    if (!_skillFilling) return;
    engine::Image* fill = skillFillImage.Get();
    _skillElapsed += engine::Time::deltaTime();
    // The last step writes the target itself, so the bar ends exactly on it however long the final
    // frame was. A missing image also ends the fill.
    if (!fill || _skillElapsed >= kSkillFillDuration) {
        _skillFilling = false;
        if (fill) fill->SetFillAmount(_skillTo);
        return;
    }
    const float eased = engine::Evaluate(kSkillFillEase, _skillElapsed / kSkillFillDuration);
    // OutQuad is fast at first: half-way through the time, 0.5 eases to 0.75, so a fill from 0.2
    // to 0.6 already stands at 0.5.
    fill->SetFillAmount(_skillFrom + (_skillTo - _skillFrom) * eased);
}

// A call during a running fill replaces it: the bar heads for the new value and takes the full
// duration again.
void CombatView::FillSkillTo(float value) {
    // From wherever the bar is now, as a new tween would start.
    _skillFrom = skillFillImage ? skillFillImage->fillAmount : 0.0f;
    _skillTo = value;
    _skillElapsed = 0.0f;
    _skillFilling = true;
}

void CombatView::OnHealthUpdate() {
    PlayerHealth* health = _playerHealth.Get();
    if (!health) return;
    // Rounding up keeps a base with 0.3 health left showing 1 rather than 0.
    const int shownHealth = engine::CeilToInt(health->CurrentBaseHealth());
    // The flag forces the first write: a first value of 0 equals the field's initial value and
    // would otherwise be skipped.
    if (healthText && (!_healthShown || shownHealth != _shownHealth)) {
        healthText->text = std::to_string(shownHealth);
        _shownHealth = shownHealth;
        _healthShown = true;
    }
    const float armor = health->CurrentArmorHealth();
    // Switching the panel costs a walk of its hierarchy: only when it changes.
    if (armorPanel && armorPanel->active() != (armor > 0.0f)) armorPanel->SetActive(armor > 0.0f);
    // At zero armour the number is left as it was, because the panel that goes with it has just
    // been hidden.
    if (armor > 0.0f) {
        const int shownArmor = engine::CeilToInt(armor);
        if (armorText && (!_armorShown || shownArmor != _shownArmor)) {
            armorText->text = std::to_string(shownArmor);
            _shownArmor = shownArmor;
            _armorShown = true;
        }
    }
    if (healthFillImage) healthFillImage->SetFillAmount(health->CurrentNormalizedHealth());
    if (armorFillImage) armorFillImage->SetFillAmount(health->CurrentNormalizedArmor());
}

void CombatView::OnSkillPointReached(const CombatSignals::SkillPointReached& signal) {
    // Current is shown one higher: a value of 0 reads as 1.
    if (skillPointText) skillPointText->text = std::to_string(signal.Current + 1);
}

void CombatView::OnSkillProgressed(float value) {
    FillSkillTo(value);
}

void CombatView::OnSkillHidden(bool active) {
    // Despite the handler's name, the value is passed straight on: true shows the panel.
    if (skillProgressPanel) skillProgressPanel->SetActive(active);
}

void CombatView::OnWaveCompleted() {
    if (hideOnWaveComplete && view) view->Hide(false);
}

void CombatView::OnInventoryUpdated() {
    if (view) view->Show(false);
}

void CombatView::UpdateTimescale() {
    _spedUp = !_spedUp;
    const float scale = _spedUp ? kFastTimeScale : kNormalTimeScale;
    if (TimeManager* time = _timeManager.Get())
        time->UpdateTimescale(scale);
    else
        engine::Time::SetTimeScale(scale);
    // The label names the speed the next press selects.
    if (speedUpText) speedUpText->text = _spedUp ? "x1" : "x2";
}
