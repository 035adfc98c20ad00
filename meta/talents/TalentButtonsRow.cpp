/*
 * Spawns the base talents of one row from left to right and numbers them along the snake path, so
 * the numbers run backwards in a row that faces left.
 */
#include "meta/talents/TalentButtonsRow.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "meta/talents/TalentBase.hpp"
#include "meta/talents/TalentData.hpp"

namespace {

// Compares with a small tolerance; a direction that is not right counts as left.
bool FacesRight(engine::Vector3 direction) {
    return engine::Vector3::Distance(direction, engine::Vector3::right()) < 1e-5f;
}

}  // namespace

void TalentButtonsRow::Init(TalentTree* tree, int rowNumber, TalentRowData& rowData,
                            engine::Vector3 direction) {
    _talentTree = tree;
    if (!talentBaseTemplate) {
        engine::Log::Error("TalentButtonsRow on '" + name() + "' has no talent template.");
        return;
    }
    const bool right = FacesRight(direction);
    constexpr int n = kTalentsPerRow;
    engine::Transform* parent = talentsParent ? talentsParent.Get() : &transform();
    for (int p = 0; p < n && p < static_cast<int>(rowData.talents.size()); ++p) {
        engine::SceneObject* object = engine::Spawn(*talentBaseTemplate, parent);
        TalentBase* talent = object ? object->GetComponent<TalentBase>() : nullptr;
        if (!talent) {
            engine::Log::Error("TalentButtonsRow on '" + name() +
                               "': the template made no TalentBase.");
            if (object) engine::Destroy(object);
            continue;
        }
        // Row 1 faces left and reads 3, 2, 1; row 2 faces right and reads 4, 5, 6. The path leaves
        // a row at its highest number and enters at its lowest.
        const int level = right ? n * (rowNumber - 1) + (p + 1) : n * (rowNumber - 1) + (n - p);
        const bool upwards = right ? p == n - 1 : p == 0;
        const bool downwards = right ? p == 0 : p == n - 1;
        // The talent keeps this pointer, so rowData.talents must not be resized while the talent
        // lives.
        talent->Init(tree, p, level, &rowData.talents[static_cast<std::size_t>(p)], upwards,
                     downwards, direction);
        _talents.emplace_back(talent);
    }
}
