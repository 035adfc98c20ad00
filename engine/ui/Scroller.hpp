#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class RectTransform;
class ScrollRect;

// The item count of a list of equal cells and the scroll position over it. The content of its
// scroll view is sized to hold totalCount cells of cellSize along the scroll axis; the position
// is how far the view has scrolled from the list's start (its top, or its left edge), in
// content units, reported after every movement of the scroll view.
class Scroller : public Component {
public:
    // The scroll view whose content holds the cells; the one on this object when unset.
    Ref<ScrollRect> scrollRect;
    bool vertical = true;
    float cellSize = 100.0f;
    Event<float> OnValueChanged;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    int TotalCount() const { return _totalCount; }
    // Sizes the content for count cells (below 0 reads as 0).
    void SetTotalCount(int count);
    float Position();
    // The length of the view along the scroll axis.
    float ViewSize() const;
    RectTransform* Content() const;
    ScrollRect* Scroll() const;

private:
    void OnScroll(Vector2 normalized);

    int _totalCount = 0;
    // Made in OnEnable, ended in OnDisable.
    ScopedConnections _subscriptions;
};

}  // namespace engine
