/*
 * Describes the small objects that scenes spawn repeatedly, such as reward entries, enemy cards,
 * sound players and popups, and creates the service objects a scene needs. A template is a name
 * and a function that furnishes an empty root, so each spawned object gets its own components and
 * references. SceneInstallers::Link hands the sound and popup templates to their installers by
 * address.
 */
#include "content/SceneTemplates.hpp"

#include "content/SceneInstallers.hpp"
#include "content/UiParts.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/CommonUtilitiesInstaller.hpp"
#include "framework/composition/DynamicPoolInstaller.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/pooling/PoolManager.hpp"
#include "framework/resources/ResourceButton.hpp"
#include "framework/utilities/CommonUtilities.hpp"
#include "framework/views/EnemyInfoButton.hpp"
#include "framework/views/TooltipViewer.hpp"

namespace scene_templates {

const engine::ObjectTemplate kRewardEntry{
    "RewardEntry", [](engine::SceneObject& root) {
        // The root gets its size first; the frame then fills all 160 pixels. The amount sits 60
        // below the centre, 20 above the lower edge.
        root.AddComponent<engine::RectTransform>().SetSizeDelta({160.0f, 160.0f});
        auto& entry = root.AddComponent<ResourceButton>();
        entry.resourceFrame = ui_parts::Picture(root, "Frame", {}, {160.0f, 160.0f});
        entry.resourceImage = ui_parts::Picture(root, "Icon");
        entry.amountText = ui_parts::Label(root, "Amount", {0.0f, -60.0f});
        entry.tooltipViewer = root.AddComponent<TooltipViewer>();
    }};

const engine::ObjectTemplate kEnemyCard{
    "EnemyCard", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({160.0f, 160.0f});
        auto& card = root.AddComponent<EnemyInfoButton>();
        card.icon = ui_parts::Picture(root, "Icon");
        card.nameText = ui_parts::Label(root, "Name", {0.0f, -60.0f});
        // The viewer shares the root with the card, which keeps a reference to it.
        card.tooltipViewer = root.AddComponent<TooltipViewer>();
    }};

const engine::ObjectTemplate kSoundPlayer{
    "SoundPlayer", [](engine::SceneObject& root) {
        // The audio source lives on a child object, so code holding a sound player should go
        // through its `source` and not search the root.
        auto& source = root.CreateChild("Source").AddComponent<engine::AudioSource>();
        root.AddComponent<SoundPlayer>().source = source;
    }};

const engine::ObjectTemplate kTextPopup{"TextPopup", [](engine::SceneObject& root) {
                                            auto& popup = root.AddComponent<FloatingImageText>();
                                            popup.targetTextMesh = ui_parts::Label(root, "Text");
                                            popup.targetImage = ui_parts::Picture(root, "Icon");
                                        }};

// Same as the text popup but without a label, and with its own component type, so the two
// templates cannot stand in for each other.
const engine::ObjectTemplate kImagePopup{"ImagePopup", [](engine::SceneObject& root) {
                                             auto& popup = root.AddComponent<FloatingImage>();
                                             popup.targetImage = ui_parts::Picture(root, "Icon");
                                         }};

// Creates three objects and returns only the last, so that the caller can add further services to
// it. The utilities and the pool each keep their installer beside the component on an object of
// their own. Call it once per scene; another call would create a second set.
engine::SceneObject& AddCommonServices(engine::Scene& scene) {
    engine::SceneObject& utilities = scene.CreateObject("Utilities");
    utilities.AddComponent<CommonUtilitiesInstaller>();
    utilities.AddComponent<CommonUtilities>();
    engine::SceneObject& pool = scene.CreateObject("DynamicPool");
    pool.AddComponent<DynamicPoolInstaller>();
    pool.AddComponent<PoolManager>();
    engine::SceneObject& services = scene.CreateObject("Services");
    services.AddComponent<SoundManager>();
    services.AddComponent<FloatingImageTextSpawner>();
    return services;
}

}  // namespace scene_templates

// Connects what the installers cannot know by themselves. The settings pointer leads back into
// this same struct, while the templates are constants at namespace scope and stay valid throughout
// the run. Calling it again only assigns the same addresses.
void SceneInstallers::Link() {
    quarnel.gameSettings = &gameSettings;
    sound.soundPlayerTemplate = &scene_templates::kSoundPlayer;
    popups.floatingImageTextTemplate = &scene_templates::kTextPopup;
    popups.floatingImageTemplate = &scene_templates::kImagePopup;
}
