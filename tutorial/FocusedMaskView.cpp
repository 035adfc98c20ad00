/*
 * Guides the eye to one UI rectangle by gliding a hole in a dim layer onto it, with scene input
 * blocked meanwhile. StartFocus opens that state and StopFocus is the common reset, undoing hole,
 * copy, hand, glow and input block together. HighlightButton resets first, then adds a clickable
 * copy of the button, a bobbing hand and a glow around StartFocus. ShowDialogue can use the same
 * focus for its text box and release it on acknowledgement.
 */
#include "tutorial/FocusedMaskView.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ObjectCopy.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/scenes/GameManager.hpp"
#include "framework/views/UICamera.hpp"
#include "tutorial/DialogueView.hpp"

namespace {

// 180 divided by pi.
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFocusShrink = 0.9f;
constexpr float kBobSeconds = 0.2f;

}  // namespace

// Either may be absent from the resolver, so each use tests its pointer.
void FocusedMaskView::Inject(engine::Resolver& resolver) {
    _uiCamera = resolver.TryResolve<UICamera>();
    _gameManager = resolver.TryResolve<Quarnel::GameManager>();
}

void FocusedMaskView::OnCreate() {
    _overlayCanvas = sceneObject().GetComponentInParent<engine::Canvas>(true);
}

// The hole's resting layout must be saved before StopFocus runs, because StopFocus writes these
// values back.
void FocusedMaskView::OnStart() {
    if (engine::RectTransform* hole = focusRect.Get()) {
        _sizeDelta = hole->sizeDelta();
        _anchorMin = hole->anchorMin();
        _anchorMax = hole->anchorMax();
        _pivot = hole->pivot();
        _position = hole->transform().position();
    }
    StopFocus();
}

// A missing hole or target is logged and leaves any focus already showing as it is.
void FocusedMaskView::StartFocus(engine::RectTransform* target) {
    engine::RectTransform* hole = focusRect.Get();
    if (!hole || !target) {
        engine::Log::Error("Focus or Target RectTransform is not assigned.");
        return;
    }
    _currentFocusedTarget = target;
    if (focusParent) focusParent->SetActive(true);
    // The tweens run after this call has returned, so their closures hold a reference they can
    // test rather than the bare pointer.
    engine::Ref<engine::RectTransform> holeRef(hole);
    // The hole is a little smaller than its target: a size of 200 by 100 gives 180 by 90.
    const engine::Vector2 size = target->sizeDelta() * kFocusShrink;
    using Rect = engine::RectTransform;
    // One helper serves all four layout values, with the getter and setter passed as member
    // pointers. They share focusDuration with the move below, so size, anchors, pivot and position
    // arrive together.
    auto tween = [&](const engine::Vector2& (Rect::*get)() const,
                     void (Rect::*set)(engine::Vector2), engine::Vector2 end) {
        engine::Tween::To<engine::Vector2>(
            [holeRef, get] { return holeRef ? ((*holeRef.Get()).*get)() : engine::Vector2{}; },
            [holeRef, set](engine::Vector2 value) {
                if (holeRef) ((*holeRef.Get()).*set)(value);
            },
            end, focusDuration)
            .SetOwner(hole->transform());
    };
    tween(&Rect::sizeDelta, &Rect::SetSizeDelta, size);
    tween(&Rect::anchorMin, &Rect::SetAnchorMin, target->anchorMin());
    tween(&Rect::anchorMax, &Rect::SetAnchorMax, target->anchorMax());
    tween(&Rect::pivot, &Rect::SetPivot, target->pivot());
    engine::Tween::Move(hole->transform(), target->transform().position(), focusDuration);
    // Stays off until StopFocus, so every focus needs a matching StopFocus.
    if (_gameManager) _gameManager->AllowSceneInput(false);
}

// Can be called with nothing in focus, as OnStart and HighlightButton do: each part is tested
// before it is touched.
void FocusedMaskView::StopFocus() {
    if (engine::RectTransform* copy = _highlightedRect.Get()) {
        // With its handlers cleared, the copy passes on no further click, whenever Destroy takes
        // effect.
        if (auto* button = copy->GetComponent<engine::Button>()) button->OnClick.Clear();
        engine::Destroy(&copy->sceneObject());
    }
    _highlightedRect = nullptr;
    if (focusParent) focusParent->SetActive(false);
    _currentFocusedTarget = nullptr;
    if (engine::RectTransform* hole = focusRect.Get()) {
        hole->SetSizeDelta(_sizeDelta);
        hole->SetAnchorMin(_anchorMin);
        hole->SetAnchorMax(_anchorMax);
        hole->SetPivot(_pivot);
        hole->transform().SetPosition(_position);
    }
    if (glowParticle) glowParticle->Stop();
    if (engine::RectTransform* hand = handRect.Get()) {
        // The hand's bobbing has no end of its own and has to be killed here.
        engine::Tween::KillOn(&hand->transform());
        hand->sceneObject().SetActive(false);
    }
    if (_gameManager) _gameManager->AllowSceneInput(true);
}

// Without a dialogue view only an error is logged and onCompleted is not called.
void FocusedMaskView::ShowDialogue(const std::string& text, float duration, bool useFocus,
                                   std::function<void()> onCompleted) {
    DialogueView* dialogue = dialogueView.Get();
    if (!dialogue) {
        engine::Log::Error("FocusedMaskView has no dialogue view.");
        return;
    }
    if (useFocus) StartFocus(dialogue->DialogueRect());
    dialogue->StartTypewriterEffect(text, duration);
    engine::Ref<FocusedMaskView> self(this);
    // Assigned, not added, so a new dialogue replaces the callback of the one before. onCompleted
    // runs ahead of StopFocus, so with useFocus set, a focus begun inside onCompleted is ended
    // straight away.
    dialogue->OnAcknowledged = [self, useFocus, onCompleted = std::move(onCompleted)] {
        engine::Log::Info("Acknowledged");
        if (onCompleted) onCompleted();
        if (useFocus && self) self->StopFocus();
    };
}

void FocusedMaskView::HideDialogue() {
    if (DialogueView* dialogue = dialogueView.Get()) dialogue->Stop();
}

// Measures the turn from straight down, counter-clockwise, within 0 to 360: (0, -1) gives 0, (1,
// 0) gives 90 and (0, 1) gives 180. For (-1, 0) atan2 yields -90, which adding 360 turns into 270.
float FocusedMaskView::HandAngle(engine::Vector2 handDirection) {
    const float degrees = std::atan2(handDirection.x, -handDirection.y) * kDegreesPerRadian;
    return std::fmod(degrees + 360.0f, 360.0f);
}

// Only the signs count, and x wins over y: direction (1, 1) with half size (50, 20) gives (50, 0),
// the middle of the right edge.
engine::Vector2 FocusedMaskView::EdgeOffset(engine::Vector2 handDirection,
                                            engine::Vector2 halfSize) {
    if (handDirection.x > 0.0f) return {halfSize.x, 0.0f};
    if (handDirection.x < 0.0f) return {-halfSize.x, 0.0f};
    if (handDirection.y > 0.0f) return {0.0f, halfSize.y};
    if (handDirection.y < 0.0f) return {0.0f, -halfSize.y};
    return {0.0f, 0.0f};
}

void FocusedMaskView::HighlightButton(engine::RectTransform* target, engine::Vector2 handDirection,
                                      std::function<void()> onComplete) {
    // Runs before the checks, so a call with no target or no button still ends the previous
    // highlight.
    StopFocus();
    if (!target) return;
    engine::Button* original = target->GetComponent<engine::Button>();
    if (!original) return;
    engine::SceneObject* copyObject =
        engine::CopyObject(target->sceneObject(), &target->transform());
    if (!copyObject) return;
    copyObject->SetActive(true);
    auto* copy = copyObject->GetComponent<engine::RectTransform>();
    // Kept so that StopFocus can destroy the copy.
    _highlightedRect = copy;
    if (engine::Button* button = copyObject->GetComponent<engine::Button>(); button && copy) {
        copy->SetSizeDelta(target->sizeDelta());
        copyObject->transform().SetPosition(target->transform().position());
        // The copy is only the button: the screen's own behaviours stay with the original.
        std::vector<engine::Component*> others;
        // Collected into a list first, so destroying components does not disturb the walk over
        // them.
        copyObject->GetComponents(others);
        for (engine::Component* component : others) {
            // The rectangle is a component too and has to stay, since it carries the copy's size
            // and position.
            if (component == copy) continue;
            if (dynamic_cast<engine::Image*>(component) || dynamic_cast<engine::Button*>(component))
                continue;
            engine::Destroy(component);
        }
        // The original or this view may be gone by the time the copy is clicked, so both are held
        // as references and tested.
        engine::Ref<engine::Button> real(original);
        engine::Ref<FocusedMaskView> self(this);
        // The original's own handlers run first, then the focus ends, and onComplete comes last,
        // so StopFocus cannot end a highlight that onComplete begins.
        button->OnClick.Add([real, self, onComplete = std::move(onComplete)] {
            if (real) real->OnClick.Raise();
            if (self) self->StopFocus();
            if (onComplete) onComplete();
        });
    }
    StartFocus(target);

    if (engine::RectTransform* hand = handRect.Get()) {
        hand->transform().SetEulerAngles({0.0f, 0.0f, HandAngle(handDirection)});
        const engine::Vector3 scale = target->transform().worldScale();
        // Scale brings the size into the units of the position, and fabs covers mirrored targets:
        // width 200 at scale -0.5 gives a half width of 50.
        const engine::Vector2 half{std::fabs(target->sizeDelta().x * scale.x) / 2.0f,
                                   std::fabs(target->sizeDelta().y * scale.y) / 2.0f};
        const engine::Vector2 offset = EdgeOffset(handDirection, half);
        hand->sceneObject().SetActive(true);
        const engine::Vector3 centre = target->transform().position();
        // Places the hand outside the edge it points from: with centre x 100, half width 50 and
        // direction (1, 0), x becomes 150 plus handPadding. The hand keeps its own z.
        hand->transform().SetPosition({centre.x + offset.x + handDirection.x * handPadding,
                                       centre.y + offset.y + handDirection.y * handPadding,
                                       hand->transform().position().z});
        // Swings by handDirection and back, 0.2 seconds each way, until StopFocus kills it.
        engine::Tween::MoveAdditive(hand->transform(), {handDirection.x, handDirection.y, 0.0f},
                                    kBobSeconds)
            .SetLoops(-1, engine::LoopType::BackAndForth);
    }
    // Moved under this view only after its size and position were taken from the target, whose
    // child it was until now.
    if (copyObject) copyObject->transform().SetParent(&transform());
    if (engine::ParticleSystem* glow = glowParticle.Get()) {
        glow->transform().SetPosition(target->transform().position());
        glow->Play();
    }
}

// Goes from world to screen to the canvas's local space. Camera::main is used only when there is
// no UICamera; a UICamera without a main camera yields the default vector.
engine::Vector2 FocusedMaskView::WorldToCanvasPosition(engine::Vector3 world) const {
    const engine::Camera* camera = _uiCamera ? _uiCamera->MainCamera() : engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Vector2 local;
    if (engine::Canvas* canvas = _overlayCanvas.Get())
        if (auto* rect = canvas->GetComponent<engine::RectTransform>())
            rect->ScreenPointToLocalPoint({screen.x, screen.y}, local);
    return local;
}
