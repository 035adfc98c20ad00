/*
 * Binds one signal, PlayerUnitSpawned, and nothing else.
 */
#include "framework/SparkwardInstaller.hpp"

BindingList SparkwardInstaller::Bindings() const {
    BindingList list;
    list.Signal<PlayerUnitSpawned>(true);
    return list;
}
