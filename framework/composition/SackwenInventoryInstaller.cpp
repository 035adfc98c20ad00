/*
 * Builds the battle board's bindings in two lists, applied one after the other: first the
 * inventory, its view, the drag components and the signals, then the silver coin interfaces. Code
 * that asks for those interfaces stays independent of the board's own classes.
 */
#include "framework/composition/SackwenInventoryInstaller.hpp"

#include "board/DraggableItem.hpp"
#include "board/InventoryManager.hpp"
#include "board/InventorySignals.hpp"
#include "board/InventorySilverCoinSignal.hpp"
#include "board/InventoryView.hpp"
#include "flow/ISilverCoinAccount.hpp"
#include "flow/ISilverCoinSignal.hpp"

BindingList SackwenInventoryInstaller::Bindings() const {
    using S = InventorySignals;
    BindingList list;
    list.Hierarchy<InventoryManager>()
        .Sibling<DraggableItem>()
        .Hierarchy<InventoryView>()
        .Signal<S::InventoryUpdated>(true)
        .Signal<S::ItemUnplaced>(true)
        .Signal<S::RefreshInventory>(true)
        .Signal<S::SilverCoinCountUpdated>(true)
        .Signal<S::BagItemDetailRequested>(true)
        .Signal<S::DragStarted>(true)
        .Signal<S::DragEnded>(true)
        .Signal<S::MergeStartedOnDock>(true)
        .Signal<S::MergeCompletedOnDock>(true)
        .Signal<S::MergeCompletedInGrid>(true)
        .Signal<S::FirstTimeLevelStarted>(true)
        .Signal<S::ItemMerged>(true)
        .Signal<S::ItemPlaced>(true)
        .Signal<S::ItemSpawnedInDock>(true)
        // Nothing listens to the pay-out's coin animation; declared so firing it is quiet.
        .Signal<S::StartCoinAnimation>(true);
    return list;
}

BindingList SackwenInventoryInstaller::InterfaceBindings() const {
    BindingList list;
    // The account is looked up in the hierarchy, while the signal object is made by the factory.
    // The factory ignores its resolver, so InventorySilverCoinSignal must be default-constructible
    // and gets nothing through its constructor.
    list.Hierarchy<ISilverCoinAccount>().New<ISilverCoinSignal>(
        [](engine::Resolver&) { return std::make_unique<InventorySilverCoinSignal>(); });
    return list;
}
