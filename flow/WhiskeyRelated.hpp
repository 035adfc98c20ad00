#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class MultimodePlayerBuffAttacker;
class SkillCard;
class SkillData;

// The whiskey's card: each pick spreads the whiskey's heal over half a second more. The
// duration is the attacker's own field, so it ends with the battle scene.
class WhiskeyRelated : public engine::Component {
public:
    static constexpr float kHealDurationIncrease = 0.5f;

    // Editor-set.
    engine::Ref<MultimodePlayerBuffAttacker> playerBuffAttacker;
    SkillData* healDurationSkill = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void OnHealDurationSkillSelected(SkillCard* card);

private:
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
