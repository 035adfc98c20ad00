#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class SignalBus;
class Transform;
struct Sprite;
}  // namespace engine
class Checkpoint;
class FocusedMaskView;
class InventoryManager;

// The first board's hand lessons: drag an item, press refresh, merge two items, press fight.
class FTUEControllerInventory : public engine::Component {
public:
    static constexpr float kToStartSeconds = 0.5f;
    static constexpr float kToEndSeconds = 1.25f;

    engine::Ref<FocusedMaskView> focusedMaskView;
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> handImage2;
    const engine::Sprite* tapUp = nullptr;
    const engine::Sprite* tapDown = nullptr;
    engine::Ref<engine::Canvas> canvas;
    Checkpoint* dragAndDropCheckpoint = nullptr;
    Checkpoint* firstItemPlacedInGridCheckpoint = nullptr;
    Checkpoint* dropToMergeItemCheckpoint = nullptr;
    Checkpoint* showFightButtonCheckPoint = nullptr;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Button> fightButton;
    engine::Ref<engine::RectTransform> fightButtonRectTransform;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnLevelStarted();
    // The hand's pass along the drag lesson's route, again and again while the lesson runs.
    void StartFtue();
    void StartFtue(engine::Vector3 start, engine::Vector3 end);
    void StopFtue();
    void ShowHand();
    void ShowHand(engine::Vector3 position);
    void HideHand();
    void OnFirstRefresh();
    void OnItemMerged();
    void ActiveFightButton();
    void HideHandForFightButton();
    engine::Vector2 WorldToCanvasPosition(engine::Vector3 world) const;

private:
    void ShowRefreshButton();

    InventoryManager* _inventoryManager = nullptr;
    engine::SignalBus* _signal = nullptr;
    bool _isFtueActive = true;
    // The fight lesson is offered once, whether or not a controller takes it.
    bool _fightOffered = false;
    int _pass = 0;
    engine::ScopedConnections _subscriptions;
};
