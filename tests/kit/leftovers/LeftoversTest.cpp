/*
 * Runs small kit components in scripted scenes and reads back what they leave behind: offers,
 * transforms, velocities, signals and log lines. LoadDemo builds the scene from a lambda, after
 * which Steps and Seconds move its time on, so an expectation holds for one given moment. Some
 * components are added to an inactive object, wired and then switched on, so that their references
 * are set before they wake. The building tests share one catalogue and change its lock flags as
 * they go, which makes the order of statements inside a test matter. Random results are checked by
 * range, uniqueness and lock state instead of exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "framework/pooling/PoolManager.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/records/ItemDatabase.hpp"
#include "framework/resources/ResourceData.hpp"
#include "framework/scenes/GameLoader.hpp"
#include "kit/leftovers/BounceAnimation.hpp"
#include "kit/leftovers/BuildingManager.hpp"
#include "kit/leftovers/FollowBone.hpp"
#include "kit/leftovers/Follower.hpp"
#include "kit/leftovers/ForceEffector.hpp"
#include "kit/leftovers/GlobalSignals.hpp"
#include "kit/leftovers/ItemController.hpp"
#include "kit/leftovers/ItemSpawner.hpp"
#include "kit/leftovers/TriggerSatisfyPathUpdate.hpp"
#include "kit/zones/TriggerBase.hpp"
#include "tests/kit/DemoSceneSupport.hpp"

namespace {

using demo_test::DemoFixture;
using demo_test::kStep;
using engine::LogLevel;
using engine::Vector3;
using Offer = std::vector<const BagItemData*>;

// A catalogue of four building types (the gate locked) with a level-2 mill, a manager with a
// scripted first-level order (gate, then mill 2) and a game loader on the saved progression.
class BuildingManagerTest : public DemoFixture {
protected:
    // Item i gets type i at level 1, and Mill2 shares types[0] with Mill1, so one lock flag
    // governs both mills. With just the Gate (index 2) locked, four items are left to draw from:
    // Mill1, Well1, Tower1 and Mill2.
    BuildingManagerTest() {
        const char* names[] = {"Mill", "Well", "Gate", "Tower"};
        for (int i = 0; i < 4; ++i) {
            types[i].name = names[i];
            items[i].name = std::string(names[i]) + "1";
            items[i].itemType = &types[i];
            items[i].itemLevel = 1;
        }
        types[2].isLocked = true;
        mill2.name = "Mill2";
        mill2.itemType = &types[0];
        mill2.itemLevel = 2;
        catalogue.allItems = {&items[0], &items[1], &items[2], &items[3], &mill2};
        // Filled beforehand so that a test can see the list emptied once the scene is up.
        catalogue.activeItems = {&items[0]};
        gold.name = "Gold";
    }
    // The progression is stored before the scene is built, so it is in place when the components
    // start. The manager gets its references while its object is inactive and is then switched on,
    // whereas the loader's object stays inactive and is there for the binding to find. Start-up
    // lines are dropped from the log at the end, so a test reads what its own calls wrote.
    void Open(int progression) {
        store().SaveInt("Progression", progression);
        LoadDemo(
            [this](engine::Scene& s) {
                engine::SceneObject& loaderObject = s.CreateObject("Loader");
                loaderObject.SetActive(false);
                loaderObject.AddComponent<GameLoader>();
                engine::SceneObject& object = s.CreateObject("Buildings");
                object.SetActive(false);
                manager = &object.AddComponent<BuildingManager>();
                manager->buildingsDatabase = &catalogue;
                manager->buildingsLevelItemDatas = {&items[0], &mill2, &items[1]};
                manager->upgradeResource = &gold;
                manager->useForcedBuildings = true;
                manager->forcedBuildingSequence = {&items[2], &mill2};
                object.SetActive(true);
            },
            [](engine::Context& c) { c.Bind<GameLoader>().FromHierarchy(); });
        Steps(1);
        log.Clear();
    }
    // Sorts a copy, which leaves the offer under test in its own order. Equal pointers become
    // neighbours after sorting, so {Mill1, Well1, Mill1} is caught, while Mill1 and Mill2 count as
    // different although they share a type.
    static bool Unique(const Offer& offer) {
        Offer sorted = offer;
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    // An empty offer passes too, so this says nothing about size. Neither an entry nor its
    // itemType may be null, as both are dereferenced.
    bool Unlocked(const Offer& offer) const {
        return std::none_of(offer.begin(), offer.end(),
                            [](const BagItemData* item) { return item->itemType->isLocked; });
    }

    BagItemTypeData types[4];
    BagItemData items[4];
    BagItemData mill2;
    ItemDatabase catalogue;
    ResourceData gold;
    BuildingManager* manager = nullptr;
};

TEST_F(BuildingManagerTest, TheFirstLevelOffersTheScriptedBuildingsThenRandomUnlockedOnes) {
    Open(1);
    EXPECT_TRUE(catalogue.activeItems.empty());
    EXPECT_FLOAT_EQ(wallet->GetResourceAmount(&gold), 0.0f);
    // A demand equal to the amount held, here 0 of 0, counts as met.
    EXPECT_TRUE(wallet->HasResource(&gold, 0.0f));

    const Offer first = manager->GetBuildings(3);
    ASSERT_EQ(first.size(), 3u);
    // The Gate is locked and still comes first: the script overrides the lock. The third slot lies
    // past the two scripted entries and is drawn from the unlocked items.
    EXPECT_EQ(first[0], &items[2]);
    EXPECT_EQ(first[1], &mill2);
    EXPECT_FALSE(first[2]->itemType->isLocked);
    // One step per scripted entry used, 0 to 2. That equals the length of the sequence, so the
    // offers that follow are wholly random.
    EXPECT_EQ(manager->currentForcedBuildingIndex, 2);
    // One good random offer proves little. Twenty rounds of three out of four unlocked items give
    // a repeated or locked entry many chances to show up.
    for (int round = 0; round < 20; ++round) {
        const Offer next = manager->GetBuildings(3);
        ASSERT_EQ(next.size(), 3u);
        EXPECT_TRUE(Unique(next));
        EXPECT_TRUE(Unlocked(next));
    }
    // Back at the start of the script, even an offer of one begins with the locked Gate again.
    manager->ResetForcedBuildingSequence();
    EXPECT_EQ(manager->GetBuildings(1), Offer{&items[2]});
}

// The forced order needs both level 1 and the switch. Each is taken away in turn: level 2 with the
// script on, then level 1 with it off. An index still at 0 shows that no scripted entry was used
// up.
TEST_F(BuildingManagerTest, LaterLevelsOrNoScriptIgnoreTheForcedOrder) {
    Open(2);
    EXPECT_TRUE(Unlocked(manager->GetBuildings(3)));
    EXPECT_EQ(manager->currentForcedBuildingIndex, 0);
    store().SaveInt("Progression", 1);
    manager->useForcedBuildings = false;
    EXPECT_TRUE(Unlocked(manager->GetBuildings(3)));
    EXPECT_EQ(manager->currentForcedBuildingIndex, 0);
}

TEST_F(BuildingManagerTest, FewOrNoCandidatesAndTheSmallHelpers) {
    Open(2);
    // With the Gate already locked, this leaves Mill1 and Mill2 as the whole choice.
    types[1].isLocked = types[3].isLocked = true;
    catalogue.allItems = {&items[0], &items[1], &items[2], &items[3]};
    catalogue.allItems.push_back(&mill2);
    const Offer few = manager->GetRandomBuildings(3);
    // Asked for three with two candidates, the draw returns a shorter offer and does not repeat an
    // item to fill it.
    ASSERT_EQ(few.size(), 2u);
    EXPECT_TRUE(Unique(few));

    // The two mills share this type, so one flag empties the draw.
    types[0].isLocked = true;
    EXPECT_TRUE(manager->GetRandomBuildings(3).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No unlocked buildings in the database."));
    log.Clear();
    // The log was just cleared, so the list below is what this one call writes: the line from the
    // empty draw, then its own.
    manager->LogRandomBuildings();
    EXPECT_EQ(log.Lines(LogLevel::Info),
              (std::vector<std::string>{"No unlocked buildings in the database.",
                                        "No active buildings available to log."}));

    // The next item is the one of the same type one level up. Mill1 (level 1) leads to Mill2
    // (level 2) even though the Mill type is locked here, and Mill2 has no level 3, so it yields
    // null and counts as maxed out.
    EXPECT_EQ(manager->GetMergedUpItem(&items[0]), &mill2);
    EXPECT_EQ(manager->GetMergedUpItem(&mill2), nullptr);
    EXPECT_TRUE(manager->IsItemMaxedOut(&mill2));
    EXPECT_FALSE(manager->IsItemMaxedOut(&items[0]));
    EXPECT_EQ(manager->GetRequiredCoinsForUpgrade(ItemDetails{&mill2, {}, {}}), 200);

    // Unlocked again because the selection below needs candidates.
    types[0].isLocked = false;
    log.Clear();
    manager->StartSelection([](const BagItemData*) {});
    ASSERT_EQ(manager->RandomBuildings().size(), 2u);  // the two mills
    // Index 0 is valid for the two offered mills and index 3 is past the end, which is logged and
    // not treated as a choice.
    manager->OnBuildingSelected(0);
    manager->OnBuildingSelected(3);
    manager->TestGetBuildings();
    const std::vector<std::string> lines = log.Lines(LogLevel::Info);
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 tests for a prefix. The level that follows is left open, since either
    // mill may have been drawn into the first place.
    EXPECT_EQ(lines[0].rfind("Selected Building: Mill, Level: ", 0), 0u);
    EXPECT_EQ(lines[1], "Invalid selected card index: 3");
    EXPECT_EQ(lines[2].rfind("Selected Buildings:\n- Mill (Level ", 0), 0u);
}

class LeftoversTest : public DemoFixture {};

TEST_F(LeftoversTest, FollowersKeepTheirStartingOffset) {
    engine::Transform* bone = nullptr;
    FollowBone* hat = nullptr;
    Follower* wisp = nullptr;
    // Start offsets from the bone at (1, 2, 3) are (0, 1, 0) for the hat and (-1, 0, 0) for the
    // wisp.
    LoadDemo([&](engine::Scene& s) {
        bone = &s.CreateObject("Bone").transform();
        bone->SetPosition({1.0f, 2.0f, 3.0f});
        engine::SceneObject& a = s.CreateObject("Hat");
        a.transform().SetPosition({1.0f, 3.0f, 3.0f});
        hat = &a.AddComponent<FollowBone>();
        hat->target = bone;
        engine::SceneObject& b = s.CreateObject("Wisp");
        b.transform().SetPosition({0.0f, 2.0f, 3.0f});
        wisp = &b.AddComponent<Follower>();
        wisp->toFollow = bone;
    });
    // The bone moves after loading and before the next step, so the followers must have taken
    // their offsets by now. An offset measured after the move would leave them where they were.
    bone->SetPositionAndRotation({5.0f, 2.0f, 3.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Steps(1);
    // A world offset: it does not turn with the bone.
    EXPECT_EQ(hat->transform().position(), (Vector3{5.0f, 3.0f, 3.0f}));
    EXPECT_NEAR(hat->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The wisp's sideways offset is the one that would reveal a turn. Rotated by 90 degrees about
    // y it would point along z, whereas (5, 2, 3) + (-1, 0, 0) gives the expected (4, 2, 3).
    EXPECT_EQ(wisp->transform().position(), (Vector3{4.0f, 2.0f, 3.0f}));
    const Vector3 turned = wisp->transform().eulerAngles();
    // The wisp takes the bone's heading with a pitch of 90 degrees added. At that pitch several
    // sets of Euler angles describe one rotation, so quaternions are compared, and the absolute
    // value is used because q and -q are the same rotation.
    const engine::Quaternion expected = engine::Quaternion::Euler(90.0f, 90.0f, 0.0f);
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(engine::Quaternion::Euler(turned), expected)),
                1.0f, 1e-4f);
}

TEST_F(LeftoversTest, BounceStartsFromZeroAndSwingsUpAndBack) {
    BounceAnimation* bounce = nullptr;
    LoadDemo([&](engine::Scene& s) {
        engine::SceneObject& object = s.CreateObject("Bouncer");
        // Any place other than the origin will do: it shows that the animation sets its own
        // starting point.
        object.transform().SetLocalPosition({3.0f, 3.0f, 3.0f});
        bounce = &object.AddComponent<BounceAnimation>();
        bounce->moveEase = engine::Ease::Linear;
    });
    EXPECT_EQ(bounce->transform().localPosition(), Vector3::zero());
    float highest = 0.0f, lowestAfterTop = 100.0f;
    for (int i = 0; i < 64; ++i) {
        Steps(1);
        const float y = bounce->transform().localPosition().y;
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 100.0f);
        if (y > highest) highest = y;
        // Heights count as "after the top" once 99 has been passed. Without that condition the low
        // values of the rise would satisfy the check for the way back.
        if (highest > 99.0f) lowestAfterTop = std::min(lowestAfterTop, y);
    }
    EXPECT_GT(highest, 99.0f);
    EXPECT_LT(lowestAfterTop, 10.0f);
    EXPECT_TRUE(bounce->bounceTween().IsActive());
}

// The rock is on the named layer and the crate on layer 0. They are otherwise built alike, so a
// difference in their motion comes from the layer.
TEST_F(LeftoversTest, ForceEffectorPushesObstaclesBackEveryStepWhileActive) {
    engine::Layers::SetName(12, "Obstacles");
    ForceEffector* effector = nullptr;
    engine::Rigidbody* rock = nullptr;
    engine::Rigidbody* crate = nullptr;
    LoadDemo([&](engine::Scene& s) {
        engine::SceneObject& zone = s.CreateObject("Wind");
        // Turned to face +x: its back is -x.
        zone.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // Centred on the origin, the box reaches 25 units each way and holds both bodies, at z -10
        // and z 10.
        box.size = {50.0f, 50.0f, 50.0f};
        effector = &zone.AddComponent<ForceEffector>();
        const auto body = [&](const char* name, int layer, float z) {
            engine::SceneObject& object = s.CreateObject(name);
            object.transform().SetPosition({0.0f, 0.0f, z});
            object.SetLayer(layer);
            object.AddComponent<engine::BoxCollider>();
            auto& rb = object.AddComponent<engine::Rigidbody>();
            // Dynamic and free of gravity, so that a change in velocity can be put down to the
            // effector.
            rb.isKinematic = false;
            rb.usesGravity = false;
            return &rb;
        };
        rock = body("Rock", 12, -10.0f);
        crate = body("Crate", 0, 10.0f);
    });
    // The effector starts switched off: being inside the zone is not enough to be pushed.
    Steps(3);
    EXPECT_EQ(rock->linearVelocity(), Vector3::zero());
    effector->SetActive(true);
    Steps(3);
    // Two readings one step apart measure the push of a single step, however many came before it.
    const float before = rock->linearVelocity().x;
    Steps(1);
    const float after = rock->linearVelocity().x;
    EXPECT_LT(before, 0.0f);
    // forcePerFrame on a body of mass 1, for one step.
    EXPECT_NEAR(after - before, -2.0f * kStep, 1e-5f);
    // The rock lies off centre along z and gains no speed that way, so the push follows the zone's
    // direction and does not spread out from its middle.
    EXPECT_NEAR(rock->linearVelocity().z, 0.0f, 1e-5f);
    EXPECT_EQ(crate->linearVelocity(), Vector3::zero());
    effector->SetActive(false);
    // The steps let the switch take effect before the reading. After that the rock keeps the speed
    // it has: switching off ends the push, not the motion.
    Steps(2);
    const float held = rock->linearVelocity().x;
    Steps(1);
    EXPECT_FLOAT_EQ(rock->linearVelocity().x, held);
}

TEST_F(LeftoversTest, SatisfactionsWithinTheDelayGiveOnePathUpdateAfterTheLast) {
    TriggerBase* zone = nullptr;
    TriggerSatisfyPathUpdate* update = nullptr;
    LoadDemo(
        [&](engine::Scene& s) {
            zone = &s.CreateObject("Zone").AddComponent<TriggerBase>();
            engine::SceneObject& object = s.CreateObject("PathUpdate");
            // Inactive until the trigger is set, because the component has to know its trigger
            // when it is enabled and starts listening.
            object.SetActive(false);
            update = &object.AddComponent<TriggerSatisfyPathUpdate>();
            update->trigger = zone;
            object.SetActive(true);
        },
        [](engine::Context& c) { c.DeclareSignal<GlobalSignals::PathUpdateSignal>(); });
    bus().Subscribe<GlobalSignals::PathUpdateSignal>([this] { events.push_back("PathUpdate"); });
    // Raised at 0, 0.25 and 0.5 s. Each raise restarts the half second, so the update is due at
    // 1.0 s, and the check before it stops one step short. A delay counted from the first raise
    // would have fired by 0.5 s.
    zone->OnTriggerSatisfied.Raise();
    Seconds(0.25f);
    zone->OnTriggerSatisfied.Raise();
    Seconds(0.25f);
    zone->OnTriggerSatisfied.Raise();
    Seconds(0.5f - kStep);
    EXPECT_TRUE(events.empty());
    Steps(1);
    EXPECT_EQ(events, std::vector<std::string>{"PathUpdate"});
    // Another full second shows that the two earlier raises left no update waiting.
    Seconds(1.0f);
    EXPECT_EQ(events.size(), 1u);
    // Disabled, it no longer listens.
    update->SetEnabled(false);
    zone->OnTriggerSatisfied.Raise();
    Seconds(1.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(LeftoversTest, PoolDemoSpawnsAtWholePositionsFromMinusFiveToFiveAndGivesBackLastFirst) {
    engine::Material material("ItemMaterial");
    // The template keeps a reference to the material and uses it whenever an item is built, so the
    // material has to live as long as the spawning goes on.
    const engine::ObjectTemplate item{
        "Item", [&material](engine::SceneObject& root) {
            root.CreateChild("Mesh").AddComponent<engine::MeshRenderer>().sharedMaterial =
                &material;
            root.AddComponent<ItemController>();
        }};
    ItemSpawner* spawner = nullptr;
    LoadDemo(
        [&](engine::Scene& s) {
            s.CreateObject("Pool").AddComponent<PoolManager>();
            spawner = &s.CreateObject("Spawner").AddComponent<ItemSpawner>();
            spawner->ItemPrefab = &item;
        },
        [](engine::Context& c) { c.Bind<PoolManager>().FromHierarchy(); });
    std::vector<engine::Ref<engine::SceneObject>> list;
    spawner->RemoveItem(nullptr, list);  // nothing to give back
    bool seenLow = false, seenHigh = false;
    // Three coordinates per item make 900 draws from the 11 whole numbers between -5 and 5, enough
    // to expect both ends to turn up and so to show that both are included.
    for (int i = 0; i < 300; ++i) {
        spawner->AddItem(nullptr, list);
        const Vector3 p = list.back()->transform().position();
        for (float c : {p.x, p.y, p.z}) {
            EXPECT_EQ(c, std::round(c));
            EXPECT_GE(c, -5.0f);
            EXPECT_LE(c, 5.0f);
            seenLow = seenLow || c == -5.0f;
            seenHigh = seenHigh || c == 5.0f;
        }
        const engine::Material* own = list.back()->GetComponent<ItemController>()->itemMaterial();
        ASSERT_NE(own, nullptr);
        const engine::Color color = own->GetColor(engine::Material::kColorProperty);
        for (float channel : {color.r, color.g, color.b}) {
            EXPECT_GE(channel, 0.5f);
            EXPECT_LE(channel, 1.0f);
        }
        EXPECT_EQ(color.a, 1.0f);
    }
    EXPECT_TRUE(seenLow);
    EXPECT_TRUE(seenHigh);
    // Fetched before the removal takes the entry off the list. The item goes back to the pool
    // switched off and is not destroyed, so it can still be asked for its state.
    engine::SceneObject* last = list.back().Get();
    spawner->RemoveItem(nullptr, list);
    EXPECT_EQ(list.size(), 299u);
    EXPECT_FALSE(last->active());
}

}  // namespace
