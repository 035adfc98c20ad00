/*
 * Fills one row of the tree: the base talents, the row number and the piece of the advanced chain.
 * Init must run before InitAdvanced, which hands on the tree that Init stored.
 */
#include "meta/talents/TalentRowHolder.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "meta/talents/TalentAdvanced.hpp"
#include "meta/talents/TalentButtonsRow.hpp"

void TalentRowHolder::Init(TalentTree* tree, int rowNumber, TalentRowData& rowData,
                           engine::Vector3 direction) {
    _talentTree = tree;
    if (TalentButtonsRow* row = talentButtonsRow.Get())
        row->Init(tree, rowNumber, rowData, direction);
    else
        engine::Log::Error("TalentRowHolder on '" + name() + "' has no buttons row.");
    // The number is shown even when the buttons row is missing.
    if (levelText) levelText->text = std::to_string(rowNumber);
}

void TalentRowHolder::InitAdvanced(int advancedLevel, TalentData* advancedData) {
    if (!talentAdvancedTemplate) {
        engine::Log::Error("TalentRowHolder on '" + name() + "' has no advanced talent template.");
        return;
    }
    engine::Transform* parent = advancedParent ? advancedParent.Get() : &transform();
    engine::SceneObject* object = engine::Spawn(*talentAdvancedTemplate, parent);
    TalentAdvanced* advanced = object ? object->GetComponent<TalentAdvanced>() : nullptr;
    if (!advanced) {
        engine::Log::Error("TalentRowHolder on '" + name() +
                           "': the template made no TalentAdvanced.");
        // Without this, an object with no TalentAdvanced would stay in the row; Advanced() keeps
        // its earlier value, null on a first call.
        if (object) engine::Destroy(object);
        return;
    }
    // A null advancedData still makes a piece, since the chain has to pass through this row.
    _advanced = advanced;
    advanced->Init(_talentTree, advancedLevel, advancedData);
}
