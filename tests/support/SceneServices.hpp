#pragma once

#include "engine/audio/AudioSource.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/di/Context.hpp"
#include "framework/audio/HapticManager.hpp"
#include "framework/audio/SoundManager.hpp"
#include "framework/audio/SoundPlayer.hpp"
#include "framework/pooling/FloatingImage.hpp"
#include "framework/pooling/FloatingImageText.hpp"
#include "framework/pooling/FloatingImageTextSpawner.hpp"
#include "framework/saving/StorageManager.hpp"

namespace test_support {

inline const engine::ObjectTemplate kSoundPlayer{
    "SoundPlayer", [](engine::SceneObject& root) {
        auto& source = root.CreateChild("Source").AddComponent<engine::AudioSource>();
        root.AddComponent<SoundPlayer>().source = engine::Ref<engine::AudioSource>(source);
    }};

// The services a test scene's game components call, bound as the game's contexts bind them.
struct SceneServices {
    // Storage (when given), haptics, and the sound manager with its players.
    static void Bind(engine::Context& c, HapticManager& haptics, StorageManager* storage) {
        if (storage) c.Bind<StorageManager>().FromInstance(storage);
        c.Bind<HapticManager>().FromInstance(&haptics);
        c.Bind<SoundManager>().FromHierarchy();
        c.BindPool<SoundPlayer>(kSoundPlayer);
    }
    // The floating popups' spawner and its two pools.
    static void BindPopups(engine::Context& c, const engine::ObjectTemplate& textPopup,
                           const engine::ObjectTemplate& imagePopup) {
        c.Bind<FloatingImageTextSpawner>().FromHierarchy();
        c.BindPool<FloatingImageText>(textPopup);
        c.BindPool<FloatingImage>(imagePopup);
    }
};

}  // namespace test_support
