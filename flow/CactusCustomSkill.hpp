#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"

class SkillCard;
class SkillData;
class SkillSelection;
class Stat;

// The cactus card: each pick lengthens the poison cloud's damage by a fixed number of seconds.
// The stat goes back to its value from before the battle when the battle ends.
class CactusCustomSkill : public engine::Component {
public:
    // Editor-set.
    SkillData* poisonousCloudEffectSkillData = nullptr;
    Stat* poisonDamageTimeDurationStat = nullptr;
    // Seconds added per pick.
    float poisonDamageTimeDurationUnlock = 0.5f;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSkillSelected(SkillCard* card);

private:
    // Kept from the scene but not read, so its absence is no fault.
    engine::Ref<SkillSelection> _skillSelection;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
