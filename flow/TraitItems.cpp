/*
 * Keeps the icon bar in step with the skill selection by building it anew, once at start and again
 * after each reported pick. Each rebuild reduces the picks to distinct cards, destroys the old
 * icons and spawns one per card under this object's transform.
 */
#include "flow/TraitItems.hpp"

#include <algorithm>

#include "combat/ItemsCombatManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SignalBus.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillSelection.hpp"
#include "flow/TraitItemCardView.hpp"

void TraitItems::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    _itemsCombatManager =
        engine::Ref<ItemsCombatManager>(resolver.TryResolve<ItemsCombatManager>());
    _skillSelection = engine::Ref<SkillSelection>(resolver.Resolve<SkillSelection>());
}

void TraitItems::OnEnable() {
    engine::Component::OnEnable();
    if (SkillSelection* selection = _skillSelection.Get())
        _subscriptions +=
            selection->OnSkillCardSelected.Connect(this, &TraitItems::OnSkillCardSelected);
}

void TraitItems::OnStart() {
    engine::Component::OnStart();
    // Picks made before this component was listening raise no event here, so the first build reads
    // them from the selection.
    Rebuild();
}

void TraitItems::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

// The reported card is not needed, since the whole list is read again.
void TraitItems::OnSkillCardSelected(SkillCard*) {
    Rebuild();
}

void TraitItems::Rebuild() {
    _selectedCards.clear();
    if (const SkillSelection* selection = _skillSelection.Get()) {
        for (const auto& entry : selection->SelectedCards()) {
            const SkillCard* card = entry.Get();
            if (!card) continue;
            // A repeated pick adds no second icon: picks A, B, A give A, B. The list is searched
            // in order rather than sorted, which keeps the order of first picks.
            const bool listed = std::any_of(
                _selectedCards.begin(), _selectedCards.end(),
                [card](const engine::Ref<SkillCard>& seen) { return seen.Get() == card; });
            if (!listed) _selectedCards.push_back(entry);
        }
    }
    // The icon's whole object is destroyed, not just its view; references that are already empty
    // are skipped.
    for (const auto& view : _listTraitItemCard)
        if (TraitItemCardView* old = view.Get()) engine::Destroy(&old->sceneObject());
    _listTraitItemCard.clear();
    // This comes after the old icons are gone, so no picks means an empty bar, and a missing
    // template is not reported until there is something to show.
    if (_selectedCards.empty()) return;
    if (!traitItemCardViewPrefab) {
        engine::Log::Warning("TraitItems on '" + name() + "' has no icon template.");
        return;
    }
    for (const auto& entry : _selectedCards) {
        engine::SceneObject* object = engine::Spawn(*traitItemCardViewPrefab, &transform());
        auto* view = object ? object->GetComponentInChildren<TraitItemCardView>(true) : nullptr;
        if (!view) continue;
        // Empty entries were left out while the list was built, so the card is read without
        // another test.
        view->SetItemTypeData(entry->skillData);
        _listTraitItemCard.emplace_back(view);
    }
}
