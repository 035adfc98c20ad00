#pragma once

#include "board/BuffUnitBase.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

class FloatingImageTextSpawner;
class PlayerHealth;
class PlayerHealthAndArmorView;

// A buff unit that adds armour to the player's base each time it is full, and shows the gain
// at the base's armour bar.
class ShieldGeneratorUnit : public BuffUnitBase {
public:
    static inline const engine::Vector3 kPunch{0.5f, 0.5f, 0.5f};
    static constexpr float kPunchDuration = 0.25f;

    // Armour per fill.
    Stat* generatedShieldStat = nullptr;
    engine::Color shiledRefillTextColor{0.0f, 1.0f, 0.0f, 1.0f};

    void Inject(engine::Resolver& resolver) override;
    void OnStart() override;
    void OnUnitValueFilled() override;

private:
    engine::Ref<PlayerHealth> _player;
    engine::Ref<FloatingImageTextSpawner> _floating;
    engine::Ref<PlayerHealthAndArmorView> _playerHealthArmorView;
};
