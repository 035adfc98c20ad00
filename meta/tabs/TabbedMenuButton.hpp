#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

// A button of TabbedMenu: taller while selected, easing toward its aimed size every frame.
class TabbedMenuButton : public engine::Component {
public:
    // The fraction of the remaining way covered per second of frame time.
    static constexpr float kResizeRate = 5.0f;

    const engine::Sprite* buttonNormalIcon = nullptr;
    const engine::Sprite* buttonSelectedIcon = nullptr;

    void OnCreate() override;
    void OnUpdate() override;

    void Select();
    void Deselect();
    void SetHeightIncrease(float value);

    engine::Vector2 TargetSizeDelta() const { return _targetSizeDelta; }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _targetSizeDelta;
    engine::Vector2 _initialSizeDelta;
    engine::Vector2 _selectedSizeDelta;
};
