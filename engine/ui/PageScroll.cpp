/*
 * Lays pages side by side under a scroll view's content and steers the view between them by its
 * horizontal normalized position. Adding a page places the whole row again. The late update
 * watches for the frame after a drag ends, takes the nearest page as its target and eases towards
 * it frame by frame until it arrives and raises the event. A new drag or a direct jump cancels the
 * easing.
 */
#include "engine/ui/PageScroll.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/MathUtil.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace engine {

void PageScroll::OnCreate() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
}

ScrollRect* PageScroll::Scroll() const {
    if (ScrollRect* scroll = scrollRect.Get()) return scroll;
    return GetComponent<ScrollRect>();
}

float PageScroll::PageWidth() const {
    const ScrollRect* scroll = Scroll();
    if (!scroll) return 0.0f;
    const RectTransform* view =
        scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
    return view ? view->rect().width : 0.0f;
}

RectTransform* PageScroll::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return _pages[static_cast<std::size_t>(index)].Get();
}

void PageScroll::AddPage(RectTransform& page) {
    ScrollRect* scroll = Scroll();
    if (scroll && scroll->content) page.transform().SetParent(&scroll->content->transform(), false);
    _pages.emplace_back(&page);
    Layout();
}

void PageScroll::Layout() {
    ScrollRect* scroll = Scroll();
    if (!scroll || !scroll->content) return;
    const float width = PageWidth();
    int placed = 0;
    for (const Ref<RectTransform>& ref : _pages) {
        RectTransform* page = ref.Get();
        // An empty reference takes no slot: at width 300, with the second of three pages gone, the
        // third lands at 300 rather than 600.
        if (!page) continue;
        page->SetAnchorMin({0.0f, 0.5f});
        page->SetAnchorMax({0.0f, 0.5f});
        page->SetPivot({0.0f, 0.5f});
        page->SetSizeOnAxis(RectTransform::Axis::Horizontal, width);
        page->SetAnchoredPosition({static_cast<float>(placed) * width, 0.0f});
        ++placed;
    }
    scroll->content->SetSizeOnAxis(RectTransform::Axis::Horizontal,
                                   static_cast<float>(std::max(placed, 1)) * width);
}

float PageScroll::PagePosition(int page) const {
    const int count = PageCount();
    if (count <= 1) return 0.0f;
    // With 5 pages, page 2 stands at 2 / 4 = 0.5; an index of 9 is clamped to 4 and gives 1.
    return static_cast<float>(std::clamp(page, 0, count - 1)) / static_cast<float>(count - 1);
}

int PageScroll::NearestPage(float position) const {
    int nearest = -1;
    float best = kInfinity;
    for (int i = 0; i < PageCount(); ++i) {
        const float distance = std::fabs(PagePosition(i) - position);
        // Strictly less, so the earlier page keeps a tie: with 3 pages, 0.25 is as far from 0 as
        // from 0.5 and gives page 0.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void PageScroll::GoToPage(int page) {
    ScrollRect* scroll = Scroll();
    if (!scroll || PageCount() == 0) return;
    // Otherwise a settle under way would pull the content back towards its old target at the next
    // late update.
    _settling = false;
    _currentPage = std::clamp(page, 0, PageCount() - 1);
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(PagePosition(_currentPage));
}

void PageScroll::OnLateUpdate() {
    ScrollRect* scroll = Scroll();
    if (!scroll) return;
    const bool dragging = scroll->isDragging();
    if (dragging) {
        _settling = false;
    } else if (_wasDragging && PageCount() > 0) {
        _target = NearestPage(scroll->horizontalNormalizedPosition());
        _velocity = 0.0f;
        _settling = true;
    }
    _wasDragging = dragging;
    if (!_settling) return;

    // Repeated on every settling frame; the easing carries its own speed in _velocity from one
    // frame to the next.
    scroll->StopMovement();
    const float target = PagePosition(_target);
    const float position = SmoothDamp(scroll->horizontalNormalizedPosition(), target, _velocity,
                                      settleTime, Time::unscaledDeltaTime());
    if (std::fabs(position - target) < kArrived) {
        scroll->SetHorizontalNormalizedPosition(target);
        // The state is final before the event is raised, so a handler reads the new page and may
        // itself call GoToPage.
        _settling = false;
        _currentPage = _target;
        OnPageSettled.Raise(_currentPage);
        return;
    }
    scroll->SetHorizontalNormalizedPosition(position);
}

}  // namespace engine
