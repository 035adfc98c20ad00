#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class RectTransform;
class ScrollRect;

// A horizontal scroll view of pages, each one viewport wide, laid side by side in the order they
// are added. When a drag ends the content settles, by critically damped smoothing on unscaled
// time, on the page nearest to where it stands (ties go to the earlier page); the page it rests
// on can be read. Settling runs after the scroll view's own late update, so the release's
// coasting never fights it.
class PageScroll : public Component {
public:
    static constexpr int kExecutionOrder = 100;
    // Closer than this (in normalized position) counts as arrived.
    static constexpr float kArrived = 0.001f;

    // The scroll view it pages; the one on this object when unset.
    Ref<ScrollRect> scrollRect;
    float settleTime = 0.1f;
    // The page the content came to rest on after a release.
    Event<int> OnPageSettled;

    void OnCreate() override;
    void OnLateUpdate() override;

    // Puts the page under the content, after the pages already there, and widens the content.
    void AddPage(RectTransform& page);
    int PageCount() const { return static_cast<int>(_pages.size()); }
    RectTransform* Page(int index) const;
    // The page the content last rested on (0 before any page is added).
    int CurrentPage() const { return _currentPage; }
    bool IsSettling() const { return _settling; }
    // Where page i stands in horizontal normalized position: i / (pages - 1), 0 for one page.
    float PagePosition(int page) const;
    // The page nearest to a normalized position; -1 without pages.
    int NearestPage(float position) const;
    // Jumps to the page at once.
    void GoToPage(int page);

private:
    ScrollRect* Scroll() const;
    float PageWidth() const;
    void Layout();

    std::vector<Ref<RectTransform>> _pages;
    int _currentPage = 0;
    int _target = 0;
    bool _wasDragging = false;
    bool _settling = false;
    float _velocity = 0.0f;
};

}  // namespace engine
