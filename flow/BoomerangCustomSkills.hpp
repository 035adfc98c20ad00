#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "flow/SkillSelection.hpp"

class BagItemTypeData;
class BoomerangAttacker;
class SkillCard;
class SkillData;
class Stat;

// The boomerang's whirl cards: once one is picked, every Nth boomerang attack makes the next
// throw come back once, by writing the shared bounce-back stat (1 on the Nth attack, 0 on the
// others). The first pick starts with N = 3; every further pick of either card lowers N by one,
// without a floor. The attacker throws before it tells of the attack, so the value written for
// attack k is read by throw k + 1. The stat goes back to its value from before the battle when
// the battle ends.
class BoomerangCustomSkills : public engine::Component {
public:
    // Editor-set.
    engine::Ref<BoomerangAttacker> boomerangAttacker;
    // Only attacks made for this item type count: the attacker object may fight for others.
    const BagItemTypeData* boomrangeBagItemTypeData = nullptr;
    // Two cards feeding one effect; only the first tells, when enabled, that it is active.
    SkillData* whirlEffectSkillData = nullptr;
    SkillData* whirlEffectSkillData2 = nullptr;
    // The stat the boomerang reads when it throws.
    Stat* bounceBackStat = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSkillSelected(SkillCard* card);
    void OnAttacked();
    void PreviouslySelectedSkills();
    // Whether the pool's picks, as last copied, hold the first whirl card.
    bool IsWhirlSkillSelected() const;

    bool IsWhirlEffectFeatureActive() const { return _whirlEffectFeatureActive; }
    int BoomerangAttackCounter() const { return _boomerangAttackCounter; }
    int RequiredAttackCountForWhirl() const { return _requiredAttackCountForWhirl; }

private:
    engine::Ref<SkillSelection> _skillSelection;
    int _boomerangAttackCounter = 0;
    bool _whirlEffectFeatureActive = false;
    int _requiredAttackCountForWhirl = 3;
    SkillSelection::CardList _selectedCards;
    // The attacker's and the cards' notices; made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
