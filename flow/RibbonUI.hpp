#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

// The animated result banner: it unfolds, its texts pop in and its icon rises; it then slides
// away to moveTo, at once on request or a second after it showed.
class RibbonUI : public engine::Component {
public:
    // Seconds of unscaled time an auto-hiding banner stays.
    static constexpr float kAutoHideDelay = 1.0f;

    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> ribbonImage;
    engine::Ref<engine::Transform> iconImage;
    engine::Ref<engine::Transform> contextText;
    engine::Ref<engine::Transform> resultText;
    engine::Ref<engine::Transform> moveTo;
    bool deactiveOnHide = true;

    void OnStart() override;

    // With autoHide the banner hides itself and then calls onComplete; without it, onComplete
    // is never called.
    void Show(bool autoHide, std::function<void()> onComplete);
    void Hide(std::function<void()> onHidden);

private:
    void Remember();

    engine::Vector3 _iconImagePos;
    engine::Vector3 _parentPos;
    bool _remembered = false;
};
