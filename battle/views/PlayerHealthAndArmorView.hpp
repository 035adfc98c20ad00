#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Color.hpp"
#include "engine/routine/Routine.hpp"

class HealthBarTrailingImage;
class PlayerHealth;

namespace engine {
class TextLabel;
class Transform;
}  // namespace engine

// The heads-up display of the base's health and armour: trailing bars and whole numbers that
// flash green (health) or cyan (armour) on a gain and red on a loss.
class PlayerHealthAndArmorView : public engine::Component {
public:
    static const engine::Color HealthGainColor;
    static const engine::Color HealthLossColor;
    static const engine::Color ArmorGainColor;
    static const engine::Color ArmorLossColor;

    // Optional.
    engine::Ref<HealthBarTrailingImage> healthBar;
    engine::Ref<HealthBarTrailingImage> armorBar;
    // Required.
    engine::Ref<engine::TextLabel> healthText;
    engine::Ref<engine::TextLabel> armorText;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Where the armour bar is (null without one): the shield unit flies its armour there.
    engine::Transform* ArmorBarTransform() const;

    // Each shows a change from the value shown last; an unchanged value shows nothing.
    void UpdateHealthDisplay();
    void UpdateArmorDisplay();
    // Flashes the text in flashColor with a scale pop, then returns it to originalColor.
    void AnimateTextChange(engine::TextLabel* text, engine::Color flashColor,
                           engine::Color originalColor);
    // The handler of PlayerHealth::OnArmorOrHealthUpdated.
    void ArmorOrHealthUpdated();

private:
    engine::Routine ForceFirstRefresh();

    engine::Ref<PlayerHealth> _playerHealth;
    float _previousHealth = 0.0f;
    float _previousArmor = 0.0f;
    engine::Color _healthTextColor = engine::Color::white();
    engine::Color _armorTextColor = engine::Color::white();
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
