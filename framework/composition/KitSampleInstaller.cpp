#include "framework/composition/KitSampleInstaller.hpp"

#include "framework/resources/PlayerResource.hpp"
#include "kit/zones/IPlayerMover.hpp"

BindingList KitSampleInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<PlayerResource>().Hierarchy<IPlayerMover>();
    return list;
}
