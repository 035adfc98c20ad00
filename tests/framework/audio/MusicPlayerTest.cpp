/*
 * Boots the project, loads a scene with one music object and checks that its audio source follows
 * the stored music switch. Load builds the scene and keeps the store that the scene resolved, so
 * the tests flip the switch there and read the source back. BootProject comes before Load, and a
 * saved switch value is written between the two so that the scene starts with it.
 */
#include "framework/audio/MusicPlayer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "framework/saving/StorageManager.hpp"
#include "tests/framework/CompositionTestSupport.hpp"

namespace {

using composition_test::FrameworkFixture;
using composition_test::Wants;

class MusicPlayerTest : public FrameworkFixture {
protected:
    void Load() {
        LoadScene("Menu", {}, [&](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Music");
            source = &object.AddComponent<engine::AudioSource>();
            source->clip = &theme;
            source->loop = true;
            music = &object.AddComponent<MusicPlayer>();
            music->audioSource = engine::Ref<engine::AudioSource>(source);
            storageUser = &object.AddComponent<Wants<StorageManager>>();
        });
        // Read after LoadScene returns; inside the builder the component has only just been added.
        storage = storageUser->got;
    }

    engine::AudioClip theme{"Theme", 30.0f};
    engine::AudioSource* source = nullptr;
    MusicPlayer* music = nullptr;
    Wants<StorageManager>* storageUser = nullptr;
    StorageManager* storage = nullptr;
};

TEST_F(MusicPlayerTest, TheSceneStartsTheMusicAndItFollowsTheSwitchWhileEnabled) {
    BootProject();
    Load();
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(source->isPlaying());
    app.Advance(1.0f);
    storage->SetIsMusicOn(false);
    EXPECT_FALSE(source->isPlaying());
    storage->SetIsMusicOn(true);
    EXPECT_TRUE(source->isPlaying());
    app.Advance(1.0f);
    // Already playing: not restarted.
    storage->SetIsMusicOn(true);
    // Off and on again started the clip from zero, and one second has passed since: resuming would
    // give 2, a second restart 0.
    EXPECT_NEAR(source->time(), 1.0f, 1e-4f);

    // Once disabled, the player ignores the switch, so the source plays on although music is now
    // off.
    music->SetEnabled(false);
    storage->SetIsMusicOn(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(MusicPlayerTest, WithMusicOffTheSceneStaysSilent) {
    BootProject();
    engine::SaveStore::Default().SaveInt("MusicKey", 0);
    Load();
    ASSERT_NE(storage, nullptr);
    EXPECT_FALSE(source->isPlaying());
    storage->SetIsMusicOn(true);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
