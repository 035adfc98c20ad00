/*
 * Recounts the picks of elementData's skills from SkillSelection's selected cards on each call,
 * keeping no tally of its own.
 */
#include "flow/PreconditionElementSelection.hpp"

#include "flow/SkillCard.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillSelection.hpp"

void PreconditionElementSelection::Inject(engine::Resolver& resolver) {
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
}

int PreconditionElementSelection::CountSelections() const {
    const SkillSelection* selection = _skillSelection.Get();
    if (!selection) return 0;
    const auto& selected = selection->SelectedCards();
    int count = 0;
    // Goes from the newest pick back. With picks A, B, A, A (oldest first) and A wanted, the count
    // is 3, or 2 with `consecutive`, because B ends the run. A missing card or one without data
    // counts as B does.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const SkillCard* card = it->Get();
        const bool matches =
            card && card->skillData && card->skillData->parentElement == elementData;
        if (matches)
            ++count;
        else if (consecutive)
            break;
    }
    return count;
}

bool PreconditionElementSelection::IsSatisfied() const {
    // Nothing is demanded, so this holds even without a selection.
    if (selectionCount <= 0) return true;
    return CountSelections() >= selectionCount;
}
