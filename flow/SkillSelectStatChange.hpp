#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"

class SkillCard;
class SkillData;
class Stat;

// Each pick of its skill raises a stat by a share of its current value (0.1: +10 %).
class SkillSelectStatChange : public engine::Component {
public:
    SkillData* skillData = nullptr;
    Stat* stat = nullptr;
    float change = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSkillSelected(SkillCard* card);

private:
    // The skill whose picks this effect listens to while enabled.
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
