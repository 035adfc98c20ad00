#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/views/ButtonFeedback.hpp"

class BagItemData;
class BagItemTypeData;
class BagItemsManager;
class CpCalculator;
class ElementPanelCardView;
class ItemShapeView;
class PlayerResource;
class ResourceFillerButton;
class StatPanel;
class UIView;

namespace engine {
class SignalBus;
class Transform;
}  // namespace engine

// The item detail screen: picture, name, level, target, the first stats with the next level's
// increases, shape and elements, the next level's price against the holdings, the combat power,
// and Upgrade or Unlock. After an upgrade it swings the picture and announces an evolution stage
// that starts at the new level.
class BagItemFullView : public engine::Component {
public:
    static constexpr const char* kRangeLabel = "Range";
    static constexpr const char* kTargetLabel = "Target";
    static constexpr const char* kHiddenName = "???";
    static constexpr const char* kEnchantedFadeName = "_EnchantedFade";
    // Ranges up to these read Short, then Medium; anything further is Long.
    static constexpr float kShortRange = 10.0f;
    static constexpr float kMediumRange = 15.0f;
    static constexpr float kFadeStart = 0.5f;
    static constexpr float kFadeDuration = 1.0f;
    static constexpr float kSwingAngle = 15.0f;
    static constexpr float kSwingScale = 1.1f;
    static constexpr float kSwingHalf = 0.25f;

    // Editor-set.
    engine::Ref<UIView> view;
    engine::Ref<engine::Image> itemPreview;
    engine::Ref<engine::TextLabel> itemNameText;
    engine::Ref<engine::TextLabel> itemLevelText;
    // Makes a StatPanel; rows go under statsHolder.
    const engine::ObjectTemplate* statPanelPrefab = nullptr;
    engine::Ref<engine::Transform> statsHolder;
    int showStatsCount = 3;
    engine::Ref<ItemShapeView> shapeView;
    // Its click also removes the element chips.
    engine::Ref<engine::Button> hideButton;
    engine::Ref<ButtonFeedback> upgradeButton;
    engine::Ref<ButtonFeedback> unlockButton;
    engine::Ref<engine::ParticleSystem> upgradeVfx;
    engine::Ref<engine::ParticleSystem> evolveVfx;
    engine::Ref<engine::TextLabel> combatPowerText;
    engine::Ref<engine::Transform> resourcesParent;
    // Makes a ResourceFillerButton.
    const engine::ObjectTemplate* resourceButtonPrefab = nullptr;
    engine::Ref<engine::Image> backgroundImage;
    // Makes an ElementPanelCardView.
    const engine::ObjectTemplate* elementPanelCardViewPrefab = nullptr;
    engine::Ref<engine::Transform> elementPanelCardParentTransorm;
    // The picture's material, taken when the component wakes.
    engine::Material* itemViewMat = nullptr;

    // The material property id of "_EnchantedFade".
    static int EnchantedFade();

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    const ::BagItemData* BagItemData() const { return _bagItemData; }
    // The stat rows in stat order, without the target row.
    const std::vector<engine::Ref<StatPanel>>& StatPanels() const { return _statPanels; }
    StatPanel* TargetStatPanel() const { return _targetStatPanel.Get(); }
    const std::vector<engine::Ref<ResourceFillerButton>>& ResourceButtons() const {
        return _resourceButtons;
    }
    const std::vector<engine::Ref<ElementPanelCardView>>& ElementPanelCardViews() const {
        return _elementPanelCardViews;
    }

    void Show(const ::BagItemData* bagItemData);
    void AnimateCard();
    void OnUpgrade();
    void OnUnlocked();
    void OpenItemCard(const MainMenuInstaller::ItemCardOpenCommand& signal);
    void OnItemStatsUpdated();
    void OnUnitEvolved();
    void DestroyElementPanelCardViews();

private:
    template <class T>
    T* SpawnUnder(const engine::ObjectTemplate* prefab, engine::Transform* parent,
                  const char* what);
    void ClearStatRows();
    void DestroyResourceButtons();
    void ShowStatRows(const BagItemTypeData& type);
    void ShowIncreases(const BagItemTypeData& type);
    void HideIncreases();
    // Locked pictures are dark and nameless.
    void ShowLocked(bool locked);
    static void ShowButton(ButtonFeedback* button, bool shown, bool clickable);

    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<PlayerResource> _playerResource;
    engine::Ref<BagItemsManager> _bagItemsManager;
    const CpCalculator* _cpCalculator = nullptr;
    engine::Ref<StatPanel> _targetStatPanel;
    const ::BagItemData* _bagItemData = nullptr;
    std::vector<engine::Ref<StatPanel>> _statPanels;
    std::vector<engine::Ref<ElementPanelCardView>> _elementPanelCardViews;
    std::vector<engine::Ref<ResourceFillerButton>> _resourceButtons;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;
};
