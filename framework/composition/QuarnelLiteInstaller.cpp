/*
 * Builds the list of project-wide services and level signals that InstallBindings applies to its
 * context. The signals are declared with false here, where the menu and battle installers pass
 * true.
 */
#include "framework/composition/QuarnelLiteInstaller.hpp"

#include "engine/di/Lifecycle.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/scenes/GameManager.hpp"
#include "framework/services/AnalyticsManager.hpp"
#include "framework/signals/GameSignals.hpp"

BindingList QuarnelLiteInstaller::Bindings() const {
    using engine::DisposeStep;
    using engine::InitializeStep;
    BindingList list;
    // Analytics and storage are bound together with InitializeStep and DisposeStep, so each must
    // implement both interfaces; a further service with start-up or shutdown work needs the same
    // form.
    list.NewWithInterfaces<AnalyticsManager, InitializeStep, DisposeStep>()
        .NewWithInterfaces<StorageManager, InitializeStep, DisposeStep>()
        .Instance<GameSettings>(gameSettings)
        .Hierarchy<Quarnel::GameManager>()
        .Signal<GameSignals::SettingsOpenedSignal>(false)
        .Signal<GameSignals::LevelStartedSignal>(false)
        .Signal<GameSignals::LevelCompletedSignal>(false)
        .Signal<GameSignals::LevelLoadedSignal>(false)
        .Signal<GameSignals::LevelFailedSignal>(false)
        .Signal<GameSignals::LevelLoadSameSignal>(false)
        .Signal<GameSignals::LevelLoadNextSignal>(false)
        .Signal<GameSignals::ProgressUpdatedSignal>(false)
        .Signal<GameSignals::PausedGameSignal>(false)
        .Signal<GameSignals::PlayedGameSignal>(false);
    return list;
}
