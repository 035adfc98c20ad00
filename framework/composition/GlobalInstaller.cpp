#include "framework/composition/GlobalInstaller.hpp"

#include "framework/AdsManager.hpp"
#include "framework/CelebrationView.hpp"
#include "framework/ConfirmationView.hpp"
#include "framework/GameLoader.hpp"
#include "framework/InformationView.hpp"
#include "framework/LoadingView.hpp"
#include "framework/RvConfirmationView.hpp"
#include "framework/SettingView.hpp"
#include "framework/TimeManager.hpp"
#include "framework/ToolTipsView.hpp"
#include "framework/TransitionView.hpp"
#include "framework/UICamera.hpp"

BindingList GlobalInstaller::Bindings() const {
    BindingList list;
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
