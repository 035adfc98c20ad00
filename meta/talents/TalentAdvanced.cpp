/*
 * Binds one advanced level of the talent tree to its button and its connector lines. Init stores
 * the level's data, registers with the tree and draws the lines after a delay; a level without a
 * talent hides its button but still gets lines. A click opens the tree's tooltip, whose callback
 * leads to Buy, and a successful purchase refreshes the button and lights the collected overlays.
 * What is bought, next or affordable is asked of the tree at each refresh.
 */
#include "meta/talents/TalentAdvanced.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "meta/talents/TalentButton.hpp"
#include "meta/talents/TalentConnectors.hpp"
#include "meta/talents/TalentData.hpp"
#include "meta/talents/TalentTree.hpp"

// The overlay is the lit look of the line, so it starts off and waits for LightConnectors.
void TalentAdvanced::OnCreate() {
    Component::OnCreate();
    if (connectorTransform)
        if (engine::SceneObject* overlay = talent_connectors::OverlayOf(*connectorTransform.Get()))
            overlay->SetActive(false);
}

void TalentAdvanced::Init(TalentTree* tree, int level, TalentData* talentData) {
    _talentTree = tree;
    _level = level;
    _talentData = talentData;
    TalentButton* button = talentButton.Get();
    // Passing 0 as inJunction makes both halves of the line count for this same level, as there is
    // no talent here to separate them.
    if (!talentData) {
        if (button) button->Hide();
        engine::Tween::InvokeLater(*this, kConnectorDelay, [](TalentAdvanced& self) {
            self.SetConnectors(self._level, 0);
        });
        return;
    }
    if (tree) tree->AddTalentAdvanced(this);
    if (button) {
        button->Init(tree, talentData, level);
        _clicked = button->OnClicked.Connect(this, &TalentAdvanced::OnClicked);
    }
    Refresh();
    engine::Tween::InvokeLater(*this, kConnectorDelay,
                               [](TalentAdvanced& self) { self.SetConnectors(self._level, 1); });
}

// A connector may have no overlay; null ones are dropped here.
void TalentAdvanced::AddConnectorImage(engine::SceneObject* overlay) {
    if (overlay) _connectorImages.emplace_back(overlay);
}

void TalentAdvanced::LightConnectors() {
    for (const engine::Ref<engine::SceneObject>& overlay : _connectorImages)
        if (overlay) overlay->SetActive(true);
}

// Needs the tree for the total, so nothing is drawn when Init was given none.
void TalentAdvanced::SetConnectors(int level, int inJunction) {
    engine::RectTransform* connector = connectorTransform.Get();
    if (!connector || !_talentTree) return;
    const int total = _talentTree->TotalAdvancedTalents();
    talent_connectors::MoveBehind(*connector, transform(), kConnectorLevels);
    // Above the last advanced talent the line would lead to nothing: it is not drawn.
    if (level > total) {
        connector->sceneObject().SetActive(false);
        return;
    }
    _talentTree->AddConnectorAdvanced(talent_connectors::OverlayOf(*connector), level);
    // The upward half is a copy turned by 180 degrees, made only if something lies above. With a
    // total of 10 and inJunction 1, level 9 registers its copy for level 10, and level 10 gets no
    // copy. With inJunction 0, level 10 still gets one, registered for 10 itself.
    if (level > 0 && level <= total - inJunction) {
        engine::RectTransform& up = talent_connectors::CopyTurned(*connector, 180.0f);
        _talentTree->AddConnectorAdvanced(talent_connectors::OverlayOf(up), level + inJunction);
    }
}

void TalentAdvanced::Refresh() {
    if (!_talentTree || !_talentData) return;
    const bool canBuy = _talentTree->HasResourceToBuy(*_talentData);
    const bool next = _talentTree->IsInSerialAdvanced(_level);
    // Written back into the talent's data, so other readers of that data see the state as of the
    // last refresh.
    _talentData->isNext = next;
    // With an active level of 3, levels 0 to 2 count as bought and 3 upward as not bought.
    const bool notBought = _level >= _talentTree->ActiveAdvancedLevel();
    if (TalentButton* button = talentButton.Get())
        button->UpdateView(notBought, canBuy, !notBought, next);
}

void TalentAdvanced::OnClicked() {
    if (!_talentTree || !_talentData) return;
    // The tooltip may call back after this component is gone, so the callback holds a Ref and
    // checks it instead of using a bare pointer.
    engine::Ref<TalentAdvanced> self(this);
    _talentTree->ShowTalentToolTip(*_talentData, GetComponent<engine::RectTransform>(), [self] {
        if (self) self->Buy();
    });
}

void TalentAdvanced::Buy() {
    if (!_talentTree || !_talentData) return;
    // Lines light only for a purchase that happened: one that became unaffordable since the
    // tooltip opened lights nothing.
    if (!_talentTree->HasResourceToBuy(*_talentData)) return;
    if (!_talentTree->BuyTalentAdvanced(*_talentData)) return;
    // Comes after the purchase so that the button is drawn from the tree's new active level.
    Refresh();
    LightConnectors();
}
