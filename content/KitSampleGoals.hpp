#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"

namespace engine {
class MeshRenderer;
class Scene;
class SceneObject;
class SignalBus;
}  // namespace engine
class CameraCheckpointController;
class Checkpoint;
class CullingGroupManager;
class GameContent;
class ItemData;
class ItemHolderController;
class ResourceTriggerSink;
class TriggeredUpgradeable;

namespace kit_sample {
// The course's buildings in the order they go up; each has a goal and a cell of the collection
// of that name, each goal needing the one before.
inline constexpr std::array<const char*, 3> kGoalBuildings{"Bridge", "Mill", "Tower"};
// The goals' controller with its saver and the object that names its goals.
inline constexpr const char* Goals = "Goals";
inline constexpr const char* Collection = "Collection";
// The walking speed's upgrade row, paid in coins.
inline constexpr const char* SpeedRow = "Speed Row";
inline constexpr const char* Cameras = "Camera Checkpoints";
}  // namespace kit_sample

// A sphere per prop in the scene's culling group, moved with the prop every frame; a prop out of
// the camera's view is not drawn. The distance reference follows `reference`.
class PropCulling : public engine::Component {
public:
    engine::Ref<CullingGroupManager> manager;
    engine::Ref<engine::Transform> reference;
    std::vector<engine::Ref<engine::SceneObject>> props;
    float radius = 1.5f;

    void OnStart() override;
    void OnUpdate() override;
    bool Visible(int prop) const;

private:
    struct Culled {
        engine::Ref<engine::SceneObject> object;
        int sphere = -1;
        std::vector<engine::Ref<engine::MeshRenderer>> looks;
    };
    std::vector<Culled> _culled;
};

// A goal presented flies the dynamic camera to its building's zone and back.
class GoalCameraFlight : public engine::Component {
public:
    struct Target {
        Checkpoint* goal = nullptr;
        engine::Ref<engine::Transform> zone;
    };
    engine::Ref<CameraCheckpointController> cameras;
    std::vector<Target> targets;
    float pauseFor = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedConnections _subscriptions;
};

// Keeps the collection and the goals in step with the buildings: a building's cell is unlocked
// when it goes up and achieved when the level it went up in completes. A building found up in the
// save (a run killed before the collection or the goals were written) unlocks its cell and
// completes its goal at the start, so the goals after it are not held back for good.
class BuildingRecords : public engine::Component {
public:
    // After the zones' and the collection's savers have read their records.
    static constexpr int kExecutionOrder = 100;

    struct Building {
        ItemData* item = nullptr;
        Checkpoint* goal = nullptr;
        engine::Ref<ResourceTriggerSink> sink;
        engine::Ref<TriggeredUpgradeable> upgradeable;
    };
    engine::Ref<ItemHolderController> collection;
    std::vector<Building> buildings;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    bool Built(const Building& building) const;

private:
    void Unlock(const Building& building);
    void AchieveUnlocked();

    engine::SignalBus* _signalBus = nullptr;
    engine::ScopedConnections _subscriptions;
};

// The course's goals (a checkpoint controller with its saver, one goal per building, each zone's
// satisfaction completing its goal), the camera controller (an overview idle camera, the follow
// camera as default, a dynamic one), the mill's price table sample, a culling sphere per prop,
// the walking speed's row paid in coins with its stats holder and saver, and the collection of
// the buildings. Built on a course whose stations, sinks, props and cameras stand already.
void BuildKitSampleGoals(engine::Scene& scene, GameContent& content);
