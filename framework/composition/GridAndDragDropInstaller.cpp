/*
 * Binds the grid manager by looking it up in the hierarchy.
 */
#include "framework/composition/GridAndDragDropInstaller.hpp"

#include "board/GridManager.hpp"

BindingList GridAndDragDropInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<GridManager>();
    return list;
}
