/*
 * Turns the scroll view's normalized position into a distance in content units and passes it on:
 * while enabled, each OnValueChanged of the scroll view makes OnScroll raise Position(). That
 * distance is measured against the content length set by SetTotalCount, which uses cellSize and
 * vertical as they are at the call, so changing either later needs another call.
 */
#include "engine/ui/Scroller.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine {

void Scroller::OnCreate() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
}

void Scroller::OnEnable() {
    // Connects to the scroll view found now; one assigned later is heard only after the component
    // is enabled again.
    if (ScrollRect* scroll = Scroll())
        _subscriptions += scroll->OnValueChanged.Connect(this, &Scroller::OnScroll);
}

void Scroller::OnDisable() {
    _subscriptions.Clear();
}

ScrollRect* Scroller::Scroll() const {
    if (ScrollRect* scroll = scrollRect.Get()) return scroll;
    return GetComponent<ScrollRect>();
}

RectTransform* Scroller::Content() const {
    const ScrollRect* scroll = Scroll();
    return scroll ? scroll->content.Get() : nullptr;
}

float Scroller::ViewSize() const {
    const ScrollRect* scroll = Scroll();
    if (!scroll) return 0.0f;
    const RectTransform* view =
        scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
    if (!view) return 0.0f;
    return vertical ? view->rect().height : view->rect().width;
}

void Scroller::SetTotalCount(int count) {
    _totalCount = std::max(count, 0);
    if (RectTransform* content = Content())
        content->SetSizeOnAxis(
            vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
            static_cast<float>(_totalCount) * cellSize);
}

float Scroller::Position() {
    ScrollRect* scroll = Scroll();
    const RectTransform* content = Content();
    if (!scroll || !content) return 0.0f;
    // Ten cells of 100 in a view of 300 hide 700, so a vertical normalized position of 0.75 gives
    // 0.25 * 700 = 175. Content shorter than the view gives 0.
    const float hidden =
        std::max((vertical ? content->rect().height : content->rect().width) - ViewSize(), 0.0f);
    // Vertical positions count 1 at the top, where the list starts.
    const float normalized = vertical ? 1.0f - scroll->verticalNormalizedPosition()
                                      : scroll->horizontalNormalizedPosition();
    return normalized * hidden;
}

void Scroller::OnScroll(Vector2) {
    OnValueChanged.Raise(Position());
}

}  // namespace engine
