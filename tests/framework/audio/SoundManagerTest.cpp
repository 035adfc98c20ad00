/*
 * Plays a short clip through pooled sound players in a booted battle scene and checks volume,
 * pitch, position and how players go back to the pool. SetUp boots the project, loads the scene
 * with the pool's installer and fixes the frame step; the tests then start sounds through the
 * manager, step frames and compare the pool's active and total counts. With a 0.5 s clip and 0.25
 * s frames, a sound at normal pitch is over after two steps. The completion callback is what
 * returns a player, so a test that replaces it also changes the active count.
 */
#include "framework/audio/SoundManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/Random.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/composition/SoundPlayerInstaller.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;

// A quarter second is exact in binary floating point, so two steps add up to the clip's 0.5 s
// without rounding.
constexpr float kStep = 0.25f;

const engine::ObjectTemplate kSoundPlayer{
    "SoundPlayer", [](engine::SceneObject& root) {
        // The audio source sits on a child, so its position and state are read through the
        // player's source reference and not from the player's own object.
        auto& source = root.CreateChild("Source").AddComponent<engine::AudioSource>();
        root.AddComponent<SoundPlayer>().source = engine::Ref<engine::AudioSource>(source);
    }};

class SoundManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        BootProject();
        // Set before LoadScene, because the pool builds its players from this template.
        installer.soundPlayerTemplate = &kSoundPlayer;
        LoadScene("Battle", {&installer}, [&](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Sound");
            // Away from the origin, so a play without a position can be told from one placed at
            // zero.
            object.transform().SetPosition({5.0f, 0.0f, 0.0f});
            sound = &object.AddComponent<SoundManager>();
            storage = &object.AddComponent<Wants<StorageManager>>();
            pool = &object.AddComponent<Wants<SoundPlayer::Pool>>();
        });
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use both pointers unchecked.
        ASSERT_NE(pool->got, nullptr);
        ASSERT_NE(storage->got, nullptr);
        app.SetFrameStep(kStep);
    }

    int active() const { return pool->got->numActive(); }
    // The one sound source playing in the scene, or nullptr.
    const engine::AudioSource* Playing() {
        std::vector<engine::AudioSource*> sources;
        app.scenes().activeScene()->FindComponents(sources, false);
        const engine::AudioSource* found = nullptr;
        for (const engine::AudioSource* source : sources) {
            if (!source->isPlaying()) continue;
            // A second playing source also gives nullptr, so the caller's null check catches
            // overlapping sounds as well as silence.
            if (found) return nullptr;
            found = source;
        }
        return found;
    }

    SoundPlayerInstaller installer;
    SoundManager* sound = nullptr;
    Wants<StorageManager>* storage = nullptr;
    Wants<SoundPlayer::Pool>* pool = nullptr;
    engine::AudioClip hit{"Hit", 0.5f};
};

TEST_F(SoundManagerTest, APlayerPlaysTheClipAtTheManagerAndReturnsToThePoolWhenItEnds) {
    SoundPlayer* player = sound->Play(&hit);
    ASSERT_NE(player, nullptr);
    engine::AudioSource& source = *player->source;
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, &hit);
    EXPECT_EQ(source.volume, 1.0f);
    EXPECT_EQ(source.pitch, 1.0f);
    EXPECT_EQ(source.transform().position(), (engine::Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(active(), 1);

    app.Step(kStep);
    EXPECT_EQ(active(), 1);
    app.Step(kStep);  // 0.5 s played: over
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(active(), 0);
    // The pool hands the same player out again, so its total stays at one after two plays.
    EXPECT_EQ(sound->Play(&hit), player);  // reused
    EXPECT_EQ(pool->got->numTotal(), 1);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(SoundManagerTest, OverlappingSoundsTakeTheirOwnPlayers) {
    SoundPlayer* a = sound->Play(&hit);
    app.Step(kStep);
    // Starts one frame after the first sound, so the two end on the second and third step and the
    // active count falls one at a time.
    SoundPlayer* b = sound->Play(&hit, {1.0f, 2.0f, 3.0f}, 0.7f, 1.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->source->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    app.Step(kStep);
    EXPECT_EQ(active(), 1);  // a is over, b has half to go
    app.Step(kStep);
    EXPECT_EQ(active(), 0);
}

TEST_F(SoundManagerTest, MasterVolumeScalesPlaysAndRandomPitchStaysWithinTenPercent) {
    sound->useMasterVolume = true;
    sound->masterVolume = 0.5f;
    SoundPlayer* loud = sound->Play(&hit, {}, 0.8f, 1.2f);
    ASSERT_NE(loud, nullptr);
    // The requested 0.8 times the master volume 0.5 gives 0.4. That product can be rounded, hence
    // the tolerant comparison; 1.0 times 0.5 below is exact. The pitch is not scaled.
    EXPECT_FLOAT_EQ(loud->source->volume, 0.4f);
    EXPECT_EQ(loud->source->pitch, 1.2f);
    SoundPlayer* plain = sound->Play(&hit);
    EXPECT_EQ(plain->source->volume, 0.5f);
    EXPECT_EQ(plain->source->pitch, 1.0f);

    // Both sounds have to end first, since Playing gives nullptr while two sources are heard.
    app.StepFrames(2);
    ASSERT_EQ(active(), 0);

    // A fixed seed makes the 200 draws the same on each run, so the spread checks below cannot
    // fail by chance.
    engine::Random::Seed(7);
    // Both start outside the allowed 0.9 to 1.1, so the first draw replaces them.
    float low = 2.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // Even rounds use the master volume of 0.5 set above, odd rounds play at full volume.
        sound->useMasterVolume = i % 2 == 0;
        sound->PlayRandomPitch(&hit, {});
        const engine::AudioSource* source = Playing();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->volume, sound->useMasterVolume ? 0.5f : 1.0f);
        low = std::min(low, source->pitch);
        high = std::max(high, source->pitch);
        // Three frames are 0.75 s, enough even if the lowest pitch stretches the 0.5 s clip to
        // about 0.56 s.
        app.StepFrames(3);
        ASSERT_EQ(active(), 0);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    // The draws spread over the range, not one fixed pitch.
    EXPECT_LT(low, 0.92f);
    EXPECT_GT(high, 1.08f);
}

TEST_F(SoundManagerTest, WithSoundEffectsOffNothingPlaysAndNoPlayerIsGiven) {
    storage->got->SetIsSfxOn(false);
    EXPECT_FALSE(sound->AudioOn());
    EXPECT_EQ(sound->Play(&hit), nullptr);
    EXPECT_EQ(sound->Play(&hit, {}, 1.0f, 1.0f), nullptr);
    sound->PlayRandomPitch(&hit, {});
    // The total counts idle players too, so zero shows that none was even created.
    EXPECT_EQ(pool->got->numTotal(), 0);
    storage->got->SetIsSfxOn(true);
    EXPECT_TRUE(sound->AudioOn());
    EXPECT_NE(sound->Play(&hit), nullptr);
}

TEST_F(SoundManagerTest, AMissingClipIsReportedAndTakesNoPlayer) {
    EXPECT_EQ(sound->Play(nullptr), nullptr);
    EXPECT_EQ(pool->got->numTotal(), 0);
    EXPECT_EQ(Problems(), (std::vector<std::string>{"SoundManager on 'Sound': no clip to play."}));
}

TEST_F(SoundManagerTest, AForceStoppedPlayerReturnsOnceAndItsNextUsePlaysToTheEnd) {
    SoundPlayer* player = sound->Play(&hit);
    ASSERT_NE(player, nullptr);
    player->ForceStop();
    EXPECT_FALSE(player->source->isPlaying());
    // ForceStop silences the source at once, but the player counts as active until the next frame
    // notices the stop and returns it.
    EXPECT_EQ(active(), 1);
    app.Step(kStep);
    EXPECT_EQ(active(), 0);

    // The stop belonged to the earlier use: the next one is not ended by it.
    ASSERT_EQ(sound->Play(&hit), player);
    app.Step(kStep);
    // Half the clip is played; a stop left over from the earlier use would have ended it on this
    // frame.
    EXPECT_TRUE(player->source->isPlaying());
    EXPECT_EQ(active(), 1);
    app.Step(kStep);
    EXPECT_EQ(active(), 0);
    // A stop on a player already back in the pool does not carry over either.
    player->ForceStop();
    ASSERT_EQ(sound->Play(&hit), player);
    app.StepFrames(2);
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(SoundManagerTest, RestartingAPlayerGivesOneCompletionForTheLatestStart) {
    SoundPlayer* player = sound->Play(&hit);
    ASSERT_NE(player, nullptr);
    std::vector<std::string> completions;
    // Stopped, then started again before its wait saw the stop.
    player->ForceStop();
    // Starting the player directly swaps the callback that Play had set for the test's own.
    player->Initialization(&hit, {}, 1.0f, 1.0f, [&] { completions.push_back("second"); });
    app.Step(kStep);
    // The wait begun by the first start must not report on behalf of the second.
    EXPECT_TRUE(completions.empty());
    // Restarted halfway through the second run, so that run never completes and its callback must
    // stay unheard.
    player->Initialization(&hit, {}, 1.0f, 1.0f, [&] { completions.push_back("third"); });
    // Four frames are 1 s, twice the clip, which leaves time for a late or repeated completion to
    // show.
    app.StepFrames(4);
    EXPECT_EQ(completions, std::vector<std::string>{"third"});
    // The pool's own completion was replaced, so the player was never returned twice.
    EXPECT_EQ(active(), 1);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
