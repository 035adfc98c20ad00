/*
 * Slides a row of pages so that the chosen one sits at x 0, and keeps the tab buttons in step. A
 * button's event reaches OnTabSelect, which calls Select for the pages and the new button,
 * deselects the other buttons and then raises OnTabSelection. Select alone neither deselects
 * buttons nor raises the event, so OnStart, which uses it for the default tab, deselects the rest
 * itself. Page canvases are switched off once their slide has ended and on again when the page is
 * chosen.
 */
#include "meta/tabs/TabsManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/views/UIView.hpp"
#include "meta/tabs/TabButton.hpp"

namespace {

// Null for a page without a canvas of its own; such a page is moved but never switched off.
engine::Canvas* PageCanvas(UIView& page) {
    return page.GetComponent<engine::Canvas>();
}

}  // namespace

void TabsManager::OnCreate() {
    Component::OnCreate();
    _canvas = GetComponentInParent<engine::Canvas>(true);
}

void TabsManager::OnStart() {
    Component::OnStart();
    // Without a canvas the width stays 0, and all pages end up at x 0.
    if (engine::Canvas* canvas = _canvas.Get())
        if (auto* rect = canvas->GetComponent<engine::RectTransform>())
            _screenWidth = rect->rect().width;
    _bestSiblingIndexView = -1;
    for (std::size_t k = 0; k < tabViews.size(); ++k) {
        UIView* page = tabViews[k].Get();
        engine::RectTransform* rect = page ? page->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // Clears the vertical offsets so that the page's top and bottom lie on its anchors,
        // keeping the horizontal ones.
        rect->SetOffsetMin({rect->offsetMin().x, 0.0f});
        rect->SetOffsetMax({rect->offsetMax().x, 0.0f});
        // Remembers the highest sibling index among the pages, which Select later gives to the
        // chosen page.
        _bestSiblingIndexView =
            std::max(_bestSiblingIndexView, page->transform().GetSiblingIndex());
        rect->SetAnchoredPosition(
            {_screenWidth * static_cast<float>(k), rect->anchoredPosition().y});
    }
    // A default index outside the buttons selects nothing: every button is deselected and the
    // active index stays -1.
    for (int k = 0; k < static_cast<int>(tabButtons.size()); ++k) {
        if (k == defaultTabIndex)
            Select(k, true);
        else
            Deselect(k);
    }
}

void TabsManager::OnEnable() {
    Component::OnEnable();
    for (const engine::Ref<TabButton>& button : tabButtons)
        if (TabButton* tab = button.Get())
            _subscriptions += tab->OnSelected.Connect(this, &TabsManager::OnTabSelect);
}

void TabsManager::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

// The index must fit both the buttons and the pages, since both lists are read with it below. The
// active index starts at -1, so the first selection is not taken for a repeat.
void TabsManager::Select(int i, bool instant) {
    if (i == _activeTabIndex) return;
    if (!IsButtonIndex(i) || i >= static_cast<int>(tabViews.size())) {
        engine::Log::Error("TabsManager on '" + name() + "': no tab " + std::to_string(i) +
                           " among " + std::to_string(tabButtons.size()) + " buttons and " +
                           std::to_string(tabViews.size()) + " pages.");
        return;
    }
    _activeTabIndex = i;
    const float duration = instant ? 0.0f : animationTime;
    UIView* selected = tabViews[static_cast<std::size_t>(i)].Get();
    for (int k = 0; k < static_cast<int>(tabViews.size()); ++k) {
        if (selected)
            if (engine::Canvas* canvas = PageCanvas(*selected)) canvas->SetEnabled(true);
        UIView* page = tabViews[static_cast<std::size_t>(k)].Get();
        engine::RectTransform* rect = page ? page->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // Each page goes to its distance from the chosen one. With width 1440, going from tab 1 to
        // tab 2 moves page 1 from 0 to -1440, page 2 from 1440 to 0 and page 0 from -1440 to
        // -2880. The old tween is dropped first so that two do not write the same x.
        engine::Tween::KillOn(rect);
        engine::Ref<UIView> pageRef(page);
        const bool other = k != i;
        engine::Tween::To<float>([rect] { return rect->anchoredPosition().x; },
                                 [rect](float x) {
                                     rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                                 },
                                 _screenWidth * static_cast<float>(k - i), duration)
            .SetOwner(*rect)
            .SetTarget(rect)
            .OnComplete([pageRef, other] {
                // Pages out of sight draw nothing.
                if (!other || !pageRef) return;
                if (engine::Canvas* canvas = PageCanvas(*pageRef.Get())) canvas->SetEnabled(false);
            });
    }
    if (TabButton* button = tabButtons[static_cast<std::size_t>(i)].Get()) button->Select(true);
    // For pages under one parent, this puts the chosen page after the others without passing
    // siblings that follow them all.
    if (selected && _bestSiblingIndexView >= 0)
        selected->transform().SetSiblingIndex(_bestSiblingIndexView);
}

void TabsManager::Deselect(int i) {
    if (!IsButtonIndex(i)) return;
    if (TabButton* button = tabButtons[static_cast<std::size_t>(i)].Get()) button->Deselect(true);
}

void TabsManager::OnTabSelect(TabButton* tabButton) {
    int i = -1;
    for (int k = 0; k < static_cast<int>(tabButtons.size()); ++k)
        if (tabButtons[static_cast<std::size_t>(k)].Get() == tabButton) i = k;
    // An unknown button or the tab already open changes nothing and raises no event.
    if (i < 0 || i == _activeTabIndex) return;
    Select(i, false);
    for (int k = 0; k < static_cast<int>(tabButtons.size()); ++k)
        if (k != i) Deselect(k);
    // Raised last, so listeners find the active index and the buttons already updated.
    OnTabSelection.Raise(i);
}

// Takes the same path as a click from here on, but without TabButton's CanSelect check.
void TabsManager::SelectTabByIndex(int index) {
    if (!IsButtonIndex(index)) {
        engine::Log::Error("TabsManager on '" + name() + "': no tab " + std::to_string(index) +
                           " to select.");
        return;
    }
    OnTabSelect(tabButtons[static_cast<std::size_t>(index)].Get());
}

void TabsManager::ShowNotificationAt(int index, bool state) {
    if (!IsButtonIndex(index)) return;
    if (TabButton* button = tabButtons[static_cast<std::size_t>(index)].Get())
        button->ShowNotification(state);
}

void TabsManager::Hide() {
    if (view) view->Hide();
}
