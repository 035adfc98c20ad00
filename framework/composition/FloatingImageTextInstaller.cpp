#include "framework/composition/FloatingImageTextInstaller.hpp"

#include "framework/FloatingImage.hpp"
#include "framework/FloatingImageText.hpp"
#include "framework/FloatingImageTextSpawner.hpp"

BindingList FloatingImageTextInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<FloatingImageTextSpawner>()
        .Pool<FloatingImageText>(floatingImageTextTemplate)
        .Pool<FloatingImage>(floatingImageTemplate);
    return list;
}
