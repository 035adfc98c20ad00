/*
 * Binds the spawner found in the scene and one pool per popup kind, each filled from its own
 * template, so both templates must be assigned before installing.
 */
#include "framework/composition/FloatingImageTextInstaller.hpp"

#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"

BindingList FloatingImageTextInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<FloatingImageTextSpawner>()
        .Pool<FloatingImageText>(floatingImageTextTemplate)
        .Pool<FloatingImage>(floatingImageTemplate);
    return list;
}
