/*
 * Fills one row of widgets from a stat or from loose values. The stat overload passes its fields
 * to the float overload, which formats the number and hands it to the string overload, where the
 * widgets are written. The increase label is separate: hidden at creation, it changes only through
 * its own two methods.
 */
#include "framework/stats/StatPanel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/utilities/NumberFormat.hpp"

void StatPanel::OnCreate() {
    HideAddedStat();
}

void StatPanel::ShowStat(const Stat* stat) {
    if (!stat) {
        engine::Log::Error("StatPanel::ShowStat on '" + name() + "' without a stat.");
        return;
    }
    ShowStat(stat->statPreview, stat->shortLabel, stat->currentValue);
}

void StatPanel::ShowStat(const engine::Sprite* sprite, const std::string& label, float value) {
    ShowStat(sprite, label, FormatFixed(value, 1));
}

void StatPanel::ShowStat(const engine::Sprite* sprite, const std::string& label,
                         const std::string& value) {
    sceneObject().SetActive(true);
    // Widgets left unset are skipped, and a null sprite is still assigned, replacing the former
    // icon.
    if (icon) icon->sprite = sprite;
    if (labelText) labelText->text = label;
    if (valueText) valueText->text = value;
}

void StatPanel::ShowAddedStat(float value) {
    if (!valueAddedText) return;
    valueAddedText->sceneObject().SetActive(true);
    valueAddedText->text = "+" + FormatFixed(value, 0);
}

void StatPanel::HideAddedStat() {
    if (valueAddedText) valueAddedText->sceneObject().SetActive(false);
}
