/*
 * Builds a fresh list with one binding on each call, for InstallBindings to apply.
 */
#include "kit/ui/DemoInstaller.hpp"

#include "framework/resources/PlayerResource.hpp"

BindingList DemoInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<PlayerResource>();
    return list;
}
