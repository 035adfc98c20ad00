/*
 * Pays trigger sinks in a freshly built scene and checks what the payment sets off, for a one-time
 * unlockable and for a building bought level by level. The builders wire one sink to the component
 * under test, money comes in through ReceiveResource or as a restored entity, and the results are
 * read from the sink, the model and the recorded levels. A saved level has to be in the store
 * before BuildMill runs, because the first step is expected to have it loaded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "kit/buildings/TriggeredUnlockable.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/buildings/UpgradeableTriggerEntitySaver.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

int gEffects = 0;
// The template's function bumps the counter when it runs, so a test reads the number of effects
// made as a plain integer.
const engine::ObjectTemplate kEffect{"Effect", [](engine::SceneObject&) { ++gEffects; }};

class BuildingsTest : public kit_test::KitFixture {
protected:
    BuildingsTest() {
        wood.name = "Wood";
        // The counter is a global that outlives the fixture, so without this reset one test's
        // effects would count in the next.
        gEffects = 0;
        // Each row costs ten times its level, so level 2 costs 20 and level 10 costs 100. Level 1
        // has no row, and level 10 is the last one to buy.
        for (int level = 2; level <= 10; ++level)
            costs.levelCosts.emplace_back(level, level * 10.0f);
    }
    ResourceTriggerSink& Sink(engine::Scene& s, const char* name, float price) {
        engine::SceneObject& object = s.CreateObject(name);
        auto& sink = object.AddComponent<ResourceTriggerSink>();
        sink.senseOnStopOnly = false;
        sink.requiredResource = &wood;
        sink.requiredAmount = price;
        sink._collider = &object.AddComponent<engine::BoxCollider>();
        sink.visual = &object.CreateChild("Marker");
        return sink;
    }
    void BuildUnlockable() {
        LoadKit([this](engine::Scene& s) {
            sink = &Sink(s, "BridgeSink", 5);
            sink->resetTrigger = false;
            engine::SceneObject& bridge = s.CreateObject("Bridge");
            model = &bridge.CreateChild("Walkway");
            unlockable = &bridge.AddComponent<TriggeredUnlockable>();
            unlockable->trigger = sink;
            unlockable->model = model;
            unlockable->spawnEffectPrefab = &kEffect;
            unlockable->tweenAnimation = &reveal;
        });
    }
    void BuildMill() {
        LoadKit([this](engine::Scene& s) {
            // The price of 1 does not last: the cost row of the next level replaces it, which
            // gives 20 before a saved level is loaded and 100 at level 9.
            sink = &Sink(s, "MillSink", 1);
            sink->hideAfterSatisfy = false;
            engine::SceneObject& mill = s.CreateObject("Mill");
            upgradeable = &mill.AddComponent<TriggeredUpgradeable>();
            upgradeable->trigger = sink;
            upgradeable->costData = &costs;
            upgradeable->OnUpgrade.Add([this](int level) { levels.push_back(level); });
            mill.AddComponent<UpgradeableTriggerEntitySaver>().key = "Mill";
        });
    }

    ResourceData wood;
    CostData costs;
    ScaleAnimation reveal;
    ResourceTriggerSink* sink = nullptr;
    engine::SceneObject* model = nullptr;
    TriggeredUnlockable* unlockable = nullptr;
    TriggeredUpgradeable* upgradeable = nullptr;
    std::vector<int> levels;
};

TEST_F(BuildingsTest, UnlockablePaidNowRevealsWithItsEffect) {
    BuildUnlockable();
    EXPECT_FALSE(model->active());
    // 4.5 of a price of 5 is expected to be enough, so the sink accepts a payment a little short
    // of the full amount.
    sink->ReceiveResource(&wood, 4.5f);
    EXPECT_TRUE(model->active());
    // The model is active but still at scale zero, since the reveal has only begun; the steps
    // below let it grow to full size.
    EXPECT_EQ(model->transform().localScale(), engine::Vector3::zero());
    Steps(40);
    EXPECT_EQ(model->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(gEffects, 1);
    // Without reset the paid price stays paid: its record holds it all.
    EXPECT_FLOAT_EQ(sink->GetEntity().submittedAmount, 4.5f);
}

TEST_F(BuildingsTest, UnlockablePaidBeforeShowsAtOnceWithoutEffect) {
    BuildUnlockable();
    // A restored entity holding the full 5 takes the path for things already paid, which shows the
    // model but makes no effect.
    sink->SetEntity(TriggerEntity{5.0f});
    EXPECT_TRUE(model->active());
    Steps(40);
    EXPECT_EQ(model->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(gEffects, 0);
}

TEST_F(BuildingsTest, UpgradeablePricesTheNextLevelAndHidesItsSinkAtTheTop) {
    store().SaveRecord("Mill", UpgradeEntity{9});
    BuildMill();
    Steps(1);
    EXPECT_EQ(upgradeable->CurrentLevel(), 9);
    // At level 9 the sink asks for level 10's row, 10 * 10 = 100, and nothing has been paid toward
    // it yet.
    EXPECT_FLOAT_EQ(sink->RequiredAmount(), 100.0f);
    EXPECT_FLOAT_EQ(sink->CurrentRequiredAmount(), 100.0f);
    sink->ReceiveResource(&wood, 99.5f);
    // Exactly one entry: the loaded level 9 is not reported as an upgrade, only the purchase of
    // level 10 is.
    EXPECT_EQ(levels, std::vector<int>{10});
    EXPECT_FALSE(sink->Shown());
    EXPECT_FALSE(sink->_collider->enabled());
    Steps(80);  // past the saver's one-second throttle
    auto saved = store().LoadRecord<UpgradeEntity>("Mill");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevel, 10);
}

TEST_F(BuildingsTest, UpgradeableRestartedAtTheTopKeepsItsSinkHidden) {
    store().SaveRecord("Mill", UpgradeEntity{10});
    BuildMill();
    Steps(1);
    EXPECT_EQ(upgradeable->CurrentLevel(), 10);
    EXPECT_FALSE(sink->_collider->enabled());
    EXPECT_FALSE(sink->visual->active());
}

TEST_F(BuildingsTest, UpgradeableWithoutTheNextRowKeepsItsPrice) {
    costs.levelCosts.pop_back();  // no row for level 10
    store().SaveRecord("Mill", UpgradeEntity{9});
    // The capture has to exist before the mill is built and stepped, or the warning would pass
    // unheard.
    engine::CapturingLogSink log;
    BuildMill();
    Steps(1);
    EXPECT_FLOAT_EQ(sink->RequiredAmount(), 20.0f);  // level 2's, priced before the load
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no cost for level 10"));
}

}  // namespace
