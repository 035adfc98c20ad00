#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
class SignalBus;
}

class BagItemData;
class BagItemTypeData;
class ButtonFeedback;
class SkillData;
class ToolTipsView;

// One icon of the chosen-skill bar; a tap shows the skill's title and stack text.
class TraitItemCardView : public engine::Component {
public:
    engine::Ref<ButtonFeedback> buttonFeedback;
    engine::Ref<engine::Image> icon;
    bool openDetailsOnClick = true;
    bool showUpgradeLevel = true;
    engine::Event<const BagItemData*, bool> OnSelected;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    // Editor validation: an empty button feedback is taken from the view's own object.
    void OnValidate();

    // Binds the icon to a skill; none is ignored.
    void SetItemTypeData(::SkillData* skillData);

    bool OpenDetailsOnClick() const { return openDetailsOnClick; }
    void SetOpenDetailsOnClick(bool value) { openDetailsOnClick = value; }
    engine::Image* Icon() const { return icon.Get(); }
    const ::BagItemTypeData* BagItemTypeData() const { return _bagItemTypeData; }
    ::SkillData* SkillData() const { return _skillData; }

private:
    void OnClicked();

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<ToolTipsView> _toolTipsView;
    const ::BagItemTypeData* _bagItemTypeData = nullptr;
    ::SkillData* _skillData = nullptr;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
