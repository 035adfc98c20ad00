#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class SignalBus;
}

class ItemsCombatManager;
class SkillCard;
class SkillSelection;
class TraitItemCardView;

// The battle's bar of chosen skills: one icon per skill picked, in order of its first pick.
class TraitItems : public engine::Component {
public:
    // Template of one icon; its root carries a TraitItemCardView.
    const engine::ObjectTemplate* traitItemCardViewPrefab = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    const std::vector<engine::Ref<TraitItemCardView>>& ListTraitItemCard() const {
        return _listTraitItemCard;
    }
    const std::vector<engine::Ref<SkillCard>>& SelectedCards() const { return _selectedCards; }

private:
    void OnSkillCardSelected(SkillCard* card);
    void Rebuild();

    engine::SignalBus* _signal = nullptr;
    engine::Ref<ItemsCombatManager> _itemsCombatManager;
    engine::Ref<SkillSelection> _skillSelection;
    std::vector<engine::Ref<TraitItemCardView>> _listTraitItemCard;
    std::vector<engine::Ref<SkillCard>> _selectedCards;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
