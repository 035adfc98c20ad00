/*
 * Places a boss in the arena and records its signals in events, in order of arrival. The
 * BossComing listener writes the number of sources playing at that moment into its entry, so
 * comparing strings is enough to prove that the signal comes before the roar. The clip, its
 * position and the single death report are checked afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/EnemyBoss.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "framework/signals/CombatSignals.hpp"
#include "tests/battle/ArenaTestSupport.hpp"

namespace {

using arena_test::ArenaFixture;

class EnemyBossTest : public ArenaFixture {
protected:
    int PlayingSources() const { return static_cast<int>(Playing().size()); }
    std::vector<engine::AudioSource*> Playing() const {
        std::vector<engine::AudioSource*> playing;
        for (engine::AudioSource* source : Live<engine::AudioSource>())
            if (source->isPlaying()) playing.push_back(source);
        return playing;
    }

    // At 2 s the clip is still playing when the test looks for it one frame after placing the
    // boss.
    engine::AudioClip roar{"Roar", 2.0f};
    std::vector<std::string> events;
};

// The banner's signal comes first, then the boss's clip at its position; the death is reported
// once, however often the health ends.
TEST_F(EnemyBossTest, ItAnnouncesItselfThenRoarsAndReportsItsDeathOnce) {
    LoadArena();
    using S = CombatSignals;
    // Holds the connections for the length of the test body; the listeners write to the fixture's
    // events.
    engine::ScopedConnections listening;
    listening += Bus().Connect<S::BossComing>(
        [this] { events.push_back("BossComing, sounds " + std::to_string(PlayingSources())); });
    listening += Bus().Connect<S::BossDied>([this] { events.push_back("BossDied"); });
    const UnitData& kind = Kind("Warlord", 100.0f, [this](engine::SceneObject& root) {
        root.AddComponent<EnemyBoss>().bossClip = &roar;
    });
    engine::SceneObject& boss = Place(kind, {2.0f, 0.0f, 12.0f});
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"BossComing, sounds 0"});
    ASSERT_EQ(PlayingSources(), 1);
    EXPECT_EQ(Playing()[0]->clip, &roar);
    EXPECT_EQ(Playing()[0]->transform().position(), (engine::Vector3{2.0f, 0.0f, 12.0f}));

    Damageable& health = *boss.GetComponent<Damageable>();
    health.ForceKill();
    // Ending a health that has already ended must not add a second BossDied.
    health.ForceKill();
    EXPECT_EQ(events, (std::vector<std::string>{"BossComing, sounds 0", "BossDied"}));
}

}  // namespace
