#include "framework/composition/CommonUtilitiesInstaller.hpp"

#include "framework/CommonUtilities.hpp"

BindingList CommonUtilitiesInstaller::Bindings() const {
    BindingList list;
    list.OwnObject<CommonUtilities>();
    return list;
}
