/*
 * Binds the haptic manager through a factory, as it is a plain class with a constructor argument
 * and not a scene component.
 */
#include "framework/composition/HapticInstaller.hpp"

#include <memory>

#include "framework/audio/HapticManager.hpp"
#include "framework/saving/StorageManager.hpp"

BindingList HapticInstaller::Bindings() const {
    BindingList list;
    list.New<HapticManager>([](engine::Resolver& resolver) {
        return std::make_unique<HapticManager>(resolver.Resolve<StorageManager>());
    });
    return list;
}
