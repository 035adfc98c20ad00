/*
 * Turns an evolution level or step number into changes on the unit. ForceEvolveUnit picks steps by
 * list position and EvolveUnit by unlock level; both hand each chosen step to ApplyEvolution,
 * which writes the stats and extends the ranged attacker. Steps are applied in list order, so a
 * later step that names the same stat sets it after an earlier one. The config list is only read
 * here.
 */
#include "battle/units/UnitEvolutionController.hpp"

#include <algorithm>
#include <string>

#include "battle/attacks/UnitAttackerRangedMultimode.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

void UnitEvolutionController::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
}

bool UnitEvolutionController::HasConfigsOrLog(const char* operation) const {
    if (!evolutionConfigs.empty()) return true;
    engine::Log::Warning(std::string("UnitEvolutionController: ") + operation + " on '" + name() +
                         "' without evolution configs; the unit stays as it is.");
    return false;
}

// With three steps and index 5, the sprite comes from step 2. Steps 0, 1 and 2 are applied when
// unlocked steps are kept, and none otherwise, because only an existing position is applied then.
void UnitEvolutionController::ForceEvolveUnit(int evolutionIndex,
                                              engine::SpriteRenderer* bodyRenderer) {
    if (evolutionIndex < 0) return;
    if (!HasConfigsOrLog("ForceEvolveUnit")) return;
    const int last = static_cast<int>(evolutionConfigs.size()) - 1;
    if (bodyRenderer) {
        const EvolutionConfig& shown =
            evolutionConfigs[static_cast<std::size_t>(std::min(evolutionIndex, last))];
        if (shown.enemyUnitSpriteOverride) bodyRenderer->sprite = shown.enemyUnitSpriteOverride;
    }
    if (keepUnlockedEvolutions) {
        for (int i = 0; i <= std::min(evolutionIndex, last); ++i) ApplyEvolution(i);
    } else if (evolutionIndex <= last) {
        ApplyEvolution(evolutionIndex);
    }
}

void UnitEvolutionController::EvolveUnit(const BagItemData* bagItem) {
    if (!bagItem || !bagItem->itemType) {
        engine::Log::Warning("UnitEvolutionController: EvolveUnit without an item type on '" +
                             name() + "'.");
        return;
    }
    if (!HasConfigsOrLog("EvolveUnit")) return;
    const int level = bagItem->itemType->EvolutionLevel();
    // Counted by index: applying a step may not change the list, but the count is fixed here.
    const std::size_t count = evolutionConfigs.size();
    // For steps unlocking at 1, 2 and 4, an item of level 3 applies the first two when steps are
    // kept. Otherwise the level must match exactly, so nothing is applied; of several steps with
    // the same level only the first counts.
    for (std::size_t i = 0; i < count; ++i) {
        const int unlockAt = evolutionConfigs[i].unlockAtEvolutionLevel;
        if (keepUnlockedEvolutions) {
            if (unlockAt <= level) ApplyEvolution(static_cast<int>(i));
        } else if (unlockAt == level) {
            ApplyEvolution(static_cast<int>(i));
            break;
        }
    }
}

void UnitEvolutionController::ApplyEvolution(int evolutionConfigIndex) {
    if (evolutionConfigIndex < 0 ||
        evolutionConfigIndex >= static_cast<int>(evolutionConfigs.size())) {
        engine::Log::Warning("UnitEvolutionController: no evolution config " +
                             std::to_string(evolutionConfigIndex) + " on '" + name() + "'.");
        return;
    }
    const EvolutionConfig& config =
        evolutionConfigs[static_cast<std::size_t>(evolutionConfigIndex)];
    for (const StatData& data : config.statDatas)
        if (data.stat) data.stat->SetValue(data.statValue, false);
    // Stats are already written at this point, so a unit without this attacker still gets them and
    // loses only the emitters and self-destruct effects.
    UnitAttackerRangedMultimode* attacker = GetComponent<UnitAttackerRangedMultimode>();
    if (!attacker) return;
    for (const RangedAttacker& emitter : config.rangedAttackers)
        attacker->AddRangedAttacker(emitter);
    for (const AoeDamageEffect* effect : config.selfDestrucAoeDamageEffects)
        attacker->AddSelfDestructEffect(effect);
    for (const RangedAttacker& emitter : config.selfDestrucRangedAttackers)
        attacker->AddSelfDestructAttacker(emitter);
    // Comes after all the additions of this step, and runs once per applied step, so keeping three
    // steps calls it three times.
    attacker->InitAttackers();
}
