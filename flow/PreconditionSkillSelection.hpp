#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/di/Resolver.hpp"
#include "flow/SkillPreconditionBase.hpp"

class SkillData;
class SkillSelection;

// Holds once every required skill has been picked at least once.
class PreconditionSkillSelection : public SkillPreconditionBase {
public:
    std::vector<const SkillData*> requiredSkills;

    void Inject(engine::Resolver& resolver) override;
    bool IsSatisfied() const override;

private:
    engine::Ref<SkillSelection> _skillSelection;
};
