#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/DamageableDistance.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/SceneContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace targeting_test {

// The object names of a target list, "<gone>" for destroyed entries.
inline std::vector<std::string> Names(const DamageableList& list) {
    std::vector<std::string> names;
    for (const engine::Ref<Damageable>& entry : list)
        names.push_back(entry ? entry->sceneObject().name() : "<gone>");
    return names;
}

// An object built whole before it is injected, so its parts find each other as siblings.
inline engine::SceneObject& Build(const std::string& name, engine::Vector3 position,
                                  std::function<void(engine::SceneObject&)> build) {
    const engine::ObjectTemplate recipe{name, [&](engine::SceneObject& root) {
                                            root.SetName(name);
                                            build(root);
                                        }};
    return *engine::Spawn(recipe, position, engine::Quaternion::Identity());
}

// Assets as the editor would fill them, with the fields the tests need.
struct TestStat : Stat {
    TestStat(std::string statName, float value) {
        name = std::move(statName);
        defaultValue = currentValue = value;
    }
};
struct TestItemType : BagItemTypeData {
    explicit TestItemType(std::string typeName, const engine::AudioClip* clip = nullptr) {
        name = std::move(typeName);
        attackClip = clip;
    }
};
struct TestItem : BagItemData {
    TestItem(std::string itemName, int level, BagItemTypeData* type = nullptr) {
        name = std::move(itemName);
        itemLevel = level;
        itemType = type;
    }
};

// The signal bus of a scene's context.
inline engine::SignalBus& BusOf(engine::Scene& scene) {
    return dynamic_cast<engine::SceneContext*>(scene.injector())->context().signalBus();
}

}  // namespace targeting_test
