/*
 * Lists the shared interface helpers and resource views from the hierarchy, and binds UIView as a
 * sibling, for InstallBindings to apply.
 */
#include "framework/composition/UIInstaller.hpp"

#include "framework/resources/DynamicResourceView.hpp"
#include "framework/resources/ResourceCollectionManager.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/UIView.hpp"

BindingList UIInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<UIUtils>()
        .Hierarchy<DynamicResourceView>()
        .Hierarchy<ResourceCollectionManager>()
        .Sibling<UIView>();
    return list;
}
