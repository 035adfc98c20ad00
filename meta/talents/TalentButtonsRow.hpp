#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector3.hpp"

class TalentBase;
class TalentTree;
struct TalentRowData;

// The three base talents of one row, made left to right from a template.
class TalentButtonsRow : public engine::Component {
public:
    static constexpr int kTalentsPerRow = 3;

    // Template of a TalentBase.
    const engine::ObjectTemplate* talentBaseTemplate = nullptr;
    // Where the talents are made; this object when unset.
    engine::Ref<engine::Transform> talentsParent;

    // rowNumber counts from 1; direction is left or right along the snake path.
    void Init(TalentTree* tree, int rowNumber, TalentRowData& rowData, engine::Vector3 direction);

    const std::vector<engine::Ref<TalentBase>>& Talents() const { return _talents; }

private:
    TalentTree* _talentTree = nullptr;
    std::vector<engine::Ref<TalentBase>> _talents;
};
