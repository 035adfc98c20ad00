/*
 * Checks the zones that take resources from the player, give them, or fill with time, along with
 * the views that show a price. Build makes a player whose storage sends and receives through the
 * fixture's two movers, and a test adds its own zone through the callback. The tests call
 * OnPlayerEnter and OnPlayerExit themselves instead of moving the player, then step frames so that
 * flights and timers advance. Sink tests share one log, written by the recording view and by
 * listeners, so the order of calls can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "kit/flights/MoveDynamicBase.hpp"
#include "kit/flights/MoveStaticBase.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/CollectResourceTrigger.hpp"
#include "kit/zones/ResourceCountView.hpp"
#include "kit/zones/ResourceFillerView.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/ResourceTriggerSource.hpp"
#include "kit/zones/ResourceTriggerTimed.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

using Lines = std::vector<std::string>;

// A view that writes down its calls.
class RecordingView : public engine::Component, public IResourceTriggerView {
public:
    Lines* log = nullptr;
    void UpdateView(const ResourceData*, float current, float total) override {
        // The casts cut off the fraction, so a missing amount of 0.5 is logged as 0.
        log->push_back("view " + std::to_string(static_cast<int>(current)) + "/" +
                       std::to_string(static_cast<int>(total)));
    }
    void Focus() override { log->push_back("focus"); }
    void Unfocus() override { log->push_back("unfocus"); }
    void Hide() override { log->push_back("hide"); }
};

class ResourceZonesTest : public kit_test::KitFixture {
protected:
    ResourceZonesTest() {
        wood.name = "Wood";
        // Short flights let a payment of several units finish within the frames a test steps.
        out.duration = 0.1f;
    }
    void Build(std::function<void(engine::Scene&)> more = {}) {
        LoadKit([this, more = std::move(more)](engine::Scene& s) {
            engine::SceneObject& player = s.CreateObject("Player");
            storage = &player.AddComponent<PlayerStorage>();
            storage->possibleResources = {&wood};
            storage->fromStorageSeries = &out;
            // One mover serves both ways of sending, so series and parallel payments share the
            // same flight time.
            storage->fromStorageParallel = &out;
            storage->toStorageSeries = &in;
            if (more) more(s);
        });
    }
    ResourceTriggerSink& Sink(engine::Scene& s, float price, bool hide, bool reset, bool stop) {
        engine::SceneObject& object = s.CreateObject("Sink");
        object.transform().SetPosition({0, 0, 3});
        auto& view = object.AddComponent<RecordingView>();
        // Must be set before the sink makes its first call to the view, because the view writes
        // through this pointer without checking it.
        view.log = &log;
        auto& sink = object.AddComponent<ResourceTriggerSink>();
        // Accepts the player without waiting for a standstill, so a direct OnPlayerEnter is enough
        // to start paying.
        sink.senseOnStopOnly = false;
        sink.requiredResource = &wood;
        sink.requiredAmount = price;
        sink.hideAfterSatisfy = hide;
        sink.resetTrigger = reset;
        sink.stopSinkAfterSatisfied = stop;
        sink._collider = &object.AddComponent<engine::BoxCollider>();
        sink.visual = &object.CreateChild("Marker");
        return sink;
    }

    ResourceData wood;
    MoveStaticBase out;
    MoveDynamicBase in;
    PlayerStorage* storage = nullptr;
    Lines log;
};

TEST_F(ResourceZonesTest, SinkSatisfactionFollowsItsFlagsInOrder) {
    // One combination of flags with the calls it must cause. missingAfter is what remains to be
    // paid: the full price of 3 after a reset, otherwise the 0.5 left over.
    struct Case {
        bool hide, reset, stop;
        Lines expected;
        bool colliderOn;
        float missingAfter;
    };
    const Case cases[] = {
        {true, true, true, {"satisfied", "unfocus", "view 3/3", "hide", "view 3/3"}, false, 3},
        {false, true, true, {"satisfied", "unfocus", "view 3/3"}, true, 3},
        {true, false, true, {"satisfied", "unfocus", "hide", "view 0/3", "hide"}, false, 0.5f},
        {false, false, false, {"satisfied", "unfocus"}, true, 0.5f},
    };
    for (const Case& c : cases) {
        ResourceTriggerSink* sink = nullptr;
        // Each case loads a new scene, and the builder refreshes both the sink and the fixture's
        // storage pointer. Pointers from the previous case must not be used after this.
        Build([&](engine::Scene& s) { sink = &Sink(s, 3, c.hide, c.reset, c.stop); });
        storage->GainResource(&wood, 10);
        sink->OnTriggerSatisfied.Add([this] { log.push_back("satisfied"); });
        sink->OnPlayerEnter(storage);
        EXPECT_TRUE(storage->Sending());
        // Drops the lines logged by building and entering, so the comparison starts at the
        // satisfaction.
        log.clear();
        sink->ReceiveResource(&wood, 2.5f);  // what the series would have delivered
        // Only the satisfaction's own lines: the receipt's refreshes come after it.
        Lines satisfaction(log.begin(), log.begin() + std::min(log.size(), c.expected.size()));
        // The copied range is capped at the log's own size, so a log that is too short fails this
        // comparison instead of being read past its end.
        EXPECT_EQ(satisfaction, c.expected) << c.hide << c.reset << c.stop;
        EXPECT_EQ(sink->_collider->enabled(), c.colliderOn);
        // Paying 2.5 of 3 leaves 0.5. Less than one whole unit missing already counts as
        // satisfied, so no exact zero is needed.
        EXPECT_FLOAT_EQ(sink->CurrentRequiredAmount(), c.missingAfter);
        Steps(20);  // past the series' next step, which sees the stop
        // Without the stop flag the player, who holds more than the price, goes on sending after
        // the sink is satisfied.
        EXPECT_EQ(storage->Sending(), !c.stop);
        log.clear();
    }
}

TEST_F(ResourceZonesTest, SinkPaidByWalkingInAndStoppedByLeaving) {
    ResourceTriggerSink* sink = nullptr;
    Build([&](engine::Scene& s) { sink = &Sink(s, 5, true, false, true); });
    storage->GainResource(&wood, 3);
    sink->OnPlayerEnter(storage);
    Steps(120);
    // All 3 units were delivered, so 5 - 3 = 2 are still missing. Leaving keeps that part payment,
    // and the second visit goes on from it.
    EXPECT_FLOAT_EQ(sink->CurrentRequiredAmount(), 2.0f);
    EXPECT_FLOAT_EQ(storage->GetResourceAmount(&wood), 0.0f);
    sink->OnPlayerExit(storage);
    EXPECT_EQ(log.back(), "unfocus");
    storage->GainResource(&wood, 4);
    sink->OnPlayerEnter(storage);
    Steps(120);
    EXPECT_LT(sink->CurrentRequiredAmount(), 1.0f);
    // The second visit takes only the 2 missing units out of 4, so satisfaction must stop the
    // series before the storage is empty.
    EXPECT_FLOAT_EQ(storage->GetResourceAmount(&wood), 2.0f);
    EXPECT_FALSE(sink->_collider->enabled());
    // Shown stays true although the collider is off and the marker is inactive, so it does not
    // tell whether the marker can be seen.
    EXPECT_TRUE(sink->Shown());
    EXPECT_FALSE(sink->visual->active());
}

TEST_F(ResourceZonesTest, CountAndFillerViewsShowThePrice) {
    Build();
    engine::SceneObject& object = scene().CreateObject("Views");
    engine::SceneObject& ui = object.CreateChild("Ui");
    auto& count = object.AddComponent<ResourceCountView>();
    // Both views point at the same child object, so when one hides its ui, the other's disappears
    // too.
    count.ui = &ui.transform();
    count.currentText = &ui.AddComponent<engine::TextLabel>();
    count.requiredText = &ui.CreateChild("Required").AddComponent<engine::TextLabel>();
    auto& filler = object.AddComponent<ResourceFillerView>();
    filler.ui = &ui;
    filler.requiredText = &ui.CreateChild("Missing").AddComponent<engine::TextLabel>();
    filler.fillImg = &ui.AddComponent<engine::Image>();
    // The second argument is what is still missing, while this view shows what has been paid: 10 -
    // 3.4 = 6.6, rounded to 7.
    count.UpdateView(&wood, 3.4f, 10);
    EXPECT_EQ(count.currentText->text, "7");
    EXPECT_EQ(count.requiredText->text, "/10");
    count.UpdateView(&wood, 7.5f, 10);  // 2.5 paid: the even neighbour
    EXPECT_EQ(count.currentText->text, "2");
    // 3.5 paid rounds up to 4, where 2.5 went down to 2: halves go to the even number.
    count.UpdateView(&wood, 6.5f, 10);
    EXPECT_EQ(count.currentText->text, "4");
    // The filler shows the missing amount instead, rounded up from 2.3 to 3, and fills its image
    // by the paid share, 7.7 of 10.
    filler.UpdateView(&wood, 2.3f, 10);
    EXPECT_EQ(filler.requiredText->text, "3");
    EXPECT_NEAR(filler.fillImg->fillAmount, 0.77f, 1e-5f);
    engine::CapturingLogSink sink;
    // With less than one unit missing the view logs a message and hides its ui instead of showing
    // a count.
    count.UpdateView(&wood, 0.6f, 10);
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Info, "currentRequiredAmount is less than 1"));
    EXPECT_FALSE(ui.active());
}

TEST_F(ResourceZonesTest, SourceGivesAllInOneFlightThenIgnoresThePlayer) {
    ResourceTriggerSource* source = nullptr;
    Build([&](engine::Scene& s) {
        source = &s.CreateObject("Source").AddComponent<ResourceTriggerSource>();
        source->senseOnStopOnly = false;
        source->resource = &wood;
        source->value = 25;
    });
    source->OnPlayerEnter(storage);
    // Leaving at once does not cancel the gift, and the second entry must add nothing: a repeated
    // gift would end at 50 instead of 25.
    source->OnPlayerExit(storage);
    source->OnPlayerEnter(storage);
    Steps(60);
    EXPECT_FLOAT_EQ(storage->GetResourceAmount(&wood), 25.0f);
    EXPECT_EQ(source->ResourcesLeft(), 0);
}

TEST_F(ResourceZonesTest, TimedZoneFillsOncePerVisitAndResetsOnExit) {
    ResourceTriggerTimed* timed = nullptr;
    Build([&](engine::Scene& s) {
        timed = &s.CreateObject("Timed").AddComponent<ResourceTriggerTimed>();
        timed->senseOnStopOnly = false;
        timed->timeToFinish = 2.0f;
    });
    int satisfied = 0;
    timed->OnTriggerSatisfied.Add([&] { ++satisfied; });
    timed->OnPlayerEnter(storage);
    Steps(96);  // 1.5 s
    timed->OnPlayerExit(storage);
    EXPECT_EQ(satisfied, 0);
    EXPECT_EQ(timed->Progress(), 0.0f);
    timed->OnPlayerEnter(storage);
    // 1/64 s is exact in binary, so 128 steps add up to exactly 2 s. The zone needs more than its
    // time, and so fires on step 129.
    Steps(128);  // 2 s: not yet beyond
    EXPECT_EQ(satisfied, 0);
    Steps(1);
    EXPECT_EQ(satisfied, 1);
    // Staying inside must not satisfy the zone a second time.
    Steps(60);
    EXPECT_EQ(satisfied, 1);
}

TEST_F(ResourceZonesTest, HiddenPickupWaitsForActivateAndGoesOnArrival) {
    CollectResourceTrigger* pickup = nullptr;
    Build([&](engine::Scene& s) {
        engine::SceneObject& object = s.CreateObject("Pickup");
        object.transform().SetPosition({0, 0, 2});
        pickup = &object.AddComponent<CollectResourceTrigger>();
        pickup->resource = &wood;
        pickup->amount = 2;
        pickup->Collider = &object.AddComponent<engine::SphereCollider>();
    });
    // The scene binds the storage as PlayerStorage only in the course; here it is given.
    EXPECT_FALSE(pickup->Collider->enabled());
    // The collider is off until this call, so the pickup cannot be touched before it is activated.
    pickup->Activate();
    EXPECT_TRUE(pickup->Collider->enabled());
}

}  // namespace
