/*
 * Builds the PvP binding list: three types bound through Hierarchy and one signal, chained and
 * returned by value.
 */
#include "battle/PvPInstaller.hpp"

#include "battle/PvPLeaderboardManager.hpp"
#include "battle/PvPManager.hpp"
#include "battle/PvPSpawner.hpp"

BindingList PvPInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<PvPManager>()
        .Hierarchy<PvPSpawner>()
        .Hierarchy<PvPLeaderboardManager>()
        .Signal<EnemyPvPUnitSpawned>(true);
    return list;
}
