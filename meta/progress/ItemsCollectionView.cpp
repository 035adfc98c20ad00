/*
 * Keeps a label showing the combat power of the active items. Inject supplies the signal bus that
 * OnEnable connects to, so it must run first; all signals lead to the same full recalculation.
 */
#include "meta/progress/ItemsCollectionView.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "meta/progress/CpCalculator.hpp"

void ItemsCollectionView::Inject(engine::Resolver& resolver) {
    _signal = &resolver.signalBus();
    // A missing calculator is logged once here; after that UpdateCp leaves the text as it is.
    _cpCalculator = resolver.TryResolve<CpCalculator>();
    if (!_cpCalculator)
        engine::Log::Error("ItemsCollectionView on '" + name() + "': no CpCalculator is bound.");
}

void ItemsCollectionView::OnStart() {
    Component::OnStart();
    UpdateCp();
}

void ItemsCollectionView::OnEnable() {
    Component::OnEnable();
    _subscriptions += _signal->Connect<MainMenuInstaller::ItemStatsUpgraded>(
        this, &ItemsCollectionView::UpdateCp);
    _subscriptions += _signal->Connect<MainMenuInstaller::ActiveItemsUpdated>(
        this, &ItemsCollectionView::UpdateCp);
    _subscriptions += _signal->Connect<MainMenuInstaller::ActiveItemsRefreshed>(
        this, &ItemsCollectionView::UpdateCp);
}

void ItemsCollectionView::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void ItemsCollectionView::UpdateCp() {
    if (!playerCpText || !_cpCalculator) return;
    // Rounds up, so 1234.2 becomes 1235 before it is shortened.
    const double cp = std::ceil(static_cast<double>(_cpCalculator->GetCpOfActiveItems()));
    // Converting a NaN or an out-of-range value to int is undefined, so both are dealt with first.
    // Clamping in double matters: a float cannot hold the largest int exactly.
    const int whole =
        std::isnan(cp) ? 0
                       : static_cast<int>(std::clamp<double>(cp, std::numeric_limits<int>::lowest(),
                                                             std::numeric_limits<int>::max()));
    playerCpText->text = UIUtils::MakeKmb(whole);
}
