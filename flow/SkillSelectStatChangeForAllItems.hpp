#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ScopedConnection.hpp"

class SkillCard;
class SkillData;
class Stat;

// Each pick of its skill raises every listed stat by a share of its current value.
class SkillSelectStatChangeForAllItems : public engine::Component {
public:
    SkillData* skillData = nullptr;
    std::vector<Stat*> manuallySelectedStat;
    float change = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSkillSelected(SkillCard* card);

private:
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
