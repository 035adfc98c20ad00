/*
 * Lists the project-wide loader, loading and transition views, shared dialogs, UI camera, time
 * manager and ads manager as hierarchy lookups. Bindings only builds the list, and InstallBindings
 * applies it to the context.
 */
#include "framework/composition/GlobalInstaller.hpp"

#include "framework/scenes/GameLoader.hpp"
#include "framework/scenes/LoadingView.hpp"
#include "framework/scenes/TimeManager.hpp"
#include "framework/scenes/TransitionView.hpp"
#include "framework/services/AdsManager.hpp"
#include "framework/views/CelebrationView.hpp"
#include "framework/views/ConfirmationView.hpp"
#include "framework/views/InformationView.hpp"
#include "framework/views/RvConfirmationView.hpp"
#include "framework/views/SettingView.hpp"
#include "framework/views/ToolTipsView.hpp"
#include "framework/views/UICamera.hpp"

BindingList GlobalInstaller::Bindings() const {
    BindingList list;
    // A new project-wide object needs an entry here as well as its place in the project's
    // hierarchy.
    list.Hierarchy<GameLoader>()
        .Hierarchy<ConfirmationView>()
        .Hierarchy<CelebrationView>()
        .Hierarchy<RvConfirmationView>()
        .Hierarchy<SettingView>()
        .Hierarchy<TransitionView>()
        .Hierarchy<LoadingView>()
        .Hierarchy<ToolTipsView>()
        .Hierarchy<UICamera>()
        .Hierarchy<TimeManager>()
        .Hierarchy<AdsManager>()
        .Hierarchy<InformationView>();
    return list;
}
