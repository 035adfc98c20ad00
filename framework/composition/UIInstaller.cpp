#include "framework/composition/UIInstaller.hpp"

#include "framework/DynamicResourceView.hpp"
#include "framework/ResourceCollectionManager.hpp"
#include "framework/UIUtils.hpp"
#include "framework/UIView.hpp"

BindingList UIInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<UIUtils>()
        .Hierarchy<DynamicResourceView>()
        .Hierarchy<ResourceCollectionManager>()
        .Sibling<UIView>();
    return list;
}
