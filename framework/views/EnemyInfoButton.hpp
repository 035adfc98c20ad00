#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class ButtonFeedback;
class IEnemyCardInfo;
class TooltipViewer;

// An enemy's card: its icon and name; a press opens its description.
class EnemyInfoButton : public engine::Component {
public:
    engine::Ref<TooltipViewer> tooltipViewer;
    // Taken from the same object when left empty.
    engine::Ref<ButtonFeedback> buttonFeedback;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::TextLabel> nameText;
    bool openDetailsOnClick = true;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool OpenDetailsOnClick() const { return openDetailsOnClick; }
    void SetOpenDetailsOnClick(bool open) { openDetailsOnClick = open; }
    engine::Image* Icon() const { return icon.Get(); }

    // A missing unit is ignored.
    void SetItemData(const IEnemyCardInfo* unitData);
    // Opens the description while the button is clickable.
    void OnItemView();

private:
    std::string _unitName;
    std::string _unitDescription;
    const engine::Sprite* _unitIcon = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
