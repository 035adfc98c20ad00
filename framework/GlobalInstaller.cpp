/*
 * Binds the game loader, the transition and loading views and the time manager, each as a
 * Hierarchy entry of one list.
 */
#include "framework/GlobalInstaller.hpp"

#include "framework/GameLoader.hpp"
#include "framework/LoadingView.hpp"
#include "framework/TimeManager.hpp"
#include "framework/TransitionView.hpp"

BindingList GlobalInstaller::Bindings() const {
    BindingList list;
    list.Hierarchy<GameLoader>()
        .Hierarchy<TransitionView>()
        .Hierarchy<LoadingView>()
        .Hierarchy<TimeManager>();
    return list;
}
