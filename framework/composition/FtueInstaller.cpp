#include "framework/composition/FtueInstaller.hpp"

BindingList FtueInstaller::Bindings() const {
    return {};
}
