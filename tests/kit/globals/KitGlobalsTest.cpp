/*
 * Checks the components that hold game-wide state: a resource store, the registry of culling
 * spheres, the interruption flag, the level saver and the saver of timers. The resource store and
 * the timer saver turn live state into plain lists and back, the store by identifier and the
 * timers by position. The level saver decides when a write happens, at start, after its interval
 * or on loss of focus. Tests create a component in a loaded scene, drive it through its public
 * calls and compare returned lists, counted events or logged lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ApplicationFocus.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/resources/ResourceData.hpp"
#include "kit/globals/CullingGroupManager.hpp"
#include "kit/globals/InterruptionManager.hpp"
#include "kit/globals/LevelSaver.hpp"
#include "kit/globals/TimerEntitySaver.hpp"
#include "kit/storage/ResourceStorageBase.hpp"
#include "tests/kit/DemoSceneSupport.hpp"

namespace {

using demo_test::DemoFixture;
using engine::LogLevel;
using engine::Vector3;
using Record = Quarnel::Save::Demo::ResourceEntity;

class KitGlobalsTest : public DemoFixture {
protected:
    KitGlobalsTest() {
        gold.name = "Gold";
        gold.resourceId = 1;
        wood.name = "Wood";
        wood.resourceId = 2;
    }
    ResourceStorageBase& NewStore() {
        auto& store = scene().CreateObject("Store").AddComponent<ResourceStorageBase>();
        // The store looks up a record's identifier in this list when it loads, and
        // defaultResourceIndex counts into it as well, with gold at 0.
        store.possibleResources = {&gold, &wood};
        return store;
    }
    float Amount(const ResourceStorageBase& store, const ResourceData& resource) {
        for (const auto& [held, amount] : store.Resources())
            if (held == &resource) return amount;
        // A resource that isn't held gives -1. Since the store clamps amounts at 0, that can't be
        // mistaken for a held amount of nothing.
        return -1.0f;
    }

    ResourceData gold;
    ResourceData wood;
};

TEST_F(KitGlobalsTest, ResourceStoreClampsSnapshotsAndRestoresByIdentifier) {
    LoadDemo({});
    ResourceStorageBase& store = NewStore();
    int updates = 0, saves = 0;
    auto updated = store.OnResourceUpdated.Connect([&](const ResourceDictionary&) { ++updates; });
    auto saved = store.OnSave.Connect([&] { ++saves; });

    store.GainResource(&gold, 5.0f);
    // Writes past the store's own methods, so the amount stays negative until ResourceUpdateEvent
    // clamps it and tells the listeners.
    store.MutableResources()[0].second = -2.0f;
    store.ResourceUpdateEvent();
    EXPECT_FLOAT_EQ(Amount(store, gold), 0.0f);

    store.GainResource(&gold, 10.0f);
    store.GainResource(&wood, 2.5f);
    // Three gains and the direct update event make four. Each of them also asks for a save.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(saves, 4);
    const std::vector<Record> snapshot = store.GetEntity();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].resourceId, 1);
    // Shows that the clamp changed the stored amount and not just the reported one: starting from
    // -2, the gain of 10 would have ended at 8.
    EXPECT_FLOAT_EQ(snapshot[0].resourceValue, 10.0f);
    EXPECT_EQ(snapshot[1].resourceId, 2);
    EXPECT_FLOAT_EQ(snapshot[1].resourceValue, 2.5f);
    EXPECT_EQ(store.GetEntityDefault().size(), 2u);

    // Adds to what is held, so a store's own snapshot doubles it: 10 becomes 20 and 2.5 becomes 5.
    store.AddEntity(snapshot);
    EXPECT_FLOAT_EQ(Amount(store, gold), 20.0f);
    EXPECT_FLOAT_EQ(Amount(store, wood), 5.0f);

    // A load replaces what is held; an identifier no resource has is skipped.
    store.SetEntity({{1, 7.0f}, {99, 3.0f}});
    EXPECT_FLOAT_EQ(Amount(store, gold), 7.0f);
    // Wood has no record in the loaded list but keeps its entry, and identifier 99 adds none.
    EXPECT_EQ(store.Resources().size(), 2u);

    ResourceStorageBase& fresh = NewStore();
    fresh.SetEntity({{2, 4.0f}, {99, 3.0f}});
    ASSERT_EQ(fresh.Resources().size(), 1u);
    EXPECT_FLOAT_EQ(Amount(fresh, wood), 4.0f);

    // Gold wasn't in this store yet, so the gain creates its entry behind wood. LogResources later
    // prints them in that order, not in the order of possibleResources.
    fresh.defaultResourceIndex = 0;
    fresh.GainResourceDefault(1.5f);
    EXPECT_FLOAT_EQ(Amount(fresh, gold), 1.5f);
    // An index past the list and a null resource are both refused. Neither adds an entry, and
    // between them they log one error and one warning.
    fresh.defaultResourceIndex = 5;
    fresh.GainResourceDefault(1.0f);
    fresh.GainResource(nullptr, 1.0f);
    EXPECT_EQ(fresh.Resources().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    log.Clear();
    fresh.LogResources();
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{"Wood: 4", "Gold: 1.5"}));
}

TEST_F(KitGlobalsTest, CullingRegistryGrowsBeforeItsLastTwoSlotsAndCountsOneMore) {
    engine::Camera* camera = nullptr;
    LoadDemo([&](engine::Scene& s) {
        engine::SceneObject& eye = s.CreateObject("Camera");
        // The registry isn't given a camera anywhere; with this tag on the object, its group ends
        // up with this one as target.
        eye.SetTag(engine::Camera::kMainCameraTag);
        camera = &eye.AddComponent<engine::Camera>();
    });
    struct Case {
        int allocation;
        int reservations;
        int length;
    };
    // The handed-out index plus 2 reaching the length grows the array by one allocation.
    const Case cases[] = {{1000, 998, 1000},  {1000, 999, 2000}, {1000, 1998, 2000},
                          {1000, 1999, 3000}, {3, 1, 3},         {3, 2, 6}};
    for (const Case& c : cases) {
        engine::SceneObject& object = scene().CreateObject("Registry");
        object.SetActive(false);
        auto& registry = object.AddComponent<CullingGroupManager>();
        // Set while the object is inactive, so that the first array is already made with this
        // size.
        registry.sphereCountAllocation = c.allocation;
        object.SetActive(true);
        int last = -1;
        // Indices are handed out from 0 upwards. With an allocation of 3, the first reservation
        // gives 0, and 0 + 2 stays below 3; the second gives 1, and 1 + 2 reaches 3, so the array
        // grows to 6. With 1000 the same happens at the 999th reservation, index 998.
        for (int i = 0; i < c.reservations; ++i) last = registry.ReserveSphere();
        EXPECT_EQ(last, c.reservations - 1);
        EXPECT_EQ(registry.sphereArrayLength(), c.length)
            << c.allocation << " after " << c.reservations;
        // The group follows the array it reads wherever the growth moved it.
        EXPECT_EQ(registry.Group().boundingSphereArrayLength(), c.length);
        EXPECT_EQ(registry.Group().targetCamera.Get(), camera);
    }

    auto& registry = scene().CreateObject("Props").AddComponent<CullingGroupManager>();
    const int first = registry.ReserveSphere();
    const int second = registry.ReserveSphere();
    registry.SetPositionAndRadius(second, {0.0f, 0.0f, 10.0f}, 2.0f);
    // Two spheres are reserved but the group counts three. Code that walks the group must not take
    // the count for the number of reservations.
    EXPECT_EQ(registry.Group().boundingSphereCount(), 3);
    registry.SetPosition(first, {0.0f, 0.0f, -50.0f});
    EXPECT_EQ(registry.Group().boundingSphereCount(), 3);
    // The camera stands at the origin and looks along positive z, so a sphere at 10 is in view and
    // one at -50 is behind it.
    EXPECT_TRUE(registry.Group().IsVisible(second));
    EXPECT_FALSE(registry.Group().IsVisible(first));
    registry.SetDistanceReferencePoint({0.0f, 0.0f, 0.0f});
    // The distance is measured to the sphere's surface: 10 to its centre minus the radius of 2.
    // Further down, where the radius is lost, it is the full 10.
    EXPECT_FLOAT_EQ(registry.Group().GetDistance(second), 8.0f);
    // SetPosition keeps no radius.
    registry.SetPositionAndRadius(second, {0.0f, 0.0f, 10.0f}, 2.0f);
    registry.SetPosition(second, {0.0f, 0.0f, 10.0f});
    EXPECT_FLOAT_EQ(registry.Group().GetDistance(second), 10.0f);

    // Indices outside the array, above or below, are answered with one warning each.
    registry.SetPositionAndRadius(5000, {}, 1.0f);
    registry.SetPositionAndRadius(-1, {}, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    // Destroyed, it disposes of its group with the array it lent it.
    engine::Destroy(&registry.sceneObject());
    Steps(1);
}

TEST_F(KitGlobalsTest, InterruptionFlagStartsAllowedAndTellsChangesOnly) {
    LoadDemo({});
    auto& flag = scene().CreateObject("Interruption").AddComponent<InterruptionManager>();
    EXPECT_TRUE(flag.CanInterrupt());
    std::vector<bool> heard;
    engine::Subscription subscription =
        flag.OnInterruptionChange().Subscribe([&](const bool& value) { heard.push_back(value); });
    flag.SetInterruption(false);
    flag.SetInterruption(false);
    flag.SetInterruption(true);
    // The leading true is the current value, delivered at the moment of subscribing. The repeated
    // false is left out, and the change after Dispose isn't heard although the flag itself still
    // takes it.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    subscription.Dispose();
    flag.SetInterruption(false);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_FALSE(flag.CanInterrupt());
}

TEST_F(KitGlobalsTest, LevelSaverWritesAtStartPastItsTimerAndOnFocusLoss) {
    LevelSaver* saver = nullptr;
    LoadDemo(
        [&](engine::Scene& s) { saver = &s.CreateObject("Saver").AddComponent<LevelSaver>(); });
    EXPECT_EQ(saver->key, "Demo_");
    EXPECT_TRUE(store().HasKey("Demo_"));

    // Gone from the store, the record comes back at the first frame past 15 s since the write.
    saver->DeleteData();
    EXPECT_FALSE(store().HasKey("Demo_"));
    // The load frame counted one step already.
    Seconds(15.0f - 2.0f * demo_test::kStep);
    EXPECT_FALSE(store().HasKey("Demo_"));
    Steps(1);  // exactly 15 s: not past it
    EXPECT_FALSE(store().HasKey("Demo_"));
    Steps(1);
    EXPECT_TRUE(store().HasKey("Demo_"));

    saver->DeleteData();
    // Losing focus writes inside the call, without waiting for a frame or the timer.
    engine::ApplicationFocus::Report(false);
    EXPECT_TRUE(store().HasKey("Demo_"));
    // The write restarted the timer.
    saver->DeleteData();
    // Regaining focus must not write: the record is still missing 14 s later, which is also short
    // of the timer's limit.
    engine::ApplicationFocus::Report(true);
    Seconds(14.0f);
    EXPECT_FALSE(store().HasKey("Demo_"));
}

// A timer a test sets and reads.
struct Timer : ITimerEntityHolder {
    TimerEntity timer{true, 3.0f};
    void SetTimer(const TimerEntity& t) override { timer = t; }
    TimerEntity GetTimer() const override { return timer; }
    // Differs from the initial timer in both fields, so a list of defaults can't pass for a list
    // of live values.
    TimerEntity GetDefaultTimer() const override { return {false, 0.0f}; }
};

TEST_F(KitGlobalsTest, TimerSaverGoesByHolderOrderInOneReusedList) {
    LoadDemo({});
    auto& saver = scene().CreateObject("Timers").AddComponent<TimerEntitySaver>();
    EXPECT_TRUE(saver.GetEntity().empty());
    Timer a, b;
    b.timer = {false, 8.0f};
    saver.AddHolder(a);
    saver.AddHolder(b);
    // A reference into the saver, which fills the same list again on the next request. After
    // GetDefaultEntity it holds the defaults, so copy it if the live values are still needed.
    const std::vector<TimerEntity>& live = saver.GetEntity();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_FLOAT_EQ(live[1].time, 8.0f);
    const std::vector<TimerEntity>& defaults = saver.GetDefaultEntity();
    EXPECT_EQ(&defaults, &live);
    EXPECT_FALSE(defaults[0].isActive);

    // Shorter and longer lists than the holders restore what they can.
    saver.SetEntity({{true, 1.0f}});
    EXPECT_FLOAT_EQ(a.timer.time, 1.0f);
    EXPECT_FLOAT_EQ(b.timer.time, 8.0f);
    saver.SetEntity({{true, 2.0f}, {true, 4.0f}, {true, 6.0f}});
    EXPECT_FLOAT_EQ(a.timer.time, 2.0f);
    EXPECT_FLOAT_EQ(b.timer.time, 4.0f);
}

}  // namespace
