/*
 * Builds the player-level block on a page, with one group whose PlayerXp takes its data from the
 * game content and drives the bar, label and button laid out under it, while a child object shows
 * combat power.
 */
#include "content/MenuProgress.hpp"

#include "content/GameContent.hpp"
#include "content/SceneTemplates.hpp"
#include "content/UiParts.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/views/ButtonFeedback.hpp"
#include "framework/views/UIView.hpp"
#include "meta/progress/PlayerCombatPowerView.hpp"
#include "meta/progress/PlayerXp.hpp"

void menu_progress::AddPlayerLevel(UIView& page, GameContent& content) {
    engine::SceneObject& root =
        ui_parts::Group(page.sceneObject(), "PlayerLevel", {0.0f, 650.0f}, {900.0f, 300.0f});
    // BuildMenuScene later finds this component by its type to hand its button to the lessons, so
    // the block must exist before the tutorial is added.
    auto& xp = root.AddComponent<PlayerXp>();
    xp.currentXp = content.experience;
    xp.currentLevel = content.playerLevel;
    xp.xpRequirements = content.experienceTable;
    xp.currentXpSlider = ui_parts::Bar(root, "XpBar", {0.0f, 0.0f});
    xp.xpLevelText = ui_parts::Label(root, "Level", {-380.0f, 0.0f});
    engine::Button& button =
        ui_parts::Button(root, progress_names::LevelUpButton, {360.0f, 0.0f}, {160.0f, 160.0f});
    auto& feedback = button.sceneObject().AddComponent<ButtonFeedback>();
    feedback.button = button;
    feedback.nonInteractableTextPrefab = &scene_templates::kTextPopup;
    // PlayerXp is given the feedback, not the bare button; the tutorial gets back to the button
    // through the feedback's own button field.
    xp.levelUpButton = feedback;
    xp.levelUpIndicator =
        ui_parts::Picture(button.sceneObject(), "Indicator", {50.0f, 50.0f}, {48.0f, 48.0f});
    xp.levelUpIndicator->sprite = content.Sprite("Level Up");
    auto& power = root.CreateChild("CombatPower").AddComponent<PlayerCombatPowerView>();
    power.cpText = ui_parts::Label(power.sceneObject(), "Power", {0.0f, -120.0f});
}
