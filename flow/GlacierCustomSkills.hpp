#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "flow/SkillSelection.hpp"

class BagItemTypeData;
class DamageEffectType;
class MultimodeProjectileAttacker;
class SkillCard;
class SkillData;
class Stat;

// The glacier's card: once picked, each glacier attack rolls the freeze it carries, one in four
// a freeze of 3 s at value 8, otherwise none, by rewriting the freeze effect's stats before the
// shots read them. The stats go back to their values from before the battle when it ends.
class GlacierCustomSkills : public engine::Component {
public:
    // Editor-set.
    engine::Ref<MultimodeProjectileAttacker> multimodeProjectileAttacker;
    const BagItemTypeData* glacierBagItemTypeData = nullptr;
    SkillData* freezeEffectSkillData = nullptr;
    // Its duration and value stats are written.
    const DamageEffectType* freezeEffectDamageType = nullptr;
    // Shown in the editor; nothing reads it.
    Stat* glacierAfterHitDMG = nullptr;

    // The roll's own stream, seeded from the run's stream so that a seed still gives the run.
    GlacierCustomSkills();

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSkillSelected(SkillCard* card);
    void OnAttacked();
    void PreviouslySelectedSkills();
    // Whether the pool's picks, as last copied, hold the freeze card.
    bool IsFreezeSkillSelected() const;

    bool IsFreezeEffectFeatureActive() const { return _freezeEffectFeatureActive; }

private:
    engine::Ref<SkillSelection> _skillSelection;
    bool _freezeEffectFeatureActive = false;
    engine::RandomGenerator _random;
    SkillSelection::CardList _selectedCards;
    // The attacker's and the card's notices; made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
