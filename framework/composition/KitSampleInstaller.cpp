#include "framework/composition/KitSampleInstaller.hpp"

#include "framework/resources/PlayerResource.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/IPlayerMover.hpp"

BindingList KitSampleInstaller::Bindings() const {
    BindingList list;
    // The carried storage is the wallet too: the zones get it as one, the pickups as the other.
    list.Hierarchy<PlayerResource>().Hierarchy<PlayerStorage>().Hierarchy<IPlayerMover>();
    return list;
}
