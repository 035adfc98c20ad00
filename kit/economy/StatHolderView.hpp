#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class CurrencyProviderBase;
class Stat;

// One upgrade row: a stat with its level and the price of the next one, bought through a
// currency provider. The price of going from level L to L + 1 is the provider's price of L.
class StatHolderView : public engine::Component {
public:
    Stat* stat = nullptr;
    engine::Ref<engine::SceneObject> maxView;
    engine::Ref<engine::Image> statImage;
    engine::Ref<engine::TextLabel> statNameText;
    engine::Ref<engine::TextLabel> statLevelText;
    engine::Ref<engine::Image> upgradeCurrencyImage;
    engine::Ref<engine::TextLabel> upgradeText;
    engine::Ref<engine::Button> upgradeButton;
    const engine::Sprite* inactiveButtonSprite = nullptr;
    const engine::Sprite* maxedButtonSprite = nullptr;
    engine::Ref<CurrencyProviderBase> currencyProvider;

    Stat* GetStat() const { return stat; }
    CurrencyProviderBase* CurrencyProvider() const { return currencyProvider.Get(); }
    int CurrentLevel() const;
    // Whether the row would buy now: below the maximum and affordable.
    bool CanUpgrade() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void UpdateView();
    // Buys the next level, as a click on the row's button does.
    void UpdateButton();
    void UpdateButtonState();

private:
    engine::Ref<engine::Image> _buttonImage;
    const engine::Sprite* _activeButtonSprite = nullptr;
    engine::ScopedConnection _currencyChanged;
    // The button's one click listener, replaced after each purchase.
    engine::ScopedConnection _click;
};
