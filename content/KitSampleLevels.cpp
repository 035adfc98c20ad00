/*
 * Turns the course into a level that can be started, completed, failed and reloaded, and builds
 * the screens shown over it. Payments and mill upgrades reach KitLevelFlow as signals and go on to
 * the level manager as progress and score, while OnUpdate polls for a fall or for the buildings
 * all being up. The latches _completed, _failed and _leaving close the flow, so a level ends once
 * and reloads once. BuildKitSampleLevels finds the course by object name, so the course has to be
 * in the scene first.
 */
#include "content/KitSampleLevels.hpp"

#include "content/KitSampleScene.hpp"
#include "content/UiParts.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/saving/StorageManager.hpp"
#include "framework/utilities/UIUtils.hpp"
#include "framework/views/UIView.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/character/PlayerRagdoll.hpp"
#include "kit/globals/LevelSaver.hpp"
#include "kit/screens/CompleteLevelView.hpp"
#include "kit/screens/FailLevelView.hpp"
#include "kit/screens/InLevelView.hpp"
#include "kit/screens/LevelManagerDemo.hpp"
#include "kit/screens/PreLevelView.hpp"
#include "kit/screens/SettingsView.hpp"
#include "kit/ui/GameManager.hpp"
#include "kit/ui/UIManager.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"

std::string kit_sample::LevelKey(const std::string& base) {
    // The level manager keeps the level in the storage's key; absent, the first level.
    const int level = engine::SaveStore::Default().LoadInt(StorageManager::CurrentLevelKey, 1);
    // The key is fixed when the course is built: with 3 stored, "KitTowerPaid" becomes
    // "KitTowerPaid_3" until the scene is built again.
    return base + "_" + std::to_string(level);
}

// Has to run before OnEnable, which uses _bus without a null check; _storage is checked where it
// is used.
void KitLevelFlow::Inject(engine::Resolver& resolver) {
    engine::Component::Inject(resolver);
    _bus = &resolver.signalBus();
    _storage = resolver.Resolve<StorageManager>();
}

void KitLevelFlow::OnCreate() {
    engine::Component::OnCreate();
    // The score is the storage's, kept across scenes: each level counts its own.
    if (_storage) _storage->ResetCurrentScore();
}

// Reads the refs once, so they must be filled before this runs. The guard keeps a second enable
// from connecting twice, which would count each payment double.
void KitLevelFlow::OnEnable() {
    engine::Component::OnEnable();
    if (!_subscriptions.empty()) return;
    for (const engine::Ref<ResourceTriggerSink>& building : buildings)
        if (ResourceTriggerSink* sink = building.Get())
            _subscriptions += sink->OnTriggerSatisfied.Connect(this, &KitLevelFlow::Paid);
    // The new level that OnUpgrade passes is dropped: an upgrade counts as one payment whatever
    // the level.
    if (TriggeredUpgradeable* upgradeable = mill.Get())
        _subscriptions += upgradeable->OnUpgrade.Connect([this](int) { Paid(); });
    // The signal type comes from Started's parameter here; the two handlers below take no
    // parameter, so theirs is named.
    _subscriptions += _bus->Connect(this, &KitLevelFlow::Started);
    _subscriptions +=
        _bus->Connect<GameSignals::LevelLoadSameSignal>(this, &KitLevelFlow::LoadSame);
    _subscriptions +=
        _bus->Connect<GameSignals::LevelLoadNextSignal>(this, &KitLevelFlow::LoadNext);
    // The manager is looked up at the tap, not when connecting, so an absent one makes the tap do
    // nothing.
    if (engine::Button* button = soundButton.Get())
        _subscriptions += button->OnClick.Connect([this] {
            if (UIManager* ui = uiManager.Get()) ui->ToggleSound();
        });
    if (engine::Button* button = vibrationButton.Get())
        _subscriptions += button->OnClick.Connect([this] {
            if (UIManager* ui = uiManager.Get()) ui->ToggleVibration();
        });
}

// Leaves the list empty, which is what lets the guard in OnEnable connect again.
void KitLevelFlow::OnDisable() {
    engine::Component::OnDisable();
    _subscriptions.Clear();
}

// The first start signal counts and later ones are dropped, so OnGameStart runs once for this
// component.
void KitLevelFlow::Started(const GameSignals::LevelStartedSignal& signal) {
    if (_started) return;
    _started = true;
    if (UIManager* ui = uiManager.Get()) ui->OnGameStart(signal.Level);
}

// A payment landing after the level has ended adds nothing. Before that, the bridge, the tower and
// one mill upgrade together give 3 x 10 = 30 points.
void KitLevelFlow::Paid() {
    if (_completed || _failed) return;
    if (LevelManagerDemo* manager = levelManager.Get()) {
        manager->AddProgress();
        manager->AddScore(kScorePerPayment);
    }
}

// Less than one unit still owed counts as paid: 0.4 passes, 1.0 does not. A building whose ref is
// empty holds the level open, while an empty list counts as all up.
bool KitLevelFlow::AllUp() const {
    for (const engine::Ref<ResourceTriggerSink>& building : buildings) {
        const ResourceTriggerSink* sink = building.Get();
        if (!sink || !(sink->CurrentRequiredAmount() < 1.0f)) return false;
    }
    return true;
}

void KitLevelFlow::OnUpdate() {
    engine::Component::OnUpdate();
    // Stands before the _leaving return below, since _leaving is already set while a reload waits.
    // A reload asked for in frame 120 is skipped in that frame and runs in 121; the frame is
    // cleared first, so the load is asked for once.
    if (_reloadFrame >= 0 && engine::Time::frameCount() > _reloadFrame) {
        _reloadFrame = -1;
        engine::Application::Current().scenes().LoadSceneAsync(sceneObject().scene().name());
    }
    if (_completed || _failed || _leaving) return;
    const engine::Transform* body = player.Get();
    // Tested ahead of completion and without looking at _started: a fall fails the level even
    // before it starts, and wins when both happen in one frame.
    if (body && body->position().y < fallHeight) {
        _failed = true;
        if (PlayerRagdoll* parts = ragdoll.Get()) parts->SetDead();
        if (LevelManagerDemo* manager = levelManager.Get()) manager->LevelFail();
        return;
    }
    // Checked a frame after the last payment, so the payment's own handlers all run first; a
    // level whose buildings stand from its save completes as soon as it starts.
    if (_started && AllUp()) {
        // Latched before the manager is called, so a payment signalled from inside that call is
        // already ignored by Paid.
        _completed = true;
        if (LevelManagerDemo* manager = levelManager.Get()) manager->LevelComplete();
    }
}

// Does not touch the level manager: with the stored level unchanged, LevelKey gives the rebuilt
// course the same record keys.
void KitLevelFlow::LoadSame() {
    if (_leaving) return;
    _leaving = true;
    Reload();
}

void KitLevelFlow::LoadNext() {
    // The level manager's own signal, fired from the call below, is not a second next.
    if (_leaving) return;
    // Set before the call below because the manager's signal comes back into this method while
    // that call is still running.
    _leaving = true;
    if (LevelManagerDemo* manager = levelManager.Get()) manager->LevelLoadNext();
    Reload();
}

void KitLevelFlow::Reload() {
    // On the next frame: the tap that asked for it has ended there, and the new scene's touch
    // watch does not take it for a tap that starts the level.
    _reloadFrame = engine::Time::frameCount();
}

namespace {

// The layer the touch watch counts as the interface.
constexpr int kGuiLayer = 7;

// The screens' buttons are made here rather than with ui_parts directly, so that the touch watch
// does not count a tap on them as one on the world.
engine::Button& GuiButton(engine::SceneObject& parent, const std::string& name,
                          engine::Vector2 at) {
    engine::Button& button = ui_parts::Button(parent, name, at);
    button.sceneObject().SetLayer(kGuiLayer);
    return button;
}

// The name serves as both the object's name and the text shown on the switch.
engine::Toggle& Switch(engine::SceneObject& parent, const std::string& name, engine::Vector2 at) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.SetLayer(kGuiLayer);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPositionField(at);
    rect.SetSizeDelta({300.0f, 120.0f});
    auto& image = object.AddComponent<engine::Image>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.targetGraphic = image;
    ui_parts::Label(object, "Text", {}, name);
    return toggle;
}

PreLevelView& BuildPreLevel(engine::SceneObject& canvas) {
    UIView& view = ui_parts::Panel(canvas, "Pre Level", true);
    engine::SceneObject& panel = view.sceneObject();
    auto& pre = panel.AddComponent<PreLevelView>();
    pre.view = view;
    pre.levelText = ui_parts::Label(panel, "Level", {0.0f, 600.0f});
    // Not given kGuiLayer, unlike the settings button below, so a tap on the hint can start the
    // level.
    ui_parts::Label(panel, kit_sample::StartHint, {0.0f, 300.0f}, "TAP TO START");
    pre.settingsButton = GuiButton(panel, "Settings", {380.0f, 840.0f});
    return pre;
}

// Shares its widgets among three owners: the level numbers and the bar go to InLevelView, the
// title and the two button images to the UIManager, and the buttons' clicks to the flow.
void BuildInLevel(engine::SceneObject& canvas, KitLevelFlow& flow, UIManager& ui) {
    UIView& view = ui_parts::Panel(canvas, "In Level", true);
    engine::SceneObject& panel = view.sceneObject();
    auto& in = panel.AddComponent<InLevelView>();
    in.view = view;
    in.currentLevel = ui_parts::Label(panel, "Level Now", {-300.0f, 840.0f});
    in.nextLevel = ui_parts::Label(panel, "Level Next", {300.0f, 840.0f});
    engine::Image& fill = ui_parts::Picture(panel, "Progress", {0.0f, 840.0f}, {400.0f, 40.0f});
    fill.fillAmount = 0.0f;
    in.progressFill = fill;
    ui.GameplayLevelText = ui_parts::Label(panel, "Level Title", {0.0f, 760.0f});
    engine::Button& sound = GuiButton(panel, "Sound", {-380.0f, 640.0f});
    engine::Button& vibration = GuiButton(panel, "Vibration", {380.0f, 640.0f});
    // Dereferenced unchecked: this relies on ui_parts::Button putting an Image on the button's own
    // object.
    ui.SoundImage = *sound.sceneObject().GetComponent<engine::Image>();
    ui.VibrationImage = *vibration.sceneObject().GetComponent<engine::Image>();
    flow.soundButton = sound;
    flow.vibrationButton = vibration;
}

void BuildComplete(engine::SceneObject& canvas) {
    UIView& view = ui_parts::Panel(canvas, "Complete", true, true);
    engine::SceneObject& panel = view.sceneObject();
    auto& complete = panel.AddComponent<CompleteLevelView>();
    complete.view = view;
    complete.levelText = ui_parts::Label(panel, "Level", {0.0f, 400.0f});
    complete.scoreText = ui_parts::Label(panel, "Score", {0.0f, 200.0f});
    // The flow is not bound to this button; it acts on LevelLoadNextSignal from the bus.
    complete.nextButton = GuiButton(panel, kit_sample::NextButton, {0.0f, -400.0f});
}

void BuildFail(engine::SceneObject& canvas) {
    UIView& view = ui_parts::Panel(canvas, "Fail", true, true);
    engine::SceneObject& panel = view.sceneObject();
    auto& fail = panel.AddComponent<FailLevelView>();
    fail.view = view;
    fail.levelCompleteText = ui_parts::Label(panel, "Level", {0.0f, 400.0f});
    // As with the next button, the flow hears of a retry through the bus, as LevelLoadSameSignal.
    fail.reloadButton = GuiButton(panel, kit_sample::RetryButton, {0.0f, -400.0f});
}

void BuildSettings(engine::SceneObject& canvas) {
    UIView& view = ui_parts::Panel(canvas, "Settings Panel", true, true);
    engine::SceneObject& panel = view.sceneObject();
    auto& settings = panel.AddComponent<SettingsView>();
    settings.view = view;
    settings.hapticToggle = Switch(panel, "Haptics", {0.0f, 300.0f});
    settings.sfxToggle = Switch(panel, "Sounds", {0.0f, 150.0f});
    settings.musicToggle = Switch(panel, "Music", {0.0f, 0.0f});
    settings.privacyButton = GuiButton(panel, "Privacy", {0.0f, -200.0f});
    settings.closeButton = GuiButton(panel, "Close", {0.0f, -400.0f});
}

// Null both when no object has the name and when the object lacks the component.
template <class T>
T* Find(engine::Scene& scene, const char* name) {
    engine::SceneObject* object = scene.FindObject(name);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Run this after the buildings, the mill and the character are made: they are looked up once,
// here, and one made later would stay unbound.
void BuildKitSampleLevels(engine::Scene& scene) {
    engine::SceneObject& manager = scene.CreateObject(kit_sample::LevelFlow);
    auto& demo = manager.AddComponent<LevelManagerDemo>();
    manager.AddComponent<Tolver::GameManager>();
    manager.AddComponent<LevelSaver>();
    auto& ui = manager.AddComponent<UIManager>();
    auto& flow = manager.AddComponent<KitLevelFlow>();
    flow.levelManager = demo;
    flow.uiManager = ui;
    // A building without a sink is left out instead of kept as an empty ref, which would stop
    // AllUp from ever being true.
    for (const char* name : kit_sample::kBuildings)
        if (auto* sink = Find<ResourceTriggerSink>(scene, name)) flow.buildings.emplace_back(sink);
    flow.mill = Find<TriggeredUpgradeable>(scene, kit_sample::Mill);
    if (engine::SceneObject* player = scene.FindObject(kit_sample::Player)) {
        flow.player = player->transform();
        flow.ragdoll = player->GetComponent<PlayerRagdoll>();
    }

    // Over the joystick's canvas.
    engine::SceneObject& canvas = ui_parts::Canvas(scene, "KitScreens", 1);
    canvas.AddComponent<UIUtils>();
    BuildPreLevel(canvas);
    BuildInLevel(canvas, flow, ui);
    BuildComplete(canvas);
    BuildFail(canvas);
    BuildSettings(canvas);
}
