/*
 * Binds the two signals that mark the start and the completion of a skill selection.
 */
#include "framework/SkillSelectionInstaller.hpp"

#include "framework/SkillSignals.hpp"

BindingList SkillSelectionInstaller::Bindings() const {
    BindingList list;
    list.Signal<SkillSignals::SkillSelectionStarted>(true)
        .Signal<SkillSignals::SkillSelectionCompleted>(true);
    return list;
}
