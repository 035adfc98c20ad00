/*
 * Builds the menu scene's binding lists: one for the managers, views and signals, and one for the
 * interface through which other code reaches the bag's state. InstallBindings applies the concrete
 * list first and the interface list second. The lists are made anew on each call and hold no state
 * of the installer except the optional calculator.
 */
#include "framework/composition/MainMenuInstaller.hpp"

#include "flow/RewardManager.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/resources/ConvertibleResources.hpp"
#include "framework/resources/PlayerResource.hpp"
#include "framework/resources/ResourceGainView.hpp"
#include "framework/resources/ResourceShowView.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/SlotsManager.hpp"
#include "meta/collection/EvolutionPopupUI.hpp"
#include "meta/play/InfoPopUpView.hpp"
#include "meta/progress/CpCalculator.hpp"
#include "meta/progress/PlayerXp.hpp"
#include "meta/tabs/FeatureUnlockedView.hpp"
#include "meta/tabs/TabsManager.hpp"
#include "meta/talents/TalentTree.hpp"

BindingList MainMenuInstaller::Bindings() const {
    BindingList list;
    // The chain is broken off here because the calculator is the one conditional binding; the list
    // goes on afterwards whether or not it was added.
    list.Hierarchy<BagItemsManager>().Hierarchy<PlayerResource>().Hierarchy<ConvertibleResources>();
    // A scene without the asset binds its own calculator, or none.
    if (cpCalculator) list.Instance<CpCalculator>(cpCalculator);
    list.Hierarchy<FeatureUnlockedView>()
        .Hierarchy<SlotsManager>()
        .Hierarchy<TalentTree>()
        .Hierarchy<ResourceGainView>()
        .Hierarchy<ResourceShowView>()
        .Hierarchy<RewardManager>()
        .Hierarchy<TabsManager>()
        .Hierarchy<InfoPopUpView>()
        .Hierarchy<PlayerXp>()
        .Hierarchy<EvolutionPopupUI>()
        .Signal<ItemCardOpenCommand>(true)
        .Signal<EditActiveItemsCommand>(true)
        .Signal<ActiveItemsRefreshed>(true)
        .Signal<ItemStatsUpgraded>(true)
        .Signal<ActiveItemsUpdated>(true)
        .Signal<ItemUnlocked>(true)
        .Signal<SlotsIncreased>(true)
        .Signal<ChestRewarded>(true)
        .Signal<UnitEvolved>(true);
    return list;
}

BindingList MainMenuInstaller::InterfaceBindings() const {
    BindingList list;
    // Bound under the interface type, so a class that asks for IBagItemsState need not know
    // BagItemsManager.
    list.Hierarchy<IBagItemsState>();
    return list;
}
