/*
 * Lists what the battle scene's context can resolve and which signals it knows. Scene-wide
 * managers are looked up in the hierarchy, while the parts of a unit or enemy are looked up
 * relative to the object that asks. Both methods only build lists; nothing is bound until
 * InstallBindings applies them, the concrete types first and the interfaces second.
 */
#include "framework/composition/CombatInstaller.hpp"

#include "battle/ILevelRunState.hpp"
#include "battle/arena/EnemyAttacker.hpp"
#include "battle/arena/EnemyBehavior.hpp"
#include "battle/lanes/WaveSpawner.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/EnemyMoverBase.hpp"
#include "battle/views/EnemyFeedback.hpp"
#include "board/SlotRewardView.hpp"
#include "combat/AttackerBase.hpp"
#include "combat/Damageable.hpp"
#include "combat/IHitStrength.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "combat/ItemsCombatManager.hpp"
#include "combat/PlayerCombat.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/anim/AnimationStatePlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "flow/LevelManager.hpp"
#include "flow/RewardManager.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceShowView.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "meta/BagItemsManager.hpp"

BindingList CombatInstaller::Bindings() const {
    using S = CombatSignals;
    BindingList list;
    // Sibling, Children and Parents entries give each unit its own part, where a Hierarchy entry
    // would look across the whole scene. Damageable appears twice: as a sibling in general, and
    // among the parents when EnemyFeedback asks, so that view can sit below the enemy it belongs
    // to. Two signals belong to other installers, ActiveItemsUpdated and PlayerUnitSpawned, and
    // are listed here so that this context knows them too. InGameProgressFound and
    // StartCoinAnimation are the only signals passed false.
    list.Hierarchy<PlayerCombat>()
        .Sibling<Damageable>()
        .Children<engine::AnimationStatePlayer>(false, true)
        .Sibling<engine::Animator>(true)
        .Hierarchy<BagItemsManager>()
        .Hierarchy<ItemsCombatManager>()
        .Hierarchy<PlayerHealth>()
        .Hierarchy<WaveSpawner>()
        .ParentsWhenRequestedBy<Damageable, EnemyFeedback>()
        .Hierarchy<LevelManager>()
        .Parents<EnemyBehavior>()
        .Hierarchy<PlayerResource>()
        .Hierarchy<ConvertibleResources>()
        .Sibling<ItemAttackerDataHolder>()
        .Sibling<AttackerBase>()
        .Sibling<EnemyMoverBase>()
        .Hierarchy<SlotRewardView>()
        .Sibling<EnemyAttacker>()
        .Sibling<CombatUnit>()
        .Hierarchy<ResourceShowView>()
        .Hierarchy<RewardManager>()
        .Signal<S::OpenInventory>(true)
        .Signal<S::WaveCompleted>(true)
        .Signal<S::LevelStarted>(true)
        .Signal<S::SkillPointReached>(true)
        .Signal<S::InventoryModificationCompleted>(true)
        .Signal<S::LevelFailed>(true)
        .Signal<S::LevelCompleted>(true)
        .Signal<S::BossComing>(true)
        .Signal<S::EndCombat>(true)
        .Signal<S::PlayerDamaged>(true)
        .Signal<S::PlayerDied>(true)
        .Signal<S::BossDied>(true)
        .Signal<MainMenuInstaller::ActiveItemsUpdated>(true)
        .Signal<S::OfferRevive>(true)
        .Signal<S::ActivateReviveStarted>(true)
        .Signal<S::PauseMenuOpened>(true)
        .Signal<S::WaveSpawned>(true)
        .Signal<S::InventoryUpdated>(true)
        .Signal<SparkwardInstaller::PlayerUnitSpawned>(true)
        .Signal<S::InGameProgressFound>(false)
        .Signal<S::StartCoinAnimation>(false);
    return list;
}

// Code that asks for one of these interfaces needn't know the battle class behind it. Each is
// looked up by interface, so an object implementing it has to be present in the scene's hierarchy.
BindingList CombatInstaller::InterfaceBindings() const {
    BindingList list;
    list.Hierarchy<ILevelRunState>().Hierarchy<IHitStrength>().Hierarchy<IBagItemsState>();
    return list;
}
