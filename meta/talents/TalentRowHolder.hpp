#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/TextLabel.hpp"

class TalentAdvanced;
class TalentButtonsRow;
class TalentTree;
struct TalentData;
struct TalentRowData;

// One row of the talent tree: its three base talents, its row number and its piece of the
// advanced chain.
class TalentRowHolder : public engine::Component {
public:
    engine::Ref<TalentButtonsRow> talentButtonsRow;
    // Template of a TalentAdvanced.
    const engine::ObjectTemplate* talentAdvancedTemplate = nullptr;
    // Where the advanced piece is made; this object when unset.
    engine::Ref<engine::Transform> advancedParent;
    engine::Ref<engine::TextLabel> levelText;

    void Init(TalentTree* tree, int rowNumber, TalentRowData& rowData, engine::Vector3 direction);
    // advancedData is null for a row without an advanced talent.
    void InitAdvanced(int advancedLevel, TalentData* advancedData);

    TalentAdvanced* Advanced() const { return _advanced.Get(); }

private:
    TalentTree* _talentTree = nullptr;
    engine::Ref<TalentAdvanced> _advanced;
};
