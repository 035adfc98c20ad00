/*
 * Tests the game level, the required skills and the group count in that order; the first failure
 * ends the check, and a test with nothing set is passed over.
 */
#include "flow/PreconditionSkillSelectionExtended.hpp"

#include "flow/SkillSelection.hpp"
#include "framework/scenes/GameLoader.hpp"

void PreconditionSkillSelectionExtended::Inject(engine::Resolver& resolver) {
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
    _gameLoader = engine::Ref<GameLoader>(resolver.Resolve<GameLoader>());
}

bool PreconditionSkillSelectionExtended::IsSatisfied() const {
    if (minGameLevel > 0) {
        // Without the loader the player's level is unknown, so the gate stays shut.
        GameLoader* loader = _gameLoader.Get();
        if (!loader || loader->CurrentProgression() < minGameLevel) return false;
    }
    const SkillSelection* selection = _skillSelection.Get();
    // The selection is tested inside the loop, so its absence matters only when a skill is
    // required.
    for (const SkillData* skill : requiredSkills)
        if (!selection || !selection->HasSelected(skill)) return false;
    if (minSkillRequired <= 0) return true;
    if (!selection) return false;
    int count = 0;
    // Counts list entries, so a skill entered twice in allSkills adds 2 once it is picked.
    for (const SkillData* skill : allSkills)
        if (selection->HasSelected(skill)) ++count;
    return count >= minSkillRequired;
}
