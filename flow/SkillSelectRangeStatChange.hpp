#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"

class SkillCard;
class SkillData;
class Stat;

// Each pick of its skill adds a fixed amount to a stat.
class SkillSelectRangeStatChange : public engine::Component {
public:
    SkillData* skillData = nullptr;
    Stat* stat = nullptr;
    float increase = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSkillSelected(SkillCard* card);

private:
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
