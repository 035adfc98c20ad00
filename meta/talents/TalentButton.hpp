#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class ResourceData;
class TalentTree;
struct TalentData;

// The look of one talent: icon, frame, "number label +amount", and the dot of a talent that can
// be bought now.
class TalentButton : public engine::Component {
public:
    static constexpr engine::Color kUnaffordable{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<engine::Image> talentIcon;
    engine::Ref<engine::Button> clickTalentButton;
    engine::Ref<engine::Image> talentFrame;
    // The frame of a talent not bought yet.
    const engine::Sprite* inactiveFrame = nullptr;
    engine::Ref<engine::TextLabel> descriptionText;
    // Not read.
    const ResourceData* requiredResource = nullptr;
    engine::Ref<engine::SceneObject> notification;
    // Never raised.
    engine::Event<> OnUpgrade;
    engine::Event<> OnClicked;

    // Keeps the frame's own sprite for bought talents.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(TalentTree* tree, TalentData* talentData, int level);
    void UpdateView(bool isAboveOrSameAsSerial, bool canBuy, bool isLowerThanSerial,
                    bool isInSerial);
    void OnClick();
    // Hides frame, icon and text: a piece without a talent.
    void Hide();

    int Level() const { return _level; }

private:
    const engine::Sprite* _activeFrame = nullptr;
    TalentData* _talentData = nullptr;
    TalentTree* _talentTree = nullptr;
    int _level = 0;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
