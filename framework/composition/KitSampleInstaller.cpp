#include "framework/composition/KitSampleInstaller.hpp"

#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/IPlayerMover.hpp"

BindingList KitSampleInstaller::Bindings() const {
    BindingList list;
    // The carried storage is the wallet too: the pickups get it as the storage; the scene's
    // demo installer binds it as the wallet for the zones and the screens.
    list.Hierarchy<PlayerStorage>().Hierarchy<IPlayerMover>();
    return list;
}
