/*
 * Checks the installers that scenes and spawned units use: the exact list of bindings each one
 * declares, how their signals behave, and which object a request is answered with. The list tests
 * only read an installer's description and need no boot, while the others boot the project, load a
 * scene with the installers under test and then fire signals on its bus or compare injected
 * pointers. Signals marked optional stay silent without a subscriber, and the others leave a Debug
 * line. Requests are answered from the whole scene or from the requester's own object, depending
 * on the binding, so several tests place two similar objects to tell these apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ILevelRunState.hpp"
#include "battle/lanes/Wave.hpp"
#include "battle/units/CombatUnit.hpp"
#include "battle/units/UnitSensor2D.hpp"
#include "combat/IHitStrength.hpp"
#include "combat/ITargetLock.hpp"
#include "combat/ItemAttackerDataHolder.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/ObjectContext.hpp"
#include "engine/di/SignalBus.hpp"
#include "flow/LevelManager.hpp"
#include "framework/IBagItemsState.hpp"
#include "framework/composition/CombatInstaller.hpp"
#include "framework/composition/CommonUtilitiesInstaller.hpp"
#include "framework/composition/DynamicPoolInstaller.hpp"
#include "framework/composition/FloatingImageTextInstaller.hpp"
#include "framework/composition/GridAndDragDropInstaller.hpp"
#include "framework/composition/MainMenuInstaller.hpp"
#include "framework/composition/SkillSelectionInstaller.hpp"
#include "framework/composition/SoundPlayerInstaller.hpp"
#include "framework/composition/SparkwardInstaller.hpp"
#include "framework/composition/UIInstaller.hpp"
#include "framework/records/InventoryData.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "framework/signals/SkillSignals.hpp"
#include "meta/BagItemsManager.hpp"
#include "meta/progress/CpCalculator.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::ContextProbe;
using composition_test::FrameworkFixture;
using composition_test::Wants;
using engine::LogLevel;

// Hears the unit-spawned signal while enabled, as the battle camera does.
class SpawnListener : public engine::Component {
public:
    // Injection has to come before OnEnable, which uses this pointer without checking it.
    void Inject(engine::Resolver& resolver) override { _bus = &resolver.signalBus(); }
    void OnEnable() override {
        _bus->Subscribe<SparkwardInstaller::PlayerUnitSpawned>(this, &SpawnListener::OnSpawned);
    }
    // Takes the same object and method as the subscription, which is how the bus can tell which
    // entry to drop.
    void OnDisable() override {
        _bus->Unsubscribe<SparkwardInstaller::PlayerUnitSpawned>(this, &SpawnListener::OnSpawned);
    }
    // Takes no argument: only the fact that the signal came matters here, not its payload.
    void OnSpawned() { ++heard; }
    int heard = 0;

private:
    engine::SignalBus* _bus = nullptr;
};

class SceneInstallersTest : public FrameworkFixture {
protected:
    // Expects a scene whose injector is a SceneContext, as the scenes loaded with installers here
    // have; for another injector the cast would give null.
    engine::SignalBus& BusOf(engine::Scene& scene) {
        auto* context = dynamic_cast<engine::SceneContext*>(scene.injector());
        return context->context().signalBus();
    }

    // Members of the fixture, so the installers live as long as the test body, and the scenes and
    // unit templates can refer to them by address.
    CombatInstaller combat;
    MainMenuInstaller menu;
    SkillSelectionInstaller skills;
    SparkwardInstaller sparkward;
};

TEST_F(SceneInstallersTest, TheSceneInstallersDeclareInTheirOrder) {
    // The whole list is compared in order, so each change to the installer has to be repeated
    // here. Damageable appears twice: requests are normally answered from the requester's own
    // object, but those from EnemyFeedback go to its parents. The last two signals lack the
    // optional mark and therefore log when nobody listens.
    EXPECT_EQ(combat.Bindings().Describe(),
              (std::vector<std::string>{
                  "PlayerCombat: hierarchy",
                  "Damageable: sibling",
                  "engine::AnimationStatePlayer: children, inactive excluded, lazy",
                  "engine::Animator: sibling, lazy",
                  "BagItemsManager: hierarchy",
                  "ItemsCombatManager: hierarchy",
                  "PlayerHealth: hierarchy",
                  "WaveSpawner: hierarchy",
                  "Damageable: parents, when requested by EnemyFeedback",
                  "LevelManager: hierarchy",
                  "EnemyBehavior: parents",
                  "PlayerResource: hierarchy",
                  "ConvertibleResources: hierarchy",
                  "ItemAttackerDataHolder: sibling",
                  "AttackerBase: sibling",
                  "EnemyMoverBase: sibling",
                  "SlotRewardView: hierarchy",
                  "EnemyAttacker: sibling",
                  "CombatUnit: sibling",
                  "ResourceShowView: hierarchy",
                  "RewardManager: hierarchy",
                  "signal CombatSignals::OpenInventory, optional",
                  "signal CombatSignals::WaveCompleted, optional",
                  "signal CombatSignals::LevelStarted, optional",
                  "signal CombatSignals::SkillPointReached, optional",
                  "signal CombatSignals::InventoryModificationCompleted, optional",
                  "signal CombatSignals::LevelFailed, optional",
                  "signal CombatSignals::LevelCompleted, optional",
                  "signal CombatSignals::BossComing, optional",
                  "signal CombatSignals::EndCombat, optional",
                  "signal CombatSignals::PlayerDamaged, optional",
                  "signal CombatSignals::PlayerDied, optional",
                  "signal CombatSignals::BossDied, optional",
                  "signal MainMenuInstaller::ActiveItemsUpdated, optional",
                  "signal CombatSignals::OfferRevive, optional",
                  "signal CombatSignals::ActivateReviveStarted, optional",
                  "signal CombatSignals::PauseMenuOpened, optional",
                  "signal CombatSignals::WaveSpawned, optional",
                  "signal CombatSignals::InventoryUpdated, optional",
                  "signal SparkwardInstaller::PlayerUnitSpawned, optional",
                  "signal CombatSignals::InGameProgressFound",
                  "signal CombatSignals::StartCoinAnimation",
              }));
    CpCalculator calculator;
    // CpCalculator is bound as a ready-made instance, so the installer is given one before its
    // bindings are listed.
    menu.cpCalculator = &calculator;
    // BagItemsManager, PlayerResource and the signal ActiveItemsUpdated are in the battle list
    // too. The two installers serve different scenes, so each has to declare them for itself.
    EXPECT_EQ(menu.Bindings().Describe(),
              (std::vector<std::string>{
                  "BagItemsManager: hierarchy",
                  "PlayerResource: hierarchy",
                  "ConvertibleResources: hierarchy",
                  "CpCalculator: instance",
                  "FeatureUnlockedView: hierarchy",
                  "SlotsManager: hierarchy",
                  "TalentTree: hierarchy",
                  "ResourceGainView: hierarchy",
                  "ResourceShowView: hierarchy",
                  "RewardManager: hierarchy",
                  "TabsManager: hierarchy",
                  "InfoPopUpView: hierarchy",
                  "PlayerXp: hierarchy",
                  "EvolutionPopupUI: hierarchy",
                  "signal MainMenuInstaller::ItemCardOpenCommand, optional",
                  "signal MainMenuInstaller::EditActiveItemsCommand, optional",
                  "signal MainMenuInstaller::ActiveItemsRefreshed, optional",
                  "signal MainMenuInstaller::ItemStatsUpgraded, optional",
                  "signal MainMenuInstaller::ActiveItemsUpdated, optional",
                  "signal MainMenuInstaller::ItemUnlocked, optional",
                  "signal MainMenuInstaller::SlotsIncreased, optional",
                  "signal MainMenuInstaller::ChestRewarded, optional",
                  "signal MainMenuInstaller::UnitEvolved, optional",
              }));
    // These signals are optional like most battle signals, so a scene loaded with both installers
    // can fire them unheard without a log line.
    EXPECT_EQ(skills.Bindings().Describe(),
              (std::vector<std::string>{
                  "SkillSelection: hierarchy",
                  "SkillSelectionVisual: hierarchy",
                  "signal SkillSignals::SkillSelectionStarted, optional",
                  "signal SkillSignals::SkillSelectionCompleted, optional",
              }));
    // Most entries are siblings, because this installer works in the context of a single unit
    // whose parts share one object. The animation lookup includes inactive children, whereas the
    // battle installer's lookup of the state player leaves them out.
    EXPECT_EQ(sparkward.Bindings().Describe(),
              (std::vector<std::string>{
                  "UnitSensor2D: sibling",
                  "UnitMover2D: sibling",
                  "UnitController: sibling",
                  "UnitAttackerBase: sibling",
                  "EffectsFx: sibling",
                  "CharacterAnimationBase: children, inactive included",
                  "signal SparkwardInstaller::PlayerUnitSpawned, optional",
              }));
}

TEST_F(SceneInstallersTest, TheSmallSceneInstallersBindWhatTheyServe) {
    // The installer is a temporary that lives until the full comparison is done, so its
    // description can be read in the same expression.
    EXPECT_EQ(
        UIInstaller().Bindings().Describe(),
        (std::vector<std::string>{"UIUtils: hierarchy", "DynamicResourceView: hierarchy",
                                  "ResourceCollectionManager: hierarchy", "UIView: sibling"}));
    EXPECT_EQ(DynamicPoolInstaller().Bindings().Describe(),
              std::vector<std::string>{"PoolManager: own object"});
    // The spawner is looked up in the scene, while the two items it is listed with come from
    // pools.
    EXPECT_EQ(FloatingImageTextInstaller().Bindings().Describe(),
              (std::vector<std::string>{"FloatingImageTextSpawner: hierarchy",
                                        "FloatingImageText: pool", "FloatingImage: pool"}));
    EXPECT_EQ(CommonUtilitiesInstaller().Bindings().Describe(),
              std::vector<std::string>{"CommonUtilities: own object"});
    EXPECT_EQ(GridAndDragDropInstaller().Bindings().Describe(),
              std::vector<std::string>{"GridManager: hierarchy"});
    // No player template is set: listing the bindings does not need one, only a scene that really
    // uses the pool does.
    SoundPlayerInstaller sound;
    EXPECT_EQ(sound.Bindings().Describe(),
              (std::vector<std::string>{"SoundManager: hierarchy", "SoundPlayer: pool"}));
}

TEST_F(SceneInstallersTest, OptionalBattleSignalsAreSilentAndTheTwoRequiredOnesLogAtDebugOnly) {
    BootProject();
    // Loaded with both installers, so the battle and the skill signals are declared on the same
    // scene bus.
    engine::Scene& battle = LoadScene("Battle", {&combat, &skills});
    engine::SignalBus& bus = BusOf(battle);
    // Whatever the boot and the scene load wrote must not count in the checks below.
    log.Clear();
    using S = CombatSignals;
    // The 21 fires cover each optional signal of the two installers, 19 from the battle list and 2
    // from the skill list. Nobody is subscribed to them, so a missing declaration or a lost
    // optional flag would show in the log.
    bus.Fire(S::OpenInventory{});
    bus.Fire(S::WaveCompleted{});
    bus.Fire(S::SkillPointReached{});
    bus.Fire(S::InventoryModificationCompleted{});
    bus.Fire(S::InventoryUpdated{});
    bus.Fire(S::PlayerDamaged{});
    bus.Fire(S::LevelStarted{});
    bus.Fire(S::LevelFailed{});
    bus.Fire(S::LevelCompleted{});
    bus.Fire(S::BossComing{});
    bus.Fire(S::EndCombat{});
    bus.Fire(S::BossDied{});
    bus.Fire(S::OfferRevive{});
    bus.Fire(S::PlayerDied{});
    bus.Fire(S::ActivateReviveStarted{});
    bus.Fire(S::PauseMenuOpened{});
    bus.Fire(S::WaveSpawned{});
    bus.Fire(MainMenuInstaller::ActiveItemsUpdated{});
    bus.Fire(SparkwardInstaller::PlayerUnitSpawned{});
    bus.Fire(SkillSignals::SkillSelectionStarted{});
    bus.Fire(SkillSignals::SkillSelectionCompleted{});
    // Entries is checked without a level, so even a Debug line would fail here.
    EXPECT_TRUE(log.Entries().empty());

    // The two battle signals declared without the optional flag, again with no subscriber.
    bus.Fire(S::InGameProgressFound{3});
    bus.Fire(S::StartCoinAnimation{});
    // The default response stays below Info, so an unheard signal is not reported as a problem.
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());
    EXPECT_EQ(log.Lines(LogLevel::Debug),
              (std::vector<std::string>{
                  "Signal 'CombatSignals::InGameProgressFound' fired with no subscriber.",
                  "Signal 'CombatSignals::StartCoinAnimation' fired with no subscriber."}));
}

TEST_F(SceneInstallersTest, MenuSignalsAreOptionalAndActiveItemsUpdatedWorksInBothScenes) {
    BootProject();
    engine::Scene& menuScene = LoadScene("Menu", {&menu});
    // A pointer and not a reference, because the loop below points it at the bus of each newly
    // loaded scene.
    engine::SignalBus* bus = &BusOf(menuScene);
    log.Clear();
    // Eight of the nine menu signals are fired here; the ninth, ActiveItemsUpdated, gets its own
    // check in both kinds of scene below.
    bus->Fire(MainMenuInstaller::ItemCardOpenCommand{});
    bus->Fire(MainMenuInstaller::EditActiveItemsCommand{});
    bus->Fire(MainMenuInstaller::ActiveItemsRefreshed{});
    bus->Fire(MainMenuInstaller::ItemStatsUpgraded{});
    bus->Fire(MainMenuInstaller::ItemUnlocked{});
    bus->Fire(MainMenuInstaller::SlotsIncreased{});
    bus->Fire(MainMenuInstaller::ChestRewarded{});
    bus->Fire(MainMenuInstaller::UnitEvolved{});
    EXPECT_TRUE(log.Entries().empty());

    // The same signal is tried in a menu scene and in a battle scene, each loaded with a single
    // installer, so neither can lean on the other's declaration.
    for (const char* scene : {"Menu2", "Battle"}) {
        // Adds the scene's name to a failure message, since both rounds run the same checks.
        SCOPED_TRACE(scene);
        // The name is turned into a string so that the text is compared and not the pointer. The
        // casts give both branches the common type that the conditional operator needs.
        engine::Installer* installer = std::string(scene) == "Battle"
                                           ? static_cast<engine::Installer*>(&combat)
                                           : static_cast<engine::Installer*>(&menu);
        // Each scene has its own bus, so it is fetched again after each load.
        bus = &BusOf(LoadScene(scene, {installer}));
        int heard = 0;
        const engine::Connection connection =
            bus->Subscribe<MainMenuInstaller::ActiveItemsUpdated>([&] { ++heard; });
        bus->Fire(MainMenuInstaller::ActiveItemsUpdated{});
        // The handler holds a reference to heard, which ends with this round, so it has to be
        // disconnected before then.
        bus->Unsubscribe(connection);
        EXPECT_EQ(heard, 1);
    }
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(SceneInstallersTest, BattleSignalsCarryTheirPayloads) {
    BootProject();
    engine::SignalBus& bus = BusOf(LoadScene("Battle", {&combat}));
    // Empty objects are enough, because the signals carry pointers and only the addresses are
    // compared.
    Wave wave;
    LevelSetting level;
    InventoryData inventory;
    CombatSignals::WaveCompleted got;
    // The signal is passed by reference, so the handler copies it to have something to check after
    // Fire has returned.
    const auto a = bus.Subscribe<CombatSignals::WaveCompleted>(
        [&](const CombatSignals::WaveCompleted& s) { got = s; });
    CombatSignals::InventoryModificationCompleted confirmed;
    const auto b = bus.Subscribe<CombatSignals::InventoryModificationCompleted>(
        [&](const CombatSignals::InventoryModificationCompleted& s) { confirmed = s; });
    // The values follow the order of the signal's fields: wave number, wave, last-wave flag, level
    // setting and the player's health.
    bus.Fire(CombatSignals::WaveCompleted{2, &wave, true, &level, 41.5f});
    bus.Fire(CombatSignals::InventoryModificationCompleted{&inventory});
    // Both handlers write to locals of this test, so they are disconnected before those go out of
    // scope.
    bus.Unsubscribe(a);
    bus.Unsubscribe(b);
    EXPECT_EQ(got.WaveNumber, 2);
    EXPECT_EQ(got.Wave, &wave);
    EXPECT_TRUE(got.IsLastWave);
    EXPECT_EQ(got.LevelSetting, &level);
    // 41.5 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(got.PlayerCurrentHealth, 41.5f);
    EXPECT_EQ(confirmed.InventoryData, &inventory);
}

TEST_F(SceneInstallersTest, TheUnitSpawnedSignalFiredInTheBattleSceneReachesItsListener) {
    // A spawner board unit fires it in the battle scene, outside any unit's context; only the
    // unit template's installer declaring it would leave it undeclared there.
    const engine::ObjectTemplate unit{"Unit", [&](engine::SceneObject& root) {
                                          // The unit gets a context of its own with its own
                                          // installer, so its declarations live on the unit's bus
                                          // and not on the scene's.
                                          auto& context =
                                              root.AddComponent<engine::ObjectContext>();
                                          context.installers = {&sparkward};
                                          // Gives the test a way to reach the unit's context after
                                          // the spawn.
                                          root.AddComponent<ContextProbe>();
                                      }};
    BootProject();
    SpawnListener* camera = nullptr;
    engine::Scene& battle = LoadScene("Battle", {&combat}, [&](engine::Scene& scene) {
        // The listener belongs to the scene and not to the unit, so it subscribes on the scene's
        // bus.
        camera = &scene.CreateObject("Camera").AddComponent<SpawnListener>();
    });
    engine::SignalBus& bus = BusOf(battle);
    // Spawned before the signal is fired, so the unit's context exists beside the scene's and its
    // own declaration of the signal can be checked afterwards.
    engine::SceneObject* spawned = engine::Spawn(unit);
    ASSERT_NE(spawned, nullptr);
    // Fired on the scene's bus, where the declaration comes from the battle installer and not from
    // the unit's.
    bus.Fire(SparkwardInstaller::PlayerUnitSpawned{});
    // Exactly one call: having the signal declared in two contexts must not deliver it twice.
    EXPECT_EQ(camera->heard, 1);
    // The unit's own context declares it as well, optional.
    engine::Context* unitContext = spawned->GetComponent<ContextProbe>()->context;
    ASSERT_NE(unitContext, nullptr);
    // Asks about this very bus, so the scene's declaration alone would not be enough to pass.
    EXPECT_TRUE(unitContext->signalBus().IsDeclaredHere<SparkwardInstaller::PlayerUnitSpawned>());
    // Only lines written by the fire below should count.
    log.Clear();
    unitContext->signalBus().Fire(SparkwardInstaller::PlayerUnitSpawned{});
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(SceneInstallersTest, BattlePartsComeFromTheRequestersOwnObject) {
    BootProject();
    // One object's two battle parts, followed by the two components that ask for them. The scene
    // owns them all, so the struct holds plain pointers.
    struct Parts {
        CombatUnit* unit;
        ItemAttackerDataHolder* holder;
        Wants<CombatUnit>* unitUser;
        Wants<ItemAttackerDataHolder>* holderUser;
    };
    std::vector<Parts> parts;
    LoadScene("Battle", {&combat}, [&](engine::Scene& scene) {
        // Two objects with the same parts are needed: with only one, a search through the whole
        // scene would give the right answer too.
        for (const char* name : {"Knight", "Archer"}) {
            engine::SceneObject& object = scene.CreateObject(name);
            // A braced list is evaluated from left to right, so the parts are added in the order
            // of the struct's fields, before the components that ask for them.
            parts.push_back({&object.AddComponent<CombatUnit>(),
                             &object.AddComponent<ItemAttackerDataHolder>(),
                             &object.AddComponent<Wants<CombatUnit>>(),
                             &object.AddComponent<Wants<ItemAttackerDataHolder>>()});
        }
    });
    // Stops the test here if the builder did not run for both names, since the last check indexes
    // both entries.
    ASSERT_EQ(parts.size(), 2u);
    for (const Parts& p : parts) {
        // The battle list has both types as siblings, so each requester must get the part on its
        // own object.
        EXPECT_EQ(p.unitUser->got, p.unit);
        EXPECT_EQ(p.holderUser->got, p.holder);
    }
    // Rules out that both objects share one unit, in which case the loop above would prove
    // nothing.
    EXPECT_NE(parts[0].unit, parts[1].unit);
}

TEST_F(SceneInstallersTest, TheInterfacesOfLaterSubsystemsReachTheObjectsThatImplementThem) {
    BootProject();
    // Kept inactive: only their bindings matter here, not their level start.
    LevelManager* level = nullptr;
    // Assigned in both scenes: it first points at the battle's manager and later at the menu's.
    BagItemsManager* items = nullptr;
    Wants<ILevelRunState>* runUser = nullptr;
    Wants<IHitStrength>* strengthUser = nullptr;
    Wants<IBagItemsState>* itemsUser = nullptr;
    LoadScene("Battle", {&combat}, [&](engine::Scene& scene) {
        engine::SceneObject& services = scene.CreateObject("Services");
        // Switched off before the components are added, so neither of them is active at any time
        // in the scene.
        services.SetActive(false);
        level = &services.AddComponent<LevelManager>();
        items = &services.AddComponent<BagItemsManager>();
        // The requesters sit on a separate active object, so the answers have to come from a
        // search of the scene, inactive objects included.
        engine::SceneObject& user = scene.CreateObject("User");
        runUser = &user.AddComponent<Wants<ILevelRunState>>();
        strengthUser = &user.AddComponent<Wants<IHitStrength>>();
        itemsUser = &user.AddComponent<Wants<IBagItemsState>>();
    });
    // The requester holds an interface pointer, and in a class with several bases that address can
    // differ from the object's own. The cast turns the expected pointer into the same interface
    // before comparing.
    EXPECT_EQ(runUser->got, static_cast<ILevelRunState*>(level));
    // The hit strength comes from the same LevelManager as the run state: one component answers
    // for both interfaces.
    EXPECT_EQ(strengthUser->got, static_cast<IHitStrength*>(level));
    EXPECT_EQ(itemsUser->got, static_cast<IBagItemsState*>(items));

    Wants<IBagItemsState>* menuUser = nullptr;
    LoadScene("Menu", {&menu}, [&](engine::Scene& scene) {
        // The menu scene has its own manager on an active object, and the request below must be
        // answered with this one and not with the battle's.
        items = &scene.CreateObject("Items").AddComponent<BagItemsManager>();
        menuUser = &scene.CreateObject("User").AddComponent<Wants<IBagItemsState>>();
    });
    // The menu installer binds the manager separately, so the interface has to be checked in this
    // scene as well.
    EXPECT_EQ(menuUser->got, static_cast<IBagItemsState*>(items));

    // A unit's sensor lock comes from the asking unit's own object.
    const engine::ObjectTemplate unit{
        "Unit", [&](engine::SceneObject& root) {
            // The unit carries its own context and installer, since the battle installer does not
            // list the sensor.
            root.AddComponent<engine::ObjectContext>().installers = {&sparkward};
            root.AddComponent<UnitSensor2D>();
            // Asks for the interface and not for the sensor class, so the binding has to offer the
            // sensor under that type too.
            root.AddComponent<Wants<ITargetLock>>();
        }};
    // Loaded without any objects, so the units spawned below bring the only sensors the test adds.
    LoadScene("Battle2", {&combat});
    // Two units from one template stand in the scene together. A search of the whole scene could
    // give the second unit the first one's sensor, and the comparison would catch that.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* spawned = engine::Spawn(unit);
        ASSERT_NE(spawned, nullptr);
        // Both sides are read from the same spawned object, with the sensor cast to the interface
        // so that the addresses can be compared.
        EXPECT_EQ(spawned->GetComponent<Wants<ITargetLock>>()->got,
                  static_cast<ITargetLock*>(spawned->GetComponent<UnitSensor2D>()));
    }
}

}  // namespace
