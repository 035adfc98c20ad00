/*
 * Binds one component that sits on the same object as the installer.
 */
#include "framework/composition/CommonUtilitiesInstaller.hpp"

#include "framework/utilities/CommonUtilities.hpp"

BindingList CommonUtilitiesInstaller::Bindings() const {
    BindingList list;
    list.OwnObject<CommonUtilities>();
    return list;
}
