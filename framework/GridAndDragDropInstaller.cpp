/*
 * Contributes no bindings: the list it returns is empty.
 */
#include "framework/GridAndDragDropInstaller.hpp"

BindingList GridAndDragDropInstaller::Bindings() const {
    return {};
}
