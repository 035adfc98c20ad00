/*
 * Follows units of a resource from a player's wallet to a zone that wants payment, and from a
 * point in the world into the wallet. Two records separate flying units from landed ones: the
 * preview template notes the time a unit is made, and the zone notes the amount it receives. A
 * test calls Build first, since that sets the storage and zone pointers and empties the launch
 * list, then starts a send and steps frames until the units land. The zone is also tested alone by
 * handing it receipts or a saved record, and the last test reads the save file after landings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/saving/PlayerEntitySaver.hpp"
#include "kit/flights/MoveDynamicBase.hpp"
#include "kit/flights/MoveStaticBase.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/ResourceTriggerBase.hpp"
#include "kit/zones/TriggerEntitySaver.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

using kit_test::kStep;

// Launch times of every unit made from the preview template.
std::vector<float>* gLaunches = nullptr;
// The template is a shared constant whose builder captures nothing, so it reaches the running
// fixture through the global pointer. While that is null, units are made without being recorded.
const engine::ObjectTemplate kUnit{"Unit", [](engine::SceneObject&) {
                                       if (gLaunches) gLaunches->push_back(engine::Time::time());
                                   }};

// A zone that writes down every receipt.
class CountingZone : public ResourceTriggerBase {
public:
    std::vector<float> receipts;
    int satisfied = 0;
    // The base call has to stay: it lowers the amount still required and leads to
    // TriggerSatisfied, and the tests check both.
    void ReceiveResource(const ResourceData* resource, float amount) override {
        receipts.push_back(amount);
        ResourceTriggerBase::ReceiveResource(resource, amount);
    }
    void TriggerSatisfied() override {
        ++satisfied;
        ResourceTriggerBase::TriggerSatisfied();
    }
    float Received() const {
        float sum = 0.0f;
        for (float r : receipts) sum += r;
        return sum;
    }
};

class PlayerStorageTest : public kit_test::KitFixture {
protected:
    PlayerStorageTest() {
        wood.name = "Wood";
        wood.unitPreviewObject = &kUnit;
        stone.name = "Stone";
        gLaunches = &launches;
        // Longer than the first pause of a series, about 0.2 s, so a second unit leaves before the
        // first one lands. The re-entry test needs that overlap.
        out.duration = 0.25f;
    }
    // Runs before the launches member is destroyed, so the template cannot write to a dead vector.
    ~PlayerStorageTest() override { gLaunches = nullptr; }

    void Build(float held, float required, bool addFunds = false) {
        LoadKit([&](engine::Scene& s) {
            engine::SceneObject& player = s.CreateObject("Player");
            storage = &player.AddComponent<PlayerStorage>();
            storage->possibleResources = {&wood, &stone};
            storage->fromStorageSeries = &out;
            storage->fromStorageParallel = &out;
            storage->toStorageSeries = &in;
            // The first number is the shortest pause allowed, the second the pause from which the
            // series starts shrinking.
            storage->seriesSendDelay = {0.05f, 0.2f};
            storage->addFundsOnStart = addFunds;
            engine::SceneObject& zoneObject = s.CreateObject("Zone");
            zoneObject.transform().SetPosition({0, 0, 4});
            zone = &zoneObject.AddComponent<CountingZone>();
            zone->requiredResource = &wood;
            zone->requiredAmount = required;
        });
        // Funds come through the normal gain path, so the launch list is cleared afterwards and
        // holds only units made by the test itself. With held at 0 no gain happens and the wallet
        // keeps what the scene gave it.
        if (held > 0.0f) storage->GainResource(&wood, held);
        launches.clear();
    }
    float Held() const { return storage->GetResourceAmount(&wood); }

    ResourceData wood;
    ResourceData stone;
    MoveStaticBase out;
    MoveDynamicBase in;
    std::vector<float> launches;
    PlayerStorage* storage = nullptr;
    CountingZone* zone = nullptr;
};

TEST_F(PlayerStorageTest, SeriesSendsTheFlooredAmountInCappedUnits) {
    struct Case {
        float held;
        float required;
        int units;
        float perUnit;
    };
    // The amount is rounded down and split into at most 20 units. 7 goes as seven units of 1; 50
    // would need fifty, so it goes as 20 of 2.5; 21 becomes 20 of 1.05; 3.6 becomes 3 and the
    // remaining 0.6 is not sent.
    const Case cases[] = {
        {10, 7, 7, 1.0f}, {100, 50, 20, 2.5f}, {30, 21, 20, 1.05f}, {10, 3.6f, 3, 1.0f}};
    for (const Case& c : cases) {
        Build(c.held, c.required);
        storage->SendResourceToTargetSerially(*zone);
        Steps(400);
        EXPECT_EQ(static_cast<int>(zone->receipts.size()), c.units) << c.required;
        for (float r : zone->receipts) EXPECT_FLOAT_EQ(r, c.perUnit) << c.required;
        EXPECT_NEAR(Held(), c.held - c.units * c.perUnit, 1e-3f);
        EXPECT_FALSE(storage->Sending());
        EXPECT_EQ(storage->SendingAmountSerially(), 0);
    }
}

TEST_F(PlayerStorageTest, SeriesLeavesFirstAtOnceThenAfterShrinkingPauses) {
    Build(10, 7);
    const float start = engine::Time::time();
    storage->SendResourceToTargetSerially(*zone);
    Steps(200);
    ASSERT_EQ(launches.size(), 7u);
    // The first unit leaves inside the call itself, before any frame has passed.
    EXPECT_FLOAT_EQ(launches[0], start);
    for (std::size_t k = 1; k < launches.size(); ++k) {
        // Each pause is 0.001 s shorter than the one before: 0.199 ahead of the second unit, 0.194
        // ahead of the seventh. A pause can end only on a frame, so a gap may run over by up to
        // one step but may not fall short.
        const float pause = 0.2f - 0.001f * static_cast<float>(k);
        const float gap = launches[k] - launches[k - 1];
        EXPECT_GE(gap, pause - 1e-4f) << k;
        EXPECT_LT(gap, pause + kStep + 1e-4f) << k;
    }
}

TEST_F(PlayerStorageTest, PausesNeverShorterThanTheFloor) {
    Build(10, 5);
    // The floor lies above the starting pause, so 0.2 - 0.001k is below it for every k and each
    // gap is raised to 0.5.
    storage->seriesSendDelay = {0.5f, 0.2f};
    storage->SendResourceToTargetSerially(*zone);
    Steps(300);
    ASSERT_EQ(launches.size(), 5u);
    for (std::size_t k = 1; k < launches.size(); ++k)
        EXPECT_GE(launches[k] - launches[k - 1], 0.5f - 1e-4f) << k;
}

TEST_F(PlayerStorageTest, StopMidSeriesLetsFlyingUnitsLandAndStopWhileIdleIsIgnored) {
    Build(10, 10);
    storage->StopResourceToTargetSerially();  // idle: nothing to stop
    storage->SendResourceToTargetSerially(*zone);
    while (launches.size() < 3) Steps(1);
    storage->StopResourceToTargetSerially();
    // Stopping prevents new launches only. Units already in the air keep the series counted as
    // sending until they land.
    EXPECT_TRUE(storage->IsSendingSerially());
    Steps(100);
    EXPECT_EQ(launches.size(), 3u);
    EXPECT_EQ(zone->receipts.size(), 3u);
    EXPECT_FLOAT_EQ(Held(), 7.0f);
    // The sink has to exist before the query, because the message is logged by IsSendingSerially
    // itself when it answers false.
    engine::CapturingLogSink log;
    EXPECT_FALSE(storage->IsSendingSerially());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Is not SendingSerially: _sendingAmountSerially: 0"));
    // A stop belongs to its series: the next one runs to the end.
    storage->SendResourceToTargetSerially(*zone);
    // The wallet holds 7 and the zone has 10 - 3 = 7 left to ask for, so this series empties both.
    Steps(200);
    EXPECT_FLOAT_EQ(Held(), 0.0f);
    EXPECT_FLOAT_EQ(zone->Received(), 10.0f);
}

TEST_F(PlayerStorageTest, ReentryMidSeriesNeverDeliversMoreThanThePlayerPaid) {
    Build(5, 10);
    storage->SendResourceToTargetSerially(*zone);
    while (launches.size() < 2) Steps(1);
    // Re-entering while two units fly: the new series ends the old one and promises only what
    // those units leave.
    storage->SendResourceToTargetSerially(*zone);
    Steps(200);
    EXPECT_FLOAT_EQ(Held(), 0.0f);
    EXPECT_FLOAT_EQ(zone->Received(), 5.0f);
    // Two units from the old series and 5 - 2 = 3 from the new one. Promising the full wallet
    // again would launch seven and pay the zone for units the player does not have.
    EXPECT_EQ(launches.size(), 5u);
}

TEST_F(PlayerStorageTest, InstantSendOfAFractionalWalletDeliversWhatWasDebited) {
    Build(3.6f, 10);
    int completions = 0;
    storage->SendResourceToTargetInstant(*zone, [&] { ++completions; });
    // The fraction gets a unit of its own, so 3.6 leaves as 1, 1, 1 and 0.6, all within the call.
    EXPECT_EQ(launches.size(), 4u);
    // Sending again while they fly promises nothing more.
    storage->SendResourceToTargetInstant(*zone, {});
    EXPECT_EQ(launches.size(), 4u);
    Steps(40);
    ASSERT_EQ(zone->receipts.size(), 4u);
    EXPECT_FLOAT_EQ(zone->receipts[0], 1.0f);
    EXPECT_FLOAT_EQ(zone->receipts[1], 1.0f);
    EXPECT_FLOAT_EQ(zone->receipts[2], 1.0f);
    EXPECT_NEAR(zone->receipts[3], 0.6f, 1e-5f);
    EXPECT_NEAR(Held(), 0.0f, 1e-5f);
    // The callback runs once per landed unit, not once per send.
    EXPECT_EQ(completions, 4);
    EXPECT_FALSE(storage->CanSendResourceToTarget(*zone));
}

TEST_F(PlayerStorageTest, SendsWithoutTheResourceDoNothing) {
    Build(0, 10);
    storage->SendResourceToTargetInstant(*zone, {});
    storage->SendResourceToTargetSerially(*zone);
    Steps(20);
    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(storage->Sending());
}

TEST_F(PlayerStorageTest, FlyInCreditsOnArrivalAndGainsRaiseTheirEvents) {
    Build(0, 10, true);
    EXPECT_FLOAT_EQ(Held(), 1000.0f);
    EXPECT_FLOAT_EQ(storage->GetResourceAmount(&stone), 1000.0f);
    int units = 0;
    int saves = 0;
    storage->OnGainUnit.Add([&](const ResourceData*, float) { ++units; });
    storage->OnSave.Add([&] { ++saves; });
    // This gain of 5 raises no unit event, while the gain of 1.05 below raises one.
    storage->GainResource(&wood, 5.0f);
    EXPECT_EQ(units, 0);
    // The wallet's update and the storage's own: each raises the save twice.
    EXPECT_EQ(saves, 4);
    storage->GainResource(&wood, 1.05f);
    EXPECT_EQ(units, 1);
    int arrived = 0;
    storage->GetResourceFromTarget(&wood, {0, 0, 3}, 7.0f, [&] { ++arrived; });
    // The fly-in has started but nothing is credited yet: 1000 + 5 + 1.05. The 7 is added on
    // arrival, and the callback runs once for the whole amount.
    EXPECT_FLOAT_EQ(Held(), 1006.05f);
    Steps(60);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(Held(), 1013.05f);
}

TEST_F(PlayerStorageTest, ZoneIsSatisfiedWhenLessThanOneIsMissingAndAtEveryLaterReceipt) {
    Build(0, 10);
    // Leaves exactly 1 missing, which is not enough; the next 0.5 brings it under 1 and satisfies
    // the zone. The last 0.5 does so again, so a handler of this event must cope with repeats.
    zone->ReceiveResource(&wood, 9.0f);
    EXPECT_EQ(zone->satisfied, 0);
    zone->ReceiveResource(&wood, 0.5f);
    EXPECT_EQ(zone->satisfied, 1);
    zone->ReceiveResource(&wood, 0.5f);
    EXPECT_EQ(zone->satisfied, 2);
    engine::CapturingLogSink log;
    zone->ReceiveResource(&stone, 1.0f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Trying to send wrong resource to the trigger"));
    EXPECT_FLOAT_EQ(zone->CurrentRequiredAmount(), -1.0f);
}

TEST_F(PlayerStorageTest, ZoneRecordsRestoreAndReprice) {
    Build(0, 10);
    int previously = 0;
    int saves = 0;
    zone->OnPreviouslySatisfied.Add([&] { ++previously; });
    zone->OnSave.Add([&] { ++saves; });
    // A restored record replaces what was paid: 10 - 4 = 6 still required. Repricing keeps the
    // payments, so after 2 more the new price leaves 20 - 6 = 14.
    zone->SetEntity(TriggerEntity{4.0f});
    EXPECT_FLOAT_EQ(zone->CurrentRequiredAmount(), 6.0f);
    EXPECT_EQ(previously, 0);
    zone->ReceiveResource(&wood, 2.0f);
    EXPECT_FLOAT_EQ(zone->GetEntity().submittedAmount, 6.0f);
    zone->UpdateRequired(20.0f);
    EXPECT_FLOAT_EQ(zone->CurrentRequiredAmount(), 14.0f);
    EXPECT_EQ(saves, 2);
    zone->SetEntity(TriggerEntity{20.0f});
    // A record that already covers the price raises its own event and not TriggerSatisfied, so
    // loading a paid zone does not count as paying it again.
    EXPECT_EQ(previously, 1);
    EXPECT_EQ(zone->satisfied, 0);
}

// Every landing reaches the file whole: the wallet's debit and the zone's receipt in one write,
// whatever the savers' one-second throttle, so a crash between two writes loses no unit and
// pays none twice.
TEST_F(PlayerStorageTest, ALandingSavesTheDebitAndTheReceiptInOneWrite) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("sparkward-landing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Opened ahead of Build and the savers, so that whatever they load or store goes to this
    // folder.
    engine::SaveStore::OpenDefault(folder);
    wood.resourceId = 7;
    Build(10, 6);
    storage->sceneObject().AddComponent<PlayerEntitySaver>().key = "Wallet";
    zone->sceneObject().AddComponent<TriggerEntitySaver>().key = "Paid";
    Steps(2);
    // What the file holds: the wallet's wood and what the zone was paid.
    auto onDisk = [&] {
        std::ifstream in(folder / "save.json", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        const auto document = engine::SaveStore::ParseDocument(bytes);
        // -1 can't be a real amount here, so an unreadable file fails the comparison instead of
        // passing as zero.
        float held = -1.0f;
        float paid = -1.0f;
        if (!document) return std::make_pair(held, paid);
        for (const auto& entry : document->entries.at("Wallet").at("value").at("resources"))
            if (entry.at("resourceId") == 7) held = entry.at("resourceValue").get<float>();
        paid = document->entries.at("Paid").at("value").at("submittedAmount").get<float>();
        return std::make_pair(held, paid);
    };
    const int writesBefore = engine::SaveStore::Default().FileWrites();
    storage->SendResourceToTargetSerially(*zone);
    std::size_t landed = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Steps(1);
        if (zone->receipts.size() == landed) continue;
        landed = zone->receipts.size();
        // After the second landing the file must hold 8 in the wallet and 2 paid. Whole numbers
        // are exact in a float, so plain equality works.
        EXPECT_EQ(onDisk(), std::make_pair(10.0f - landed, static_cast<float>(landed))) << landed;
    }
    EXPECT_EQ(landed, 6u);
    // One write per landing. The landings come about 0.2 s apart, so waiting for the throttle
    // would merge several of them.
    EXPECT_EQ(engine::SaveStore::Default().FileWrites() - writesBefore, 6);
    engine::SaveStore::ResetDefault();
    std::filesystem::remove_all(folder);
}

}  // namespace
