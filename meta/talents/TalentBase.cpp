/*
 * Runs one base talent: shows whether it is bought, next or affordable, offers it for sale on a
 * click, and lights its connector overlays after a purchase. Init must come first, since the other
 * steps do nothing useful without the tree and the data. Levels and money are read from the tree
 * on each Refresh, and only isNext is written back into the shared TalentData.
 */
#include "meta/talents/TalentBase.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "meta/talents/TalentButton.hpp"
#include "meta/talents/TalentConnectors.hpp"
#include "meta/talents/TalentData.hpp"
#include "meta/talents/TalentTree.hpp"

void TalentBase::OnCreate() {
    Component::OnCreate();
    if (connectorTransform)
        if (engine::SceneObject* overlay = talent_connectors::OverlayOf(*connectorTransform.Get()))
            overlay->SetActive(false);
}

void TalentBase::Init(TalentTree* tree, int index, int level, TalentData* talentData, bool upwards,
                      bool downwards, engine::Vector3 direction) {
    _talentTree = tree;
    _index = index;
    _level = level;
    _talentData = talentData;
    _upwards = upwards;
    _downwards = downwards;
    if (engine::RectTransform* connector = connectorTransform.Get()) {
        // The line is drawn pointing right; a row running left turns it around.
        connector->transform().SetLocalEulerAngles(
            {0.0f, 0.0f, direction.x < 0.0f ? 180.0f : 0.0f});
        AddConnectorImage(talent_connectors::OverlayOf(*connector));
    }
    if (TalentButton* button = talentButton.Get()) {
        button->Init(tree, talentData, level);
        _clicked = button->OnClicked.Connect(this, &TalentBase::OnClicked);
    }
    // Creation order matters here: AddConnectorBase finds the talent below by counting back
    // through the tree's list.
    if (tree) tree->AddTalent(this);
    Refresh();
    engine::Tween::InvokeLater(*this, kConnectorDelay, &TalentBase::AdjustConnectors);
}

void TalentBase::AddConnectorImage(engine::SceneObject* overlay) {
    if (overlay) _connectorImages.emplace_back(overlay);
}

void TalentBase::LightConnectors() {
    for (const engine::Ref<engine::SceneObject>& overlay : _connectorImages)
        if (overlay) overlay->SetActive(true);
}

void TalentBase::Refresh() {
    if (!_talentTree || !_talentData) return;
    const bool canBuy = _talentTree->HasResourceToBuy(*_talentData);
    const bool next = _talentTree->IsInSerial(_level);
    _talentData->isNext = next;
    // The saved level is the next one to buy: at 4, levels 1 to 3 are bought and 4 is not.
    const bool notBought = _level >= _talentTree->ActiveBaseLevel();
    if (TalentButton* button = talentButton.Get())
        button->UpdateView(notBought, canBuy, !notBought, next);
}

void TalentBase::OnClicked() {
    if (!_talentTree || !_talentData) return;
    // The tooltip may outlive this talent, so the callback holds a Ref and tests it before buying.
    engine::Ref<TalentBase> self(this);
    _talentTree->ShowTalentToolTip(*_talentData, GetComponent<engine::RectTransform>(), [self] {
        if (self) self->Buy();
    });
}

void TalentBase::Buy() {
    // Money is checked again because it may have changed while the tooltip was open.
    if (!_talentTree || !_talentData || !_talentTree->HasResourceToBuy(*_talentData)) return;
    if (!_talentTree->BuyTalentBase(*_talentData)) return;
    Refresh();
    LightConnectors();
}

void TalentBase::AdjustConnectors() {
    engine::RectTransform* connector = connectorTransform.Get();
    if (!connector) return;
    talent_connectors::MoveBehind(*connector, transform(), kConnectorLevels);
    if (!_talentTree) return;
    // With 12 talents, level 1 has nothing below it and level 12 nothing above, so neither gets a
    // turned copy.
    if (_level <= 1 || _level >= _talentTree->TotalBaseTalents()) return;
    if (_upwards) {
        // Copy before hiding: CopyTurned also copies the active state, so a hidden source would
        // give a hidden line.
        engine::RectTransform& up = talent_connectors::CopyTurned(*connector, 90.0f);
        AddConnectorImage(talent_connectors::OverlayOf(up));
        // The path goes up from here, not along the row.
        connector->sceneObject().SetActive(false);
    }
    if (_downwards) {
        engine::RectTransform& down = talent_connectors::CopyTurned(*connector, -90.0f);
        // This half belongs to the talent below: buying level 3 lights its own upward line and the
        // downward line of level 4.
        _talentTree->AddConnectorBase(talent_connectors::OverlayOf(down), *this);
    }
}
