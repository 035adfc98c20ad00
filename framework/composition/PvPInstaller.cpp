/*
 * Lists the player-versus-player managers and the spawn signal, which InstallBindings then applies
 * to the context it is given.
 */
#include "framework/composition/PvPInstaller.hpp"

#include "battle/pvp/PvPLeaderboardManager.hpp"
#include "battle/pvp/PvPManager.hpp"
#include "battle/pvp/PvPSpawner.hpp"

BindingList PvPInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<PvPManager>()
        .Hierarchy<PvPSpawner>()
        .Hierarchy<PvPLeaderboardManager>()
        .Signal<EnemyPvPUnitSpawned>(true);
    return list;
}
