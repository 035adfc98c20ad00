/*
 * Plays two numbered panels moving onto a third, which then replaces them. OnStart records the
 * resting positions, so it has to run before StartAnimation, which puts the panels back there on
 * each run. One sequence then drives the wait, the moves, the call to Merge, a pause and the
 * shrinking of the result.
 */
#include "framework/animation/PanelMergeAnimation.hpp"

#include <initializer_list>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Tween.hpp"

namespace QuarNel::Feel {

namespace {

constexpr float kPopInSeconds = 0.1f;

void SetText(const engine::Ref<engine::TextLabel>& label, int value) {
    if (engine::TextLabel* text = label.Get()) text->text = std::to_string(value);
}

void SetActive(const engine::Ref<engine::RectTransform>& panel, bool active) {
    if (engine::RectTransform* rect = panel.Get()) rect->sceneObject().SetActive(active);
}

}  // namespace

void PanelMergeAnimation::OnStart() {
    SetActive(panel1, false);
    SetActive(panel2, false);
    SetActive(panel3, false);
    // Recorded before anything moves: after a run both panels stand on panel 3, and that would be
    // the wrong place to start from.
    if (panel1) _panel1AnchoredPos = panel1->anchoredPosition();
    if (panel2) _panel2AnchoredPos = panel2->anchoredPosition();
}

// The pop is a tween of its own, outside the main sequence, so its 0.1 seconds add nothing to the
// timeline; by default it is over well within initialDelay.
void PanelMergeAnimation::PopIn(engine::RectTransform& panel) {
    panel.transform().SetLocalScale(engine::Vector3::zero());
    engine::Tween::Scale(panel.transform(), 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBounce);
}

engine::TweenHandle PanelMergeAnimation::MoveOntoResult(engine::RectTransform& panel,
                                                        engine::Vector2 end) const {
    // The getter and setter run on later frames, so they go through a Ref and do nothing to a
    // panel that is gone.
    const engine::Ref<engine::RectTransform> ref(panel);
    return engine::Tween::To<engine::Vector2>(
               [ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
               [ref](engine::Vector2 position) {
                   if (ref) ref->SetAnchoredPosition(position);
               },
               end, moveDuration)
        .SetEase(moveEaseType)
        .SetOwner(panel.sceneObject());
}

void PanelMergeAnimation::StartAnimation(int a, int b, int c) {
    if (engine::RectTransform* rect = panel1.Get()) {
        rect->sceneObject().SetActive(true);
        rect->SetAnchoredPosition(_panel1AnchoredPos);
        PopIn(*rect);
    }
    if (engine::RectTransform* rect = panel2.Get()) {
        rect->sceneObject().SetActive(true);
        rect->SetAnchoredPosition(_panel2AnchoredPos);
        PopIn(*rect);
    }
    // The result is shown as passed in; a and b are not added here.
    SetText(panel1Text, a);
    SetText(panel2Text, b);
    SetText(panel3Text, c);

    engine::TweenSequence sequence = engine::Tween::Sequence();
    bool moving = false;
    if (engine::RectTransform* result = panel3.Get()) {
        const engine::Vector2 end = result->anchoredPosition();
        for (const engine::Ref<engine::RectTransform>* panel : {&panel1, &panel2}) {
            if (engine::RectTransform* rect = panel->Get()) {
                // Both moves are inserted at the same time and overlap. With the defaults they run
                // from 0.5 to 1.5 seconds, and the call to Merge appended after them comes at 1.5.
                sequence.Insert(initialDelay, MoveOntoResult(*rect, end));
                moving = true;
            }
        }
    }
    // Without panels to move the merge still comes after the same wait.
    if (!moving) sequence.AppendWait(initialDelay + moveDuration);
    const engine::Ref<PanelMergeAnimation> self(this);
    sequence.AppendCall([self] {
        if (self) self->Merge();
    });
    sequence.AppendWait(postMergeDelay);
    if (engine::RectTransform* result = panel3.Get()) {
        const engine::Ref<engine::RectTransform> resultRef(result);
        // With the defaults the shrink runs from 2.0 to 2.5 seconds. It leaves the panel at scale
        // 0, and PopIn brings it back to 1 on the next run.
        sequence
            .Append(engine::Tween::Scale(result->transform(), 0.0f, scaleOutDuration)
                        .SetEase(scaleOutEaseType))
            .AppendCall([resultRef] {
                if (resultRef) resultRef->sceneObject().SetActive(false);
            });
    }
    sequence.SetOwner(*this);
}

// Runs when the moves have ended, so the result appears on the very spot where the two panels
// disappear.
void PanelMergeAnimation::Merge() {
    SetActive(panel1, false);
    SetActive(panel2, false);
    if (engine::RectTransform* result = panel3.Get()) {
        result->sceneObject().SetActive(true);
        PopIn(*result);
    }
}

void PanelMergeAnimation::OnValidate() const {
    if (!panel1 || !panel2 || !panel3)
        engine::Log::Warning("PanelMergeAnimation on '" + name() + "' misses a panel.");
}

}  // namespace QuarNel::Feel
