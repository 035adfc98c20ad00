/*
 * Binds the pool manager that sits on the same object as the installer.
 */
#include "framework/composition/DynamicPoolInstaller.hpp"

#include "framework/pooling/PoolManager.hpp"

BindingList DynamicPoolInstaller::Bindings() const {
    BindingList list;
    list.OwnObject<PoolManager>();
    return list;
}
