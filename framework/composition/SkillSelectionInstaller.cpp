/*
 * Lists the skill selection, its visual part and the signals that mark a selection's start and
 * completion, for InstallBindings to apply.
 */
#include "framework/composition/SkillSelectionInstaller.hpp"

#include "flow/SkillSelection.hpp"
#include "flow/SkillSelectionVisual.hpp"
#include "framework/signals/SkillSignals.hpp"

BindingList SkillSelectionInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<SkillSelection>()
        .Hierarchy<SkillSelectionVisual>()
        .Signal<SkillSignals::SkillSelectionStarted>(true)
        .Signal<SkillSignals::SkillSelectionCompleted>(true);
    return list;
}
