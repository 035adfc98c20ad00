#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "flow/SkillSelection.hpp"

class BagItemTypeData;
class MultimodeProjectileAttacker;
class SkillCard;
class SkillData;

// The spear's card: every Nth attack of the spear is critical. The first pick starts counting
// with N = 3; each further pick lowers N by one, without a floor, so from N = 1 every attack is
// critical.
class SpearCustomSkills : public engine::Component {
public:
    // Editor-set.
    engine::Ref<MultimodeProjectileAttacker> multiModeProjectileAttacker;
    // Only attacks made for this item type count: the attacker object may fight for others.
    const BagItemTypeData* spearBagItemTypeData = nullptr;
    SkillData* critGuaranteedAfter2HitSkillData = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSkillSelected(SkillCard* card);
    void OnAttacked();
    void PreviouslySelectedSkills();
    // Whether the pool's picks, as last copied, hold the spear's card.
    bool IsCritSkillSelected() const;

    bool IsCritFeatureActive() const { return _critFeatureActive; }
    int SpearAttackCounter() const { return _spearAttackCounter; }
    int RequiredAttackCountForCrit() const { return _requiredAttackCountForCrit; }

private:
    engine::Ref<SkillSelection> _skillSelection;
    int _spearAttackCounter = 0;
    bool _critFeatureActive = false;
    int _requiredAttackCountForCrit = 3;
    SkillSelection::CardList _selectedCards;
    // The attacker's and the card's notices; made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
