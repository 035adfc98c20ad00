#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/resources/ResourceData.hpp"

class ButtonFeedback;

// A reward card: one resource's icon and amount.
class InfoPanelClaimableCardItemView : public engine::Component {
public:
    // Taken from the same object when left empty.
    engine::Ref<ButtonFeedback> buttonFeedback;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> amountText;
    bool openDetailsOnClick = true;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool OpenDetailsOnClick() const { return openDetailsOnClick; }
    void SetOpenDetailsOnClick(bool open) { openDetailsOnClick = open; }
    engine::Image* Icon() const { return icon.Get(); }

    // An entry without a resource is ignored.
    void SetItemData(const ResourceAmountData& entry);
    void OnItemView() {}

    const std::string& ResourceName() const { return _resourceName; }
    float Amount() const { return _amount; }

private:
    std::string _resourceName;
    const engine::Sprite* _resourceIcon = nullptr;
    float _amount = 0.0f;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
