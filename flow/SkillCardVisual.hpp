#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

class SkillData;
class StarVisual;

// The face of one skill card: icon, quality frame, title, description and the row of stack
// stars. A tap on its button raises onSelected.
class SkillCardVisual : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconBackground;
    engine::Ref<engine::Image> backgroundPanel;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> descriptionText;
    engine::Ref<engine::Button> selectButton;
    // The template star of the row (its parent is the row); hidden once the row is made.
    engine::Ref<StarVisual> starVisual;
    // What each star of the row is made from: the recipe the template star was built with.
    const engine::ObjectTemplate* starVisualTemplate = nullptr;
    engine::Event<> onSelected;

    virtual void Initialize(const engine::Sprite* iconSprite, const std::string& title,
                            const std::string& description, bool isStackable, int maxStackLevel);
    void OnEnable() override;
    void OnDisable() override;

    void Refresh(const SkillData* skill, int currentStackLevel);
    // Stars below the target lit, the target blinking (or lit), the rest dark.
    void SetStackableStars(int targetIndex, bool blinkTarget);
    void SetStackableLevelsActive(bool active);
    void InitializeStackableVisuals(int maxStackLevel);
    void Select();

    // Star k stands for stack level k + 1.
    const std::vector<engine::Ref<StarVisual>>& StarVisuals() const { return _starVisuals; }

private:
    std::vector<engine::Ref<StarVisual>> _starVisuals;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
