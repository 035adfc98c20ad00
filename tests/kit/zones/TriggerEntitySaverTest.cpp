/*
 * Checks that a sink's paid amount survives through the store. The saver sits on the same object
 * as the sink and writes a record under its key; a record already there is loaded back into the
 * sink.
 */
#include <gtest/gtest.h>

#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/TriggerEntitySaver.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

class TriggerEntitySaverTest : public kit_test::KitFixture {
protected:
    TriggerEntitySaverTest() { wood.name = "Wood"; }
    void Build() {
        LoadKit([this](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("Sink");
            sink = &object.AddComponent<ResourceTriggerSink>();
            sink->requiredResource = &wood;
            sink->requiredAmount = 10;
            sink->resetTrigger = false;
            object.AddComponent<TriggerEntitySaver>().key = "BridgeSink";
        });
        // Gives the saver a first frame to load or write its record before a test looks at the
        // store.
        Steps(1);
    }
    ResourceData wood;
    ResourceTriggerSink* sink = nullptr;
};

TEST_F(TriggerEntitySaverTest, PaidAmountIsWrittenAndLoadedBack) {
    Build();
    auto fresh = store().LoadRecord<TriggerEntity>("BridgeSink");
    ASSERT_TRUE(fresh);
    EXPECT_FLOAT_EQ(fresh->submittedAmount, 0.0f);
    sink->ReceiveResource(&wood, 4.0f);
    Steps(80);  // past the one-second throttle
    auto paid = store().LoadRecord<TriggerEntity>("BridgeSink");
    ASSERT_TRUE(paid);
    // The record holds what was paid, 4, not the 6 still missing.
    EXPECT_FLOAT_EQ(paid->submittedAmount, 4.0f);
}

TEST_F(TriggerEntitySaverTest, LoadedRecordRestoresTheMissingAmount) {
    // Saved before the scene is built, so the saver finds it: 10 - 7.5 leaves 2.5 missing.
    store().SaveRecord("BridgeSink", TriggerEntity{7.5f});
    Build();
    EXPECT_FLOAT_EQ(sink->CurrentRequiredAmount(), 2.5f);
    int previously = 0;
    sink->OnPreviouslySatisfied.Add([&] { ++previously; });
    // A record covering the whole price raises the separate previously satisfied event.
    sink->SetEntity(TriggerEntity{10.0f});
    EXPECT_EQ(previously, 1);
}

TEST_F(TriggerEntitySaverTest, AZoneNotYetPricedIsSavedAsUnpaid) {
    LoadKit([this](engine::Scene& s) {
        engine::SceneObject& object = s.CreateObject("Sink");
        sink = &object.AddComponent<ResourceTriggerSink>();
        sink->requiredResource = &wood;
        sink->requiredAmount = 10;
        // The sink never sets up its price here. Saving 10 would mark it as fully paid on the next
        // load, so the record must say 0.
        sink->initiateAutomatically = false;
        object.AddComponent<TriggerEntitySaver>().key = "BridgeSink";
    });
    Steps(1);
    auto record = store().LoadRecord<TriggerEntity>("BridgeSink");
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->submittedAmount, 0.0f);
}

}  // namespace
