#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/BlockerUnit.hpp"
#include "board/GridUnitManager.hpp"
#include "board/LightSourceUnit.hpp"
#include "board/RayController.hpp"
#include "board/ReflectorUnit.hpp"
#include "board/UnitBase.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Image.hpp"
#include "tests/board/InventoryTestSupport.hpp"

namespace ray_test {

using inventory_test::kItemLayer;
using inventory_test::kStep;

inline const engine::ObjectTemplate kRay{"Ray", [](engine::SceneObject& root) {
                                             root.AddComponent<engine::LineRenderer>();
                                             root.AddComponent<RayController>();
                                         }};

// A port (or output point) at the item's centre, facing `direction`.
inline engine::Ref<engine::Transform> Port(engine::SceneObject& root, const std::string& name,
                                           engine::Vector3 direction) {
    engine::SceneObject& port = root.CreateChild(name);
    port.transform().SetLocalRotation(
        engine::Quaternion::LookRotation(direction, engine::Vector3::forward()));
    return engine::Ref<engine::Transform>(port.transform());
}

// The board scene of the inventory tests with the board controller, 5 × 5 usable cells one unit
// apart, and item kinds for sources, reflectors and power units.
class RayFixture : public inventory_test::InventoryFixture {
protected:
    // With `hold`, the board controller's object starts inactive (see Begin).
    void LoadBoard(std::function<void(GridUnitManager&)> configure = {}, bool hold = false,
                   int columns = 5, int rows = 5) {
        Layout(columns, rows);
        Load([this, configure, hold](InventoryManager& inventory) {
            engine::Scene& scene = inventory.sceneObject().scene();
            scene.CreateObject("Signals").AddComponent<inventory_test::TestInstaller>().install =
                [](engine::Context& c) {
                    c.DeclareSignal<CombatSignals::PlayerDied>().OptionalSubscriber();
                };
            engine::SceneObject& object = scene.CreateObject("GridUnits");
            if (hold) object.SetActive(false);
            units = &object.AddComponent<GridUnitManager>();
            if (configure) configure(*units);
        });
        right =
            (Cell(1, 0)->transform().position() - Cell(0, 0)->transform().position()).Normalized();
        down =
            (Cell(0, 1)->transform().position() - Cell(0, 0)->transform().position()).Normalized();
    }

    // Activates a held board controller: it starts in the next frame.
    void Begin() { units->sceneObject().SetActive(true); }

    using Part = std::function<void(engine::SceneObject&)>;

    const BagItemData* Kind(const std::string& name, Part part) {
        return assets.Item(assets.Type(name, 1, assets.Shape(1, 1), {}, std::move(part)), 1);
    }
    // A source with one output per direction.
    const BagItemData* Source(const std::string& name, std::vector<engine::Vector3> outputs,
                              float power = 1.0f, bool pipe = false) {
        return Kind(name, [outputs, power, pipe](engine::SceneObject& root) {
            auto& unit = root.AddComponent<LightSourceUnit>();
            unit.unitType = UnitType::source;
            unit.LightRayPrefab = &kRay;
            unit.unitLayerMask = engine::LayerMask::Of({kItemLayer});
            unit.SourcePower = power;
            unit.IsPipeUnit = pipe;
            for (std::size_t i = 0; i < outputs.size(); ++i)
                unit.SourceOutputs.push_back(Port(root, "Out" + std::to_string(i), outputs[i]));
        });
    }
    const BagItemData* Reflector(const std::string& name, std::vector<engine::Vector3> ports,
                                 std::vector<engine::Vector3> additional = {}, float power = 1.0f) {
        return Kind(name, [ports, additional, power](engine::SceneObject& root) {
            auto& unit = root.AddComponent<ReflectorUnit>();
            unit.unitType = UnitType::reflector;
            unit.LightRayPrefab = &kRay;
            unit.unitLayerMask = engine::LayerMask::Of({kItemLayer});
            unit.SourcePower = power;
            for (std::size_t i = 0; i < ports.size(); ++i)
                unit.SourceOutputs.push_back(Port(root, "Port" + std::to_string(i), ports[i]));
            unit.additionalSourceOutputsEnabled = !additional.empty();
            for (std::size_t i = 0; i < additional.size(); ++i)
                unit.AdditionalSourceOutputs.push_back(
                    Port(root, "Extra" + std::to_string(i), additional[i]));
        });
    }
    // A power unit with an image showing its state.
    template <class U = UnitBase>
    const BagItemData* Target(const std::string& name) {
        return Kind(name, [this](engine::SceneObject& root) {
            auto& image = root.CreateChild("Image").AddComponent<engine::Image>();
            image.material = &inactive;
            auto& unit = root.AddComponent<U>();
            unit.materialImage = &image;
            unit.activeMaterial = &active;
            unit.frozenMaterial = &frozen;
        });
    }

    // Makes the item and places it on cell (x, y); a turned item (by `euler` degrees) first
    // takes its start step, which sets the board's rotation.
    DraggableItem* Put(const BagItemData* data, int x, int y, engine::Vector3 euler = {}) {
        engine::SceneObject* object = engine::Spawn(*data->draggableItemPrefab);
        auto* item = object->GetComponent<DraggableItem>();
        item->Shape()->CreateShape(data->itemType->shapeData, 0);
        if (euler != engine::Vector3{}) {
            app->Step(kStep);
            item->transform().SetEulerAngles(euler);
        }
        item->PlaceItem(GridCellList{engine::Ref<GridCell>(Cell(x, y))});
        return item;
    }
    template <class U>
    static U& UnitOf(DraggableItem* item) {
        return *item->GetComponent<U>();
    }
    // The name of the item whose unit cast the ray ("-" for none).
    static std::string CasterOf(const engine::Ref<RayController>& ray) {
        if (!ray) return "-";
        const engine::SceneObject* parent = ray->sceneObject().parentObject();
        return parent ? parent->name() : "-";
    }
    static std::vector<std::string> Incoming(const UnitBase& unit) {
        std::vector<std::string> names;
        for (const auto& ray : unit.incomingRays) names.push_back(CasterOf(ray));
        return names;
    }
    // The shown rays of a pool, by their end points on the board: "x,y" of the cell nearest to
    // where each ends, or "far" for one that runs out.
    std::vector<std::string> Ends(const std::vector<engine::Ref<RayController>>& pool) {
        std::vector<std::string> ends;
        for (const auto& ray : pool) {
            if (!ray || !ray->sceneObject().active()) continue;
            ends.push_back(CellNear(ray->rayEnd));
        }
        return ends;
    }
    std::string CellNear(engine::Vector3 point) {
        std::string best = "far";
        float bestDistance = 0.75f;
        for (int x = 0; x < grid->gridWidth(); ++x)
            for (int y = 0; y < grid->gridHeight(); ++y) {
                engine::Vector3 d = Cell(x, y)->transform().position() - point;
                d.z = 0.0f;
                if (d.Magnitude() < bestDistance) {
                    bestDistance = d.Magnitude();
                    best = std::to_string(x) + "," + std::to_string(y);
                }
            }
        return best;
    }

    GridUnitManager* units = nullptr;
    engine::Vector3 right;
    engine::Vector3 down;
    engine::Material inactive{"Inactive"};
    engine::Material active{"Active"};
    engine::Material frozen{"Frozen"};
};

}  // namespace ray_test
