#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/PointerEventData.hpp"

class DynamicResourceView;
class HapticManager;
class ResourceData;

// The scene's user-interface helpers: count-ups, resource icons flying to their counters,
// number and time texts, and whether a screen point is over the user interface.
class UIUtils : public engine::Component {
public:
    // The layers whose elements count for IsPointOverGui; layer 7 alone by default.
    engine::LayerMask currentGuiLayers{128u};

    void Inject(engine::Resolver& resolver) override;

    // Counts from `from` to `to` over `duration` seconds of game time, one value per frame, then
    // reports `to` and completes. The caller starts it on its own component.
    engine::Routine IncrementScore(int from, int to, float duration,
                                   std::function<void(int)> onUpdate,
                                   std::function<void()> onComplete);

    // One icon of the resource per whole `scale` of `score` bursts out of `from` and flies to the
    // resource's counter. Purely visual: the wallet is the caller's business.
    void MoveResourcesWithAnimation(engine::Transform& from, const ResourceData* resource,
                                    int score, float scale, float spreadFactor,
                                    float moveToResourceDuration);

    // 999 -> "999", 1550 -> "1.5K", 2 500 000 -> "2.5M", 999 999 999 -> "1.0B".
    static std::string MakeKmb(int num);
    // Minutes and seconds of the time, whole hours left out: 65 -> "01m 05s".
    static std::string FormatTime(int timeInSeconds);
    // The remainder of a / n with the sign of n.
    static float Mod(int a, float n);

    bool IsPointOverGui(engine::Vector2 screenPosition) const;
    // The user-interface elements at the point whose object is on a layer of the mask, front
    // first; none (logged) when the scenes have no event system.
    static std::vector<engine::RaycastResult> RaycastGui(engine::Vector2 screenPosition,
                                                         engine::LayerMask layerMask);
    // The current event system, else the first one found in the scenes, else null.
    static engine::EventSystem* GetEventSystem();

private:
    // As RaycastGui, into `results`.
    static void RaycastGui(engine::Vector2 screenPosition, engine::LayerMask layerMask,
                           std::vector<engine::RaycastResult>& results);
    void FlyToCounter(engine::SceneObject& icon, const ResourceData* resource);
    void Arrive(engine::SceneObject& icon, engine::Transform* target);

    HapticManager* _hapticManager = nullptr;
    engine::Lazy<DynamicResourceView> _dynamicResourceView;

    // Shared by every raycast of the run: the event system used last and its pointer record.
    static inline engine::Ref<engine::EventSystem> _tempEventSystem;
    static inline std::unique_ptr<engine::PointerEventData> _tempPointerEventData;
};
