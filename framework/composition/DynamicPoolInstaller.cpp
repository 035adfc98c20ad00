#include "framework/composition/DynamicPoolInstaller.hpp"

#include "framework/PoolManager.hpp"

BindingList DynamicPoolInstaller::Bindings() const {
    BindingList list;
    list.OwnObject<PoolManager>();
    return list;
}
