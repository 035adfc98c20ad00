/*
 * Binds ResourceCollectionManager as a Hierarchy entry and UIView as a Sibling entry.
 */
#include "framework/UIInstaller.hpp"

#include "framework/ResourceCollectionManager.hpp"
#include "framework/UIView.hpp"

BindingList UIInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<ResourceCollectionManager>().Sibling<UIView>();
    return list;
}
