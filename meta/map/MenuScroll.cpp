/*
 * Ties a recycling list of cards to its scroller: the scroller's movement drives the cells, and
 * its item count follows the data handed in.
 */
#include "meta/map/MenuScroll.hpp"

#include "meta/map/LevelInfoButton.hpp"

void MenuScroll::Initialize() {
    RecyclingScrollView::Initialize();
    if (engine::Scroller* list = scroller.Get())
        _scrolled = list->OnValueChanged.Connect(this, &MenuScroll::UpdatePosition);
}

void MenuScroll::UpdateData(const std::vector<engine::Ref<LevelInfoButton>>& items) {
    SetContents(items);
    if (engine::Scroller* list = scroller.Get())
        list->SetTotalCount(static_cast<int>(items.size()));
}
