#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/routine/Routine.hpp"

class LevelSetting;
class TransitionView;
class WorldSetting;

namespace engine {
class SceneManager;
}

// The player's place in the game (world, level, overall progression, failed attempts, first
// run, free revive, deck slots), kept as integers in the default save store, and the scene
// changes behind the transition. Lives on the project-wide object, so it outlives every scene.
class GameLoader : public engine::Component {
public:
    static constexpr std::string_view WorldKey = "World";
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view WorldKeyProgressive = "WorldProgressive";
    static constexpr std::string_view AttemptFailedKey = "AttemptFailed";
    static constexpr std::string_view ProgressionKey = "Progression";
    static constexpr std::string_view FirstTimeLoad = "FirstTimeLoad";
    static constexpr std::string_view FreeRevive = "FreeRevive";

    std::string menuSceneName = "MenuOnly";
    // All worlds in play order.
    std::vector<WorldSetting*> worldSettings;
    // When set, the game always plays this level.
    LevelSetting* forcedLevelSetting = nullptr;
    std::string MaxSlotsKey = "MaxSlots";

    // Raised by the menus; the loader itself never raises it.
    engine::Event<WorldSetting*> OnWorldChanged;

    // Reward tuning for AdjustRewards.
    const LevelSetting* startingLevelSetting = nullptr;
    std::vector<int> defaultResourcesIndex;
    std::vector<float> defaultResourcesIncreaseBy;
    std::vector<int> chest1ResourcesIndex;
    std::vector<float> chest1ResourcesIncreaseBy;
    std::vector<int> chest2ResourcesIndex;
    std::vector<float> chest2ResourcesIncreaseBy;
    std::vector<int> chest3ResourcesIndex;
    std::vector<float> chest3ResourcesIncreaseBy;

    void Inject(engine::Resolver& resolver) override;
    void OnCreate() override;

    // The stored value, or the default written under the key and returned.
    int LoadInt(std::string_view key, int defaultValue);
    void SaveInt(std::string_view key, int value);
    int LoadWorld();
    int LoadLevel();
    int LoadWorldProgressive();
    void SaveWorld(int value);
    void SaveLevel(int value);
    void SaveWorldProgressive(int value);

    // 1-based number of the next level to play.
    int CurrentProgression();
    int GetHighestLevelIndex();

    WorldSetting* CurrentWorldSetting() const { return _currentWorldSetting; }
    LevelSetting* CurrentLevelSetting() const { return _currentLevelSetting; }
    // Replaces the current world without saving anything.
    void SetCurrentWorld(WorldSetting* world) { _currentWorldSetting = world; }
    const std::vector<WorldSetting*>& WorldSettings() const { return worldSettings; }
    // The current world's battle scene; empty without a world.
    std::string GameSceneName() const;
    const std::string& MenuSceneName() const { return menuSceneName; }
    // -1 when absent.
    int GetWorldIndex(const WorldSetting* world) const;
    int GetLevelIndex(const LevelSetting* level) const;

    bool IsFirstTimeLoad() const { return _isFirstTimeLoad; }
    int MaxSlots();
    bool FreeReviveAvailable() const { return _freeReviveAvailable; }
    void SetFreeReviveAvailable(bool available);
    bool JustUnlockedNewWorld() const { return _justUnlockedNewWorld; }
    void SetJustUnlockedNewWorld(bool value) { _justUnlockedNewWorld = value; }
    bool UnfinishedProgressFound() const { return _unfinishedProgressFound; }
    void SetUnfinishedProgressFound(bool value) { _unfinishedProgressFound = value; }

    // Selects the current world and level from the stored integers.
    void Load();
    // The current level was won.
    void IncrementLevel();
    // The current level was lost.
    void IncrementAttempt();

    void LoadGame();
    void LoadMenu();
    // Closes the transition, loads the scene, and opens the transition a second after it loaded.
    void LoadSceneWithTransition(const std::string& sceneName);
    // Loads the scene and calls onSceneLoaded once a scene of that name has loaded.
    void LoadScene(const std::string& sceneName, std::function<void()> onSceneLoaded);
    // Loads the scene and ends once the load is done.
    engine::Routine LoadSceneAsync(std::string sceneName);

    // Authoring: sets every level's rewards from the starting level's, raised per world.
    void AdjustRewards();

private:
    // Where a player stands: the stored "World", "Level" and "WorldProgressive".
    struct Place {
        int world = 0;
        int level = 0;
        int rollovers = 0;
        bool operator==(const Place&) const = default;
    };

    // A world index that can be played: clamped into the list, then moved to the nearest world
    // with levels (later ones first); -1 when no world has levels.
    int PlayableWorldIndex(int index) const;
    // The same without a word: the first world with levels from index on, else the last before.
    int PlayableFrom(int index) const;
    // The place a player reaches by winning progression - 1 levels from the start, with the
    // rollovers as Load makes them; none when no world has levels.
    std::optional<Place> PlaceOf(int progression) const;
    // The stored progression, repaired (logged and saved) when out of range; read without
    // writing the default.
    int CheckedProgression();
    // The stored failed attempts, repaired (logged and saved) when negative.
    void CheckAttempts();
    // value + 1, kept at int's largest (logged) instead of overflowing.
    static int Incremented(int value, std::string_view key);
    int WorldListing(const LevelSetting* level) const;
    void StopListening(std::uint64_t listener);

    WorldSetting* _currentWorldSetting = nullptr;
    LevelSetting* _currentLevelSetting = nullptr;
    engine::Ref<TransitionView> _transitionView;
    bool _isFirstTimeLoad = false;
    bool _unfinishedProgressFound = false;
    bool _freeReviveAvailable = true;
    bool _justUnlockedNewWorld = false;
    // One per scene load still waited for.
    struct SceneLoadedListener {
        std::uint64_t id;
        engine::ScopedConnection connection;
    };
    std::vector<SceneLoadedListener> _sceneLoadedListeners;
    std::uint64_t _lastSceneLoadedListener = 0;
};
