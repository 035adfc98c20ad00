/*
 * Fills a card's face from a skill, shows its stack level as a row of stars and passes button
 * clicks on through onSelected. Initialize sets the first face and spawns the stars, and Refresh
 * redraws the face and sets each star for the current level. Until Initialize has made the stars,
 * Refresh has none to light.
 */
#include "flow/SkillCardVisual.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillQuality.hpp"
#include "flow/StarVisual.hpp"

void SkillCardVisual::Initialize(const engine::Sprite* iconSprite, const std::string& title,
                                 const std::string& description, bool isStackable,
                                 int maxStackLevel) {
    if (engine::Image* image = icon.Get()) image->sprite = iconSprite;
    if (engine::TextLabel* label = titleText.Get()) label->text = title;
    if (engine::TextLabel* label = descriptionText.Get()) label->text = description;
    if (isStackable)
        InitializeStackableVisuals(maxStackLevel);
    else
        SetStackableLevelsActive(false);
}

void SkillCardVisual::OnEnable() {
    engine::Component::OnEnable();
    if (engine::Button* button = selectButton.Get())
        _subscriptions += button->OnClick.Connect(this, &SkillCardVisual::Select);
}

void SkillCardVisual::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

void SkillCardVisual::Refresh(const SkillData* skill, int currentStackLevel) {
    // Without a skill the face keeps what it last showed.
    if (!skill) return;
    if (engine::Image* image = icon.Get()) image->sprite = skill->icon;
    // The panel is changed only inside this test, so a card without an iconBackground image keeps
    // its panel sprite too.
    if (engine::Image* frame = iconBackground.Get(); frame && skill->skillQuality) {
        if (engine::Image* panel = backgroundPanel.Get())
            panel->sprite = skill->skillQuality->backgroundPanel;
        frame->sprite = skill->skillQuality->itemIconBgFrame;
    }
    if (engine::TextLabel* label = titleText.Get()) label->text = skill->title;
    // The stack text appears from level 1 on and only for stackable skills; otherwise the unlock
    // text is shown.
    if (engine::TextLabel* label = descriptionText.Get())
        label->text = currentStackLevel > 0 && skill->isStackable ? skill->stackDescription
                                                                  : skill->unlockDescription;
    // An unstackable skill leaves the row as it is here; hiding it is done in Initialize.
    if (skill->isStackable) {
        SetStackableLevelsActive(true);
        SetStackableStars(currentStackLevel, true);
    }
}

// With four stars, a target of 2 and blinking on, stars 0 and 1 are lit, 2 is marked as the target
// and 3 is off. Without blinking, star 2 is simply lit. A target of 4 lights all four and marks
// none.
void SkillCardVisual::SetStackableStars(int targetIndex, bool blinkTarget) {
    for (int k = 0; k < static_cast<int>(_starVisuals.size()); ++k) {
        StarVisual* star = _starVisuals[static_cast<std::size_t>(k)].Get();
        if (!star) continue;
        if (k < targetIndex)
            star->SetActive(true);
        else if (k == targetIndex && blinkTarget)
            star->SetAsTarget();
        else
            star->SetActive(k == targetIndex);
    }
}

void SkillCardVisual::SetStackableLevelsActive(bool active) {
    StarVisual* star = starVisual.Get();
    if (!star) return;
    // The row is found as the parent of starVisual, so the switch covers all the stars spawned
    // under it.
    if (engine::Transform* row = star->transform().parent()) row->sceneObject().SetActive(active);
}

void SkillCardVisual::InitializeStackableVisuals(int maxStackLevel) {
    StarVisual* star = starVisual.Get();
    if (!star) return;
    engine::Transform* row = star->transform().parent();
    if (maxStackLevel > 0 && !starVisualTemplate) {
        engine::Log::Warning("SkillCardVisual on '" + name() +
                             "' has no star template; its stack row stays empty.");
    } else {
        // A maxStackLevel of 0 or less spawns nothing and, by the test above, gives no warning
        // either.
        for (int i = 0; i < maxStackLevel; ++i) {
            engine::SceneObject* copy = engine::Spawn(*starVisualTemplate, row);
            if (!copy) continue;
            if (auto* visual = copy->GetComponentInChildren<StarVisual>(true))
                _starVisuals.emplace_back(visual);
        }
    }
    // This star only serves to find the row. It is not added to _starVisuals, so it is hidden to
    // leave just the spawned copies showing.
    star->sceneObject().SetActive(false);
}

void SkillCardVisual::Select() {
    onSelected.Raise();
}
