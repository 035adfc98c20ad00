#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

class UIView;

// Where a newly unlocked feature lives; indexes FeatureUnlockedView::targetPositions.
enum class TargetPositionName {
    Shop = 0,
    Battle = 1,
    WeaponBag = 2,
    TalentTree = 3,
    PrayerRoom = 4
};

struct NewUnlockedItemData {
    const engine::Sprite* ItemSprite = nullptr;
    std::string ItemName;
    // World position the picture flies to.
    engine::Vector3 ItemEndPosition;
};

// The feature-unlocked announcement: a picture and a name pop up, wobble, and the picture flies
// to where the feature lives. Requests play one at a time in arrival order, on unscaled time so
// that a paused menu still shows them.
class FeatureUnlockedView : public engine::Component {
public:
    static constexpr float kShowDelay = 0.25f;
    static constexpr float kFlyDelay = 0.25f;
    static constexpr float kFlyDuration = 1.5f;
    static constexpr float kVanishDuration = 0.25f;

    engine::Ref<UIView> view;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> bgGlowSpiral;
    engine::Ref<engine::TextLabel> itemNameText;
    engine::Ref<engine::Button> continueButton;
    // One per TargetPositionName, in value order; an empty entry drops its requests.
    std::vector<engine::Ref<engine::RectTransform>> targetPositions;
    engine::Ref<engine::ParticleSystem> glowVfx;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowNewFeature(const engine::Sprite* itemSprite, const std::string& itemName,
                        TargetPositionName targetPositionName);
    void StartNextAnimation();
    void StartAnimation(engine::Vector3 targetPosition);
    void OnContinueButtonClicked();

    bool IsAnimating() const { return _isAnimating; }
    const std::deque<NewUnlockedItemData>& Queue() const { return _newUnlockedItemData; }

private:
    // The picture's own place, kept once before any animation moves it.
    void RecordStartPosition();
    void FlyToTarget(engine::Vector3 targetPosition);
    void OnVanished();

    std::deque<NewUnlockedItemData> _newUnlockedItemData;
    bool _isAnimating = false;
    bool _startRecorded = false;
    engine::Vector3 _itemImageStartPosition;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
