#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/RectTransform.hpp"

class TalentButton;
class TalentTree;
struct TalentData;

// The junction piece of a row on the advanced chain: an advanced talent in every
// advancedTalentsSpacing-th row, a pass-through line in the others.
class TalentAdvanced : public engine::Component {
public:
    static constexpr float kConnectorDelay = 1.0f;
    static constexpr int kConnectorLevels = 3;

    engine::Ref<engine::RectTransform> connectorTransform;
    engine::Ref<TalentButton> talentButton;

    void OnCreate() override;

    // `level` is the advanced talent's number, or for a pass-through piece the number of the
    // next advanced talent above it; talentData is null for a pass-through piece.
    void Init(TalentTree* tree, int level, TalentData* talentData);
    void Refresh();
    void OnClicked();
    // inJunction is 1 for a junction, 0 for a pass-through.
    void SetConnectors(int level, int inJunction);
    void AddConnectorImage(engine::SceneObject* overlay);
    void LightConnectors();

    TalentButton* GetTalentButton() const { return talentButton.Get(); }
    TalentData* GetTalentData() const { return _talentData; }
    int Level() const { return _level; }
    const std::vector<engine::Ref<engine::SceneObject>>& ConnectorImages() const {
        return _connectorImages;
    }

private:
    void Buy();

    TalentTree* _talentTree = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _connectorImages;
    int _level = 0;
    TalentData* _talentData = nullptr;
    engine::ScopedConnection _clicked;
};
