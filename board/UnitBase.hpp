#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/physics/LayerMask.hpp"

namespace engine {
class Image;
class Material;
class SceneObject;
class TextLabel;
}  // namespace engine
class BagDraggableItem;
class BagItemData;
class InventoryManager;
class RayController;

// A board piece's role in the light network: a source casts rays, a reflector passes them on,
// a power unit consumes them. Only units of type `unit` fill.
enum class UnitType : std::int32_t { source = 0, reflector = 1, unit = 2 };

// The base of every board piece in the light network (sources, reflectors, power units). The
// run inventory puts the pieces it offers into their dock look through OnDeactivated.
class UnitBase : public engine::Component {
public:
    static inline const engine::Color kResaleColor{0.0f, 1.0f, 0.0f, 1.0f};
    static inline const engine::Color kAffordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const engine::Color kUnaffordableColor{1.0f, 0.0f, 0.0f, 1.0f};

    ::UnitType unitType = ::UnitType::unit;
    // The layers this unit's rays can hit.
    engine::LayerMask unitLayerMask = engine::LayerMask::Everything();
    engine::Ref<::BagDraggableItem> unitBagDraggableItem;
    // The price label; may be none. Showing or hiding it means its parent object.
    engine::Ref<engine::TextLabel> itemPlacementCostText;
    // The unit is on the grid and part of the ray network.
    bool isActivated = false;
    // The fight has begun for this unit.
    bool battleReady = false;
    // The rays that reach the unit, each at most once.
    std::vector<engine::Ref<RayController>> incomingRays;
    // The unit's main image; its material shows the state. May be none.
    engine::Ref<engine::Image> materialImage;
    engine::Material* activeMaterial = nullptr;
    engine::Material* frozenMaterial = nullptr;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    // On the grid and armed for rays.
    virtual void OnActivated();
    // Leaves the ray network: the dock look with its price.
    virtual void OnDeactivated();
    // The fight has begun.
    virtual void OnBattleStart();
    // A ray reached the unit.
    virtual void AddIncomingRay(RayController* ray);
    // The look of a fixed piece.
    virtual void SetFrozenMaterial();
    virtual void AddNeighbour(engine::SceneObject* neighbour);

    ::UnitType UnitType() const { return unitType; }
    bool IsBattleReady() const { return battleReady; }
    // The data of the item this unit sits on, or null.
    const BagItemData* ItemData() const;

    // Shows or hides a label through its parent object (the label's own object without one).
    static void ShowLabel(engine::TextLabel* label, bool shown);

protected:
    // The battle phase begins: active, ready, price hidden, the active look when lit.
    void StartBattle(bool lit);
    bool HasIncomingRay(const RayController* ray) const;
    void ShowInactiveLook();
    void ShowActiveLook();

    engine::Ref<InventoryManager> _inventoryManager;
    // The image's default material, taken when the unit is created.
    engine::Material* _inactiveMaterial = nullptr;
};
