/*
 * Checks the path from physics contact to zone. The player's sensor touches a trigger box, offers
 * the entry to the zones on that object, and a zone accepts or refuses it depending on whether the
 * mover is moving. Build places the player outside, PlaceAt moves it in or out, and the effect
 * appears only after a stepped frame. Recording zones write their answers to a shared log, while
 * the delayed, instant and message tests count events or read UI values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "kit/zones/PlayerSensorTrigger.hpp"
#include "kit/zones/TriggerBase.hpp"
#include "kit/zones/TriggerBaseDelayed.hpp"
#include "kit/zones/TriggerInstantSatisfy.hpp"
#include "kit/zones/TriggeredFloatingMessage.hpp"
#include "tests/kit/KitTestSupport.hpp"

namespace {

using kit_test::kStep;
using Lines = std::vector<std::string>;

// A zone that writes down its calls.
class RecordingZone : public TriggerBase {
public:
    RecordingZone(Lines& log, std::string name) : _log(&log), _name(std::move(name)) {}
    // Logs an entry only when the state changes from outside to inside. Anything else counts as
    // refused, including a repeated call while the player is already in, so needless calls show up
    // in the log too.
    void OnPlayerEnter(PlayerResource* wallet) override {
        const bool before = PlayerInteractingTrigger();
        TriggerBase::OnPlayerEnter(wallet);
        _log->push_back(_name + (PlayerInteractingTrigger() && !before ? " enter" : " refused"));
    }
    void OnPlayerExit(PlayerResource* wallet) override {
        TriggerBase::OnPlayerExit(wallet);
        _log->push_back(_name + " exit");
    }

private:
    Lines* _log;
    std::string _name;
};

class TriggerZonesTest : public kit_test::KitFixture {
protected:
    void Build(std::function<void(engine::Scene&)> zones) {
        LoadKit([this, zones = std::move(zones)](engine::Scene& s) {
            mover = &s.CreateObject("Mover").AddComponent<kit_test::StubMover>();
            engine::SceneObject& player = s.CreateObject("Player");
            player.SetLayer(kit_test::kPlayerLayer);
            // Starts clear of the zone. The box reaches from -1 to 1 and the sphere's radius is
            // 0.5, so they touch only when the player is within 1.5 of the centre along x. The
            // tests use 0 for inside and 5 for outside.
            player.transform().SetPosition({-5, 0, 0});
            player.AddComponent<engine::SphereCollider>().radius = 0.5f;
            player.AddComponent<engine::Rigidbody>();
            sensor = &player.AddComponent<PlayerSensorTrigger>();
            zones(s);
        });
    }
    engine::SceneObject& Zone(engine::Scene& s, const std::string& tag = "Trigger") {
        engine::SceneObject& zone = s.CreateObject("Zone");
        zone.SetTag(tag);
        zone.SetLayer(kit_test::kZoneLayer);
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        return zone;
    }
    void PlaceAt(float x) { sensor->transform().SetPosition({x, 0, 0}); }
    // Swapping empties the log, so a check sees only the lines written since the last Take.
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }

    Lines log;
    kit_test::StubMover* mover = nullptr;
    PlayerSensorTrigger* sensor = nullptr;
};

TEST_F(TriggerZonesTest, OnlyTaggedZonesAreEnteredAndTheSetUpCheckTagsThem) {
    RecordingZone* zone = nullptr;
    Build([&](engine::Scene& s) {
        zone = &Zone(s, "Untagged").AddComponent<RecordingZone>(log, "zone");
    });
    PlaceAt(0);
    Steps(3);
    EXPECT_EQ(Take(), Lines{});
    // The set-up check gives the object the tag the sensor looks for, with the player already
    // standing inside.
    zone->OnValidate();
    EXPECT_EQ(zone->sceneObject().tag(), "Trigger");
    Steps(1);  // the contact goes on, and now counts
    EXPECT_EQ(Take(), Lines{"zone enter"});
}

TEST_F(TriggerZonesTest, AStandStillZoneWaitsForTheStopAndEveryZoneOfTheObjectHearsInOrder) {
    RecordingZone* first = nullptr;
    RecordingZone* second = nullptr;
    Build([&](engine::Scene& s) {
        engine::SceneObject& zone = Zone(s);
        first = &zone.AddComponent<RecordingZone>(log, "first");
        second = &zone.AddComponent<RecordingZone>(log, "second");
        second->senseOnStopOnly = false;
    });
    // Declared before the connection, so it is destroyed after it and the listener never writes to
    // a dead list.
    Lines heard;
    const engine::ScopedConnection listening =
        sensor->OnPlayerEnter.Connect([&heard](TriggerBase*) { heard.push_back("sensor enter"); });
    mover->moving = true;
    PlaceAt(0);
    Steps(1);
    // Walking in: the stand-still zone refuses, the other one takes it at once.
    EXPECT_EQ(Take(), (Lines{"first refused", "second enter"}));
    Steps(1);
    EXPECT_EQ(Take(), Lines{"first refused"});  // asked again each step; the other is in
    mover->moving = false;
    Steps(1);
    EXPECT_EQ(Take(), Lines{"first enter"});
    Steps(2);
    EXPECT_EQ(Take(), Lines{});
    // Two calls on the first step, one on the second and one at the stop. The sensor raises its
    // event for refused entries too, so a listener must not take it as proof that the player is
    // in.
    EXPECT_EQ(heard.size(), 4u);
    PlaceAt(5);
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"first exit", "second exit"}));
    EXPECT_FALSE(first->PlayerInteractingTrigger());
}

TEST_F(TriggerZonesTest, ASensorSwitchedOffIgnoresEntriesAndExits) {
    RecordingZone* zone = nullptr;
    Build([&](engine::Scene& s) { zone = &Zone(s).AddComponent<RecordingZone>(log, "zone"); });
    PlaceAt(0);
    Steps(1);
    EXPECT_EQ(Take(), Lines{"zone enter"});
    // Switched off while the player is inside, so the exit is never delivered and the zone goes on
    // believing the player is there.
    sensor->SetSenseState(false);
    PlaceAt(5);
    Steps(1);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_TRUE(zone->PlayerInteractingTrigger());
}

TEST_F(TriggerZonesTest, ADelayedZoneFillsOncePerVisitAndLosesItsProgressOnLeaving) {
    TriggerBaseDelayed* zone = nullptr;
    engine::CanvasGroup* panel = nullptr;
    engine::Image* filler = nullptr;
    Build([&](engine::Scene& s) {
        engine::SceneObject& object = Zone(s);
        zone = &object.AddComponent<TriggerBaseDelayed>();
        panel = &object.AddComponent<engine::CanvasGroup>();
        filler = &object.CreateChild("Fill").AddComponent<engine::Image>();
        zone->fillPanel = *panel;
        zone->filler = *filler;
        zone->delay = 0.25f;  // 16 frames of 1/64 s
    });
    int satisfied = 0;
    const engine::ScopedConnection counting =
        zone->OnTriggerSatisfied.Connect([&satisfied] { ++satisfied; });
    // The panel is invisible until a player enters.
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    PlaceAt(0);
    Steps(1);  // entered at the physics step; this frame's update adds the first 1/64 s
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_FLOAT_EQ(filler->fillAmount, 1.0f / 16.0f);
    Steps(14);
    // 1 + 14 frames make 15 of the 16 needed, the last point at which leaving can still cancel the
    // fill.
    EXPECT_FLOAT_EQ(filler->fillAmount, 15.0f / 16.0f);
    // Out at 15/16 of the way: back to nothing.
    PlaceAt(5);
    Steps(1);
    EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(zone->CurrentTime(), 0.0f);
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    PlaceAt(0);
    // The second visit starts from zero: with the old progress kept, the zone would have fired
    // within these 16 frames.
    Steps(16);
    EXPECT_FLOAT_EQ(filler->fillAmount, 1.0f);
    EXPECT_EQ(satisfied, 0);
    Steps(1);  // the first frame whose time is no longer below the delay
    EXPECT_EQ(satisfied, 1);
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    // Longer than two full delays, so a zone that restarted by itself would have fired again.
    Steps(40);
    EXPECT_EQ(satisfied, 1);
    PlaceAt(5);
    Steps(1);
    PlaceAt(0);
    // Leaving arms the zone again. Firing takes 17 frames, and 18 leave one to spare.
    Steps(18);
    EXPECT_EQ(satisfied, 2);
}

TEST_F(TriggerZonesTest, AnInstantZoneIsSatisfiedByAnAcceptedEntryOnly) {
    TriggerInstantSatisfy* zone = nullptr;
    Build([&](engine::Scene& s) { zone = &Zone(s).AddComponent<TriggerInstantSatisfy>(); });
    int satisfied = 0;
    const engine::ScopedConnection counting =
        zone->OnTriggerSatisfied.Connect([&satisfied] { ++satisfied; });
    mover->moving = true;
    PlaceAt(0);
    // The entry is offered but refused while the mover moves, and a refusal must not satisfy the
    // zone.
    Steps(5);
    EXPECT_EQ(satisfied, 0);
    mover->moving = false;
    // Accepted once standing still. The frames left over show that staying inside does not count
    // again.
    Steps(5);
    EXPECT_EQ(satisfied, 1);
}

TEST_F(TriggerZonesTest, TheFloatingMessageSaysTriggerSatisfiedOneUnitUp) {
    TriggerInstantSatisfy* zone = nullptr;
    TriggeredFloatingMessage* message = nullptr;
    Build([&](engine::Scene& s) {
        engine::SceneObject& object = Zone(s);
        zone = &object.AddComponent<TriggerInstantSatisfy>();
        // Takes the player at once, so a single step is enough to raise the message.
        zone->senseOnStopOnly = false;
        engine::SceneObject& sign = s.CreateObject("Sign");
        sign.transform().SetPosition({0, 2, 0});
        message = &sign.AddComponent<TriggeredFloatingMessage>();
        message->trigger = *zone;
    });
    // Made enabled before the trigger was set: enable again to subscribe.
    message->SetEnabled(false);
    message->SetEnabled(true);
    PlaceAt(0);
    Steps(1);
    std::vector<FloatingImageText*> popups;
    scene().FindComponents<FloatingImageText>(popups, false);
    // Stops the test when no popup was made, since the lines below read the first element.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->targetTextMesh->text, "Trigger Satisfied");
    // Measured from the sign at height 2, not from the zone at 0, which would give 1.
    EXPECT_FLOAT_EQ(popups[0]->transform().position().y, 3.0f);
}

}  // namespace
