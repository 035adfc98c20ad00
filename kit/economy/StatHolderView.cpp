/*
 * Shows one stat as an upgrade row and sells its next level. UpdateView redraws the whole row and
 * connects the click, UpdateButton pays through the provider and then redraws, and
 * UpdateButtonState alone runs when the funds change. The stat holds the level and the provider
 * the price, so the row stores neither.
 */
#include "kit/economy/StatHolderView.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/economy/CurrencyProviderBase.hpp"

int StatHolderView::CurrentLevel() const {
    return stat ? stat->GetLevel() : 0;
}

bool StatHolderView::CanUpgrade() const {
    const CurrencyProviderBase* provider = currencyProvider.Get();
    // The price is looked up by the current level, not the one being bought: going from level 2 to
    // 3 asks for the price of 2. The level limit is tested first, so a maxed stat never reaches
    // the provider.
    return stat && provider && CurrentLevel() < stat->maxLevel && provider->CanBuy(CurrentLevel());
}

void StatHolderView::OnCreate() {
    engine::Component::OnCreate();
    if (engine::Button* button = upgradeButton.Get()) {
        _buttonImage = button->GetComponent<engine::Image>();
        // Taken before UpdateButtonState first swaps the image, so the button's original look can
        // be restored when the row becomes affordable again.
        if (const engine::Image* image = _buttonImage.Get()) _activeButtonSprite = image->sprite;
    }
}

void StatHolderView::OnEnable() {
    engine::Component::OnEnable();
    if (CurrencyProviderBase* provider = currencyProvider.Get())
        _currencyChanged =
            provider->OnCurrencyChange.Connect(this, &StatHolderView::UpdateButtonState);
}

void StatHolderView::OnDisable() {
    engine::Component::OnDisable();
    _currencyChanged.Reset();
}

void StatHolderView::OnStart() {
    engine::Component::OnStart();
    UpdateView();
}

void StatHolderView::UpdateView() {
    if (!stat || !currencyProvider) {
        engine::Log::Error("StatHolderView on '" + name() + "' needs a stat and a provider.");
        return;
    }
    const int level = CurrentLevel();
    if (engine::Image* image = statImage.Get()) image->sprite = stat->StatPreview();
    if (engine::TextLabel* text = statNameText.Get()) text->text = stat->name;
    if (engine::TextLabel* text = statLevelText.Get()) text->text = std::to_string(level);
    if (level < stat->maxLevel) {
        if (engine::Image* image = upgradeCurrencyImage.Get())
            image->sprite = currencyProvider->GetCostSprite();
        if (engine::TextLabel* text = upgradeText.Get())
            text->text = currencyProvider->GetCostString(level);
        UpdateButtonState();
        // Connected only below the top level, so a row that starts out maxed never listens for
        // clicks.
        if (engine::Button* button = upgradeButton.Get())
            _click = button->OnClick.Connect(this, &StatHolderView::UpdateButton);
        return;
    }
    // At the top level the price fields are left alone; the max view is shown and the button is
    // disabled as well as made non-interactable.
    if (engine::SceneObject* view = maxView.Get()) view->SetActive(true);
    UpdateButtonState();
    if (engine::Button* button = upgradeButton.Get()) button->SetEnabled(false);
}

void StatHolderView::UpdateButton() {
    // The button is only usable while the row can buy; a call from code keeps to the same rule,
    // so a payment never goes beyond the funds.
    if (!CanUpgrade()) return;
    const int level = CurrentLevel();
    // The callback runs only if the provider completes the payment; otherwise the level and the
    // click connection stay as they were.
    currencyProvider->Buy(level, [this] {
        // Dropped before UpdateView, which connects again while levels remain. At the maximum it
        // stays disconnected.
        _click.Reset();
        stat->Upgrade();
        UpdateView();
    });
}

// With maxLevel 5, a row at level 5 gets the maxed sprite whatever the funds; at level 4 the
// provider's answer picks between the active and inactive sprites. Without a provider the row
// counts as unaffordable.
void StatHolderView::UpdateButtonState() {
    if (!stat) return;
    const int level = CurrentLevel();
    const bool maxed = level >= stat->maxLevel;
    // A maxed row has no price to ask about.
    const bool can = !maxed && currencyProvider && currencyProvider->CanBuy(level);
    if (engine::Button* button = upgradeButton.Get()) button->interactable = can;
    if (engine::Image* image = _buttonImage.Get())
        image->sprite = maxed ? maxedButtonSprite
                        : can ? _activeButtonSprite
                              : inactiveButtonSprite;
}
