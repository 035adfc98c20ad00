#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Easing.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

namespace QuarNel::Feel {

// Two numbers fly into each other and become their sum: panels 1 and 2 pop in, move onto
// panel 3, which pops in with the result, waits and shrinks away.
class PanelMergeAnimation : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel1;
    engine::Ref<engine::RectTransform> panel2;
    engine::Ref<engine::RectTransform> panel3;
    engine::Ref<engine::TextLabel> panel1Text;
    engine::Ref<engine::TextLabel> panel2Text;
    engine::Ref<engine::TextLabel> panel3Text;
    float moveDuration = 1.0f;
    float initialDelay = 0.5f;
    float postMergeDelay = 0.5f;
    float scaleOutDuration = 0.5f;
    engine::Ease moveEaseType = engine::Ease::OutQuad;
    engine::Ease scaleOutEaseType = engine::Ease::InQuad;

    // Hides the three panels and remembers where panels 1 and 2 sit.
    void OnStart() override;

    // Shows a and b merging into c.
    void StartAnimation(int a, int b, int c);
    void OnValidate() const;

private:
    static void PopIn(engine::RectTransform& panel);
    engine::TweenHandle MoveOntoResult(engine::RectTransform& panel, engine::Vector2 end) const;
    void Merge();

    engine::Vector2 _panel1AnchoredPos;
    engine::Vector2 _panel2AnchoredPos;
};

}  // namespace QuarNel::Feel
