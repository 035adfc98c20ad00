/*
 * Contributes no bindings: the list it returns is empty.
 */
#include "framework/FtueInstaller.hpp"

BindingList FtueInstaller::Bindings() const {
    return {};
}
