/*
 * Binds both tutorial views from the hierarchy, each with the flag that delays the lookup.
 */
#include "framework/composition/FtueInstaller.hpp"

#include "tutorial/FocusedMaskView.hpp"
#include "tutorial/GestureView.hpp"

BindingList FtueInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<FocusedMaskView>(true);
    list.Hierarchy<GestureView>(true);
    return list;
}
