/*
 * Asks SkillSelection about the required skills in turn; the first one not picked settles the
 * answer.
 */
#include "flow/PreconditionSkillSelection.hpp"

#include "flow/SkillSelection.hpp"

void PreconditionSkillSelection::Inject(engine::Resolver& resolver) {
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
}

bool PreconditionSkillSelection::IsSatisfied() const {
    // An empty list holds even without a selection; a filled one cannot be met without it.
    if (requiredSkills.empty()) return true;
    const SkillSelection* selection = _skillSelection.Get();
    if (!selection) return false;
    for (const SkillData* skill : requiredSkills)
        if (!selection->HasSelected(skill)) return false;
    return true;
}
