#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillPreconditionBase.hpp"

class GameLoader;
class SkillData;
class SkillSelection;

// Holds from an overall level on, once the required skills and enough of a group of skills
// have been picked.
class PreconditionSkillSelectionExtended : public SkillPreconditionBase {
public:
    int minSkillRequired = 0;
    int minGameLevel = 0;
    std::vector<const SkillData*> allSkills;
    std::vector<const SkillData*> requiredSkills;

    void Inject(engine::Resolver& resolver) override;
    bool IsSatisfied() const override;

private:
    engine::Ref<SkillSelection> _skillSelection;
    engine::Ref<GameLoader> _gameLoader;
};
