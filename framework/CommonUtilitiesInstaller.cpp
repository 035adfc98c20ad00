/*
 * Builds a binding list whose single entry is CommonUtilities, added through OwnObject.
 */
#include "framework/CommonUtilitiesInstaller.hpp"

#include "framework/CommonUtilities.hpp"

BindingList CommonUtilitiesInstaller::Bindings() const {
    BindingList list;
    list.OwnObject<CommonUtilities>();
    return list;
}
