#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "framework/signals/CombatSignals.hpp"

namespace engine {
class Button;
class Image;
class SceneObject;
class SignalBus;
class TextLabel;
class Transform;
}  // namespace engine

class ButtonFeedback;
class LevelManager;
class PlayerHealth;
class TimeManager;
class UIView;

// The battle panel over the lanes: the base's health and armour, the skill-progress bar with the
// number of the next skill point, and the x1/x2 speed toggle. It hides while the board is open
// when asked to. Numbers are written only when they change and the bar fills without tweens, so
// hits and kills cost no allocation.
class CombatView : public engine::Component {
public:
    // Seconds the skill bar takes to reach a new value.
    static constexpr float kSkillFillDuration = 0.2f;
    static constexpr float kFastTimeScale = 2.0f;
    static constexpr float kNormalTimeScale = 1.0f;

    engine::Ref<UIView> view;
    engine::Ref<engine::TextLabel> healthText;
    engine::Ref<engine::SceneObject> armorPanel;
    engine::Ref<engine::TextLabel> armorText;
    engine::Ref<engine::Image> healthFillImage;
    engine::Ref<engine::Image> armorFillImage;
    bool hideOnWaveComplete = false;
    engine::Ref<engine::Image> skillFillImage;
    engine::Ref<engine::TextLabel> skillPointText;
    engine::Ref<engine::SceneObject> skillProgressPanel;
    engine::Ref<ButtonFeedback> speedUpButton;
    engine::Ref<engine::TextLabel> speedUpText;
    engine::Ref<engine::Transform> healthBarParent;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    // Leaving the battle sped up would carry the fast speed into the next scene, whose toggle
    // starts at normal speed: the speed goes back to normal with the panel.
    void OnDestroy() override;

    // Handlers.
    void OnHealthUpdate();
    void OnWaveCompleted();
    void OnInventoryUpdated();
    void OnSkillProgressed(float value);
    void OnSkillHidden(bool active);
    void OnSkillPointReached(const CombatSignals::SkillPointReached& signal);
    // The speed toggle: flips between normal and fast play.
    void UpdateTimescale();

    bool SpedUp() const { return _spedUp; }

private:
    void FillSkillTo(float value);

    engine::Ref<PlayerHealth> _playerHealth;
    engine::SignalBus* _signal = nullptr;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<TimeManager> _timeManager;
    bool _spedUp = false;

    // The skill bar's running fill: from, to and seconds into it.
    float _skillFrom = 0.0f;
    float _skillTo = 0.0f;
    float _skillElapsed = 0.0f;
    bool _skillFilling = false;
    // The numbers shown, so the texts are written only when they change.
    int _shownHealth = 0;
    int _shownArmor = 0;
    bool _healthShown = false;
    bool _armorShown = false;
    // What the handlers were attached to, so that disabling removes exactly that.
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
