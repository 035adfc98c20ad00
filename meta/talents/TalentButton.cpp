/*
 * Draws one talent from flags its owner computes and passes the button's click on as OnClicked.
 * Init only stores the data; nothing changes on screen until UpdateView, which returns at once
 * without talent data.
 */
#include "meta/talents/TalentButton.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "framework/stats/Stat.hpp"
#include "framework/utilities/NumberFormat.hpp"
#include "meta/talents/TalentData.hpp"

void TalentButton::OnCreate() {
    Component::OnCreate();
    // Must run before the first UpdateView, which may put inactiveFrame on the image; that sprite
    // would then be kept as the bought look.
    if (talentFrame) _activeFrame = talentFrame->sprite;
}

void TalentButton::OnEnable() {
    Component::OnEnable();
    if (engine::Button* button = clickTalentButton.Get())
        _subscriptions += button->OnClick.Connect(this, &TalentButton::OnClick);
}

void TalentButton::OnDisable() {
    Component::OnDisable();
    _subscriptions.Clear();
}

void TalentButton::Init(TalentTree* tree, TalentData* talentData, int level) {
    _talentTree = tree;
    _talentData = talentData;
    _level = level;
}

void TalentButton::UpdateView(bool isAboveOrSameAsSerial, bool canBuy, bool isLowerThanSerial,
                              bool isInSerial) {
    if (!_talentData) return;
    const Stat* stat = _talentData->stat;
    const bool notBought = isAboveOrSameAsSerial;
    if (talentIcon)
        talentIcon->sprite =
            notBought ? _talentData->inactiveStatIcon : (stat ? stat->StatPreview() : nullptr);
    if (talentFrame) talentFrame->sprite = notBought ? inactiveFrame : _activeFrame;
    if (descriptionText) {
        // Level 4 of a stat labelled "HP" reads "4 HP +" and then the formatted changeBy.
        descriptionText->text = std::to_string(_level) + " " + (stat ? stat->shortLabel : "") +
                                " +" + FormatShortest(_talentData->changeBy);
        // Red marks a talent that is neither bought nor affordable; a bought one stays white
        // whatever the balance.
        descriptionText->color =
            canBuy || isLowerThanSerial ? engine::Color::white() : kUnaffordable;
    }
    if (notification) notification->SetActive(canBuy && isInSerial);
}

void TalentButton::OnClick() {
    OnClicked.Raise();
}

// UpdateView does not enable these parts again, so hiding lasts through later refreshes.
void TalentButton::Hide() {
    if (talentFrame) talentFrame->SetEnabled(false);
    if (talentIcon) talentIcon->SetEnabled(false);
    if (descriptionText) descriptionText->SetEnabled(false);
    if (notification) notification->SetActive(false);
}
