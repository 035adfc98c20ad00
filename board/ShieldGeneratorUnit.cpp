/*
 * Turns each fill of the unit into armour for the player and shows the gain at the armour bar.
 * Inject supplies the player and the text spawner, and OnStart finds the health view below that
 * player, so it depends on Inject having run. OnUnitValueFilled then adds the armour and plays the
 * effects.
 */
#include "board/ShieldGeneratorUnit.hpp"

#include <cmath>
#include <string>

#include "battle/views/PlayerHealthAndArmorView.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/stats/Stat.hpp"

namespace {
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr float kTextStrength = -1.0f;
const engine::Vector3 kTextOffset{0.0f, 0.5f, -1.0f};
}  // namespace

void ShieldGeneratorUnit::Inject(engine::Resolver& resolver) {
    BuffUnitBase::Inject(resolver);
    _player = resolver.TryResolve<PlayerHealth>();
    _floating = resolver.TryResolve<FloatingImageTextSpawner>();
}

void ShieldGeneratorUnit::OnStart() {
    BuffUnitBase::OnStart();
    if (PlayerHealth* player = _player.Get())
        _playerHealthArmorView = player->GetComponentInChildren<PlayerHealthAndArmorView>(true);
}

void ShieldGeneratorUnit::OnUnitValueFilled() {
    BuffUnitBase::OnUnitValueFilled();
    PlayerHealth* player = _player.Get();
    if (!player || !generatedShieldStat) {
        engine::Log::Warning("The shield generator '" + sceneObject().name() +
                             "' has no shield stat or no base to shield.");
        return;
    }
    const float shield = generatedShieldStat->CurrentValue();
    // Armour is added before the view is looked at, so a missing bar or text spawner costs only
    // the effects, not the gain.
    player->SetCurrentArmorHealth(player->CurrentArmorHealth() + shield);
    const PlayerHealthAndArmorView* view = _playerHealthArmorView.Get();
    engine::Transform* bar = view ? view->ArmorBarTransform() : nullptr;
    if (!bar) return;
    engine::Tween::PunchScale(*bar, kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity);
    if (!_floating) return;
    std::string text = "+";
    // The text drops the fraction while the armour keeps it: a shield of 12.7 shows as +12.
    text += std::to_string(static_cast<long long>(std::floor(shield)));
    _floating->Spawn(bar->position() + kTextOffset, text, player->floatingArmorIcon,
                     shiledRefillTextColor, kTextStrength);
}
