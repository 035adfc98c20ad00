/*
 * Keeps the player's place (world, level, rollovers and progression) in the default save store and
 * turns it into the selected world and level settings. Load is the centre: OnCreate and
 * IncrementLevel both end in it, and it works the place out from the progression with PlaceOf,
 * rewriting stored values that disagree. Scene changes started by LoadGame and LoadMenu run behind
 * the TransitionView, with a one-time listener that reports the loaded scene. AdjustRewards stands
 * apart: it recalculates level rewards from a starting level.
 */
#include "framework/scenes/GameLoader.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/save/SaveStore.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/scenes/TransitionView.hpp"

namespace {

constexpr float kReopenDelay = 1.0f;

// A null world counts as one without levels, so the searches for a playable world pass over both
// alike.
std::size_t LevelCount(const WorldSetting* world) {
    return world ? world->levelSettingList.size() : 0;
}

// The integer part, kept inside int's range.
int TruncateToInt(float value) {
    // Clamping would let NaN through, and converting NaN to int is undefined.
    if (std::isnan(value)) return 0;
    // Double holds both int limits exactly, which float does not. 7.9 becomes 7 and -7.9 becomes
    // -7.
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(truncated,
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// rewards[k] := starting[k] + increase * w, for each listed k.
void RaiseAmounts(std::vector<ResourceAmountData>& rewards,
                  const std::vector<ResourceAmountData>& starting, const std::vector<int>& indices,
                  const std::vector<float>& increases, float w, std::string_view list,
                  std::string_view level) {
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int k = indices[i];
        // indices and increases are matched by position; an index without an increase leaves its
        // reward as it was.
        if (i >= increases.size()) {
            engine::Log::Warning("AdjustRewards: no increase for position " + std::to_string(i) +
                                 " of " + std::string(list) + "; skipped.");
            continue;
        }
        // k is a position in both lists, so it has to fit the shorter one.
        if (k < 0 || static_cast<std::size_t>(k) >= rewards.size() ||
            static_cast<std::size_t>(k) >= starting.size()) {
            engine::Log::Warning("AdjustRewards: " + std::string(list) + " of '" +
                                 std::string(level) + "' has no reward " + std::to_string(k) +
                                 "; skipped.");
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(k);
        // A starting amount of 100, an increase of 25 and w of 2 give 150. The sum starts from
        // starting, not from the current reward, so a k listed twice keeps its last result instead
        // of adding up.
        rewards[at].amount =
            TruncateToInt(increases[i] * w + static_cast<float>(starting[at].amount));
    }
}

}  // namespace

void GameLoader::Inject(engine::Resolver& resolver) {
    _transitionView = resolver.Resolve<TransitionView>();
}

void GameLoader::OnCreate() {
    // LoadInt stores the missing flag as 0 and the next save turns it into 1, so later starts skip
    // this branch.
    if (LoadInt(FirstTimeLoad, 0) == 0) {
        _isFirstTimeLoad = true;
        SaveInt(FirstTimeLoad, 1);
    }
    // The stored flag is inverted: 0, also the default, means the revive is still available, and 1
    // means it is not.
    _freeReviveAvailable = LoadInt(FreeRevive, 0) == 0;
    Load();
}

// Reading can write: an absent key is stored with its default.
int GameLoader::LoadInt(std::string_view key, int defaultValue) {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (store.HasKey(key)) {
        const int value = store.LoadInt(key, defaultValue);
        // A value that was not an int has been set aside; the default takes its place.
        if (store.HasKey(key)) return value;
    }
    store.SaveInt(key, defaultValue);
    return defaultValue;
}

void GameLoader::SaveInt(std::string_view key, int value) {
    engine::SaveStore::Default().SaveInt(key, value);
}

int GameLoader::LoadWorld() {
    return LoadInt(WorldKey, 0);
}
int GameLoader::LoadLevel() {
    return LoadInt(LevelKey, 0);
}
int GameLoader::LoadWorldProgressive() {
    return LoadInt(WorldKeyProgressive, 0);
}
void GameLoader::SaveWorld(int value) {
    SaveInt(WorldKey, value);
}
void GameLoader::SaveLevel(int value) {
    SaveInt(LevelKey, value);
}
void GameLoader::SaveWorldProgressive(int value) {
    SaveInt(WorldKeyProgressive, value);
}

int GameLoader::CurrentProgression() {
    return LoadInt(ProgressionKey, 1);
}

int GameLoader::GetHighestLevelIndex() {
    // The progression counts from 1 and the index from 0, so progression 1 gives 0.
    return CurrentProgression() - 1;
}

std::string GameLoader::GameSceneName() const {
    return _currentWorldSetting ? _currentWorldSetting->sceneName : std::string();
}

int GameLoader::GetWorldIndex(const WorldSetting* world) const {
    const auto found = std::find(worldSettings.begin(), worldSettings.end(), world);
    return found == worldSettings.end() ? -1 : static_cast<int>(found - worldSettings.begin());
}

// Searches the current world only, so a level listed in another world gives -1 as well.
int GameLoader::GetLevelIndex(const LevelSetting* level) const {
    if (!_currentWorldSetting) return -1;
    const auto& levels = _currentWorldSetting->levelSettingList;
    const auto found = std::find(levels.begin(), levels.end(), level);
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

int GameLoader::MaxSlots() {
    return LoadInt(MaxSlotsKey, 5);
}

void GameLoader::SetFreeReviveAvailable(bool available) {
    _freeReviveAvailable = available;
    SaveInt(FreeRevive, available ? 0 : 1);
}

// Clamps the index into the list, then looks forward and only afterwards backward for a world with
// levels, logging each replacement. With worlds of 0, 10 and 0 levels, index 0 gives 1, and index
// 7 is clamped to 2 and then also gives 1. Returns -1 when there is no world with levels.
int GameLoader::PlayableWorldIndex(int index) const {
    const int count = static_cast<int>(worldSettings.size());
    if (count == 0) return -1;
    const int clamped = std::clamp(index, 0, count - 1);
    if (clamped != index)
        engine::Log::Warning("GameLoader: stored world " + std::to_string(index) +
                             " is outside the " + std::to_string(count) + " worlds; world " +
                             std::to_string(clamped) + " is used.");
    int playable = -1;
    for (int i = clamped; i < count && playable < 0; ++i)
        if (LevelCount(worldSettings[static_cast<std::size_t>(i)]) > 0) playable = i;
    for (int i = clamped - 1; i >= 0 && playable < 0; --i)
        if (LevelCount(worldSettings[static_cast<std::size_t>(i)]) > 0) playable = i;
    if (playable < 0) {
        engine::Log::Error("GameLoader: no world has levels; nothing is selected.");
    } else if (playable != clamped) {
        engine::Log::Warning("GameLoader: world " + std::to_string(clamped) +
                             " has no levels; world " + std::to_string(playable) + " is used.");
    }
    return playable;
}

// A level listed in several worlds gives the first of them.
int GameLoader::WorldListing(const LevelSetting* level) const {
    for (std::size_t i = 0; i < worldSettings.size(); ++i) {
        const WorldSetting* world = worldSettings[i];
        if (!world) continue;
        const auto& levels = world->levelSettingList;
        if (std::find(levels.begin(), levels.end(), level) != levels.end())
            return static_cast<int>(i);
    }
    return -1;
}

// The same forward-then-backward search as PlayableWorldIndex, but silent, because PlaceOf repeats
// it while walking the worlds. An index past the end starts the backward search at the last world.
int GameLoader::PlayableFrom(int index) const {
    const int count = static_cast<int>(worldSettings.size());
    for (int i = std::max(index, 0); i < count; ++i)
        if (LevelCount(worldSettings[static_cast<std::size_t>(i)]) > 0) return i;
    for (int i = std::min(index, count) - 1; i >= 0; --i)
        if (LevelCount(worldSettings[static_cast<std::size_t>(i)]) > 0) return i;
    return -1;
}

// Turns a progression into a place by taking off the level count of each world in turn. With
// worlds of 3 and 5 levels, progression 10 leaves 9 levels to pass: world 0 takes 3, one pass of
// world 1 takes 5, and 1 remains, so the place is world 1, level 1, with 2 rollovers.
std::optional<GameLoader::Place> GameLoader::PlaceOf(int progression) const {
    int world = PlayableFrom(0);
    if (world < 0) return std::nullopt;
    const int worldCount = static_cast<int>(worldSettings.size());
    // A progression below 1 is treated as 1, the first level of the first playable world.
    long long remaining = std::max(progression, 1) - 1LL;
    long long rollovers = 0;
    for (;;) {
        const auto levels =
            static_cast<long long>(LevelCount(worldSettings[static_cast<std::size_t>(world)]));
        if (remaining < levels) break;
        // When no later world has levels, PlayableFrom falls back to the nearest one below world +
        // 1, which is world itself. So next == world marks the last playable world.
        const int next = world + 1 < worldCount ? PlayableFrom(world + 1) : world;
        if (next == world) {
            // The world is played again and again: every further pass at once.
            const long long passes = remaining / levels;
            rollovers += passes;
            // What remains is below levels, so it is a valid position in this world. levels is
            // above 0 here, because PlayableFrom returns only worlds that have some.
            remaining -= passes * levels;
            break;
        }
        remaining -= levels;
        ++rollovers;
        world = next;
    }
    // Each rollover uses up at least one level, so both stay below the progression.
    return Place{world, static_cast<int>(remaining), static_cast<int>(rollovers)};
}

// Returns at least 1. Unlike LoadInt it does not store a default for an absent key; only a stored
// number below 1 is rewritten.
int GameLoader::CheckedProgression() {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (!store.HasKey(ProgressionKey)) return 1;
    const int stored = store.LoadInt(ProgressionKey, 1);
    // A value that was not an int has been set aside: the default stands.
    if (!store.HasKey(ProgressionKey)) return 1;
    if (stored >= 1) return stored;
    engine::Log::Warning("GameLoader: the saved progression " + std::to_string(stored) +
                         " is out of range; 1 is used and saved.");
    SaveInt(ProgressionKey, 1);
    return 1;
}

// Replaces only a negative count; an absent key is left absent.
void GameLoader::CheckAttempts() {
    engine::SaveStore& store = engine::SaveStore::Default();
    if (!store.HasKey(AttemptFailedKey)) return;
    const int stored = store.LoadInt(AttemptFailedKey, 0);
    if (!store.HasKey(AttemptFailedKey) || stored >= 0) return;
    engine::Log::Warning("GameLoader: the saved failed attempts " + std::to_string(stored) +
                         " are out of range; 0 is used and saved.");
    SaveInt(AttemptFailedKey, 0);
}

// Adding 1 to the largest int would overflow, which is undefined, so the value stays there. The
// key serves only the warning.
int GameLoader::Incremented(int value, std::string_view key) {
    if (value < std::numeric_limits<int>::max()) return value + 1;
    engine::Log::Warning("GameLoader: \"" + std::string(key) +
                         "\" is at its largest; it stays at " + std::to_string(value) + ".");
    return value;
}

void GameLoader::Load() {
    // A repaired or rolled-over place reaches the file in one write.
    engine::SaveGroup group;
    // These three reads store a 0 for an absent key, so they too belong inside the group.
    const int world = LoadWorld();
    const int level = LoadLevel();
    const int rollovers = LoadWorldProgressive();
    CheckAttempts();
    const int progression = CheckedProgression();

    // A forced level skips the comparison with the progression, so the saved world, level and
    // rollovers are not rewritten to match it. Its world is the first one listing it, or else the
    // playable world chosen for the stored index.
    if (forcedLevelSetting) {
        _currentLevelSetting = forcedLevelSetting;
        int listing = WorldListing(forcedLevelSetting);
        if (listing < 0) listing = PlayableWorldIndex(world);
        _currentWorldSetting =
            listing < 0 ? nullptr : worldSettings[static_cast<std::size_t>(listing)];
        return;
    }

    // The progression is what the player is shown, so it decides where the player stands.
    const std::optional<Place> wanted = PlaceOf(progression);
    // PlaceOf finds no place only when no world has levels. An empty world list ends here without
    // an error.
    if (!wanted) {
        if (!worldSettings.empty())
            engine::Log::Error("GameLoader: no world has levels; nothing is selected.");
        _currentWorldSetting = nullptr;
        _currentLevelSetting = nullptr;
        return;
    }
    const Place stored{world, level, rollovers};
    if (stored != *wanted) {
        // A win that finished a world leaves its level one past the end until this rollover.
        const std::optional<Place> before =
            progression > 1 ? PlaceOf(progression - 1) : std::nullopt;
        // With 3 levels in world 0 and more in world 1, winning at progression 3 saves level 3 and
        // progression 4. The stored place is then world 0, level 3, one past the place of
        // progression 3, while the wanted one is world 1, level 0, with 1 rollover. Inside a world
        // the next level already equals the wanted place, so only a finished world gets here.
        if (before && stored == Place{before->world, before->level + 1, before->rollovers}) {
            // Only says which worlds without levels were passed over.
            if (world + 1 < static_cast<int>(worldSettings.size()))
                (void)PlayableWorldIndex(world + 1);
            // Set for a repeat of the last playable world too, since that is also a rollover.
            _justUnlockedNewWorld = true;
        } else {
            engine::Log::Warning(
                "GameLoader: the saved world " + std::to_string(world) + ", level " +
                std::to_string(level) + " and rollovers " + std::to_string(rollovers) +
                " do not match the progression " + std::to_string(progression) + "; world " +
                std::to_string(wanted->world) + ", level " + std::to_string(wanted->level) +
                " and rollovers " + std::to_string(wanted->rollovers) + " are used and saved.");
            // CheckedProgression can return 1 without storing it; saving it here keeps the stored
            // progression in step with the place saved below.
            SaveInt(ProgressionKey, progression);
        }
        SaveWorld(wanted->world);
        SaveLevel(wanted->level);
        SaveWorldProgressive(wanted->rollovers);
    }

    // PlaceOf returned a world with levels and a level inside it, so the world is not null and
    // both positions are in range.
    _currentWorldSetting = worldSettings[static_cast<std::size_t>(wanted->world)];
    _currentLevelSetting =
        _currentWorldSetting->levelSettingList[static_cast<std::size_t>(wanted->level)];
    if (_currentWorldSetting->isLoopingWorld)
        _currentWorldSetting->UpdateDefaultLevelData(wanted->rollovers);
}

void GameLoader::IncrementLevel() {
    // The win's counters reach the file together: a kill between them would split the level
    // played from the progression shown.
    engine::SaveGroup group;
    SaveInt(AttemptFailedKey, 0);
    const int progression = LoadInt(ProgressionKey, 1);
    // At the limit neither counter moves, because raising the level alone would make the place
    // disagree with the progression.
    if (progression == std::numeric_limits<int>::max()) {
        engine::Log::Warning("GameLoader: the progression is at its largest; the level stays.");
    } else {
        // After the last level this saves a position one past the end, which Load below recognises
        // and turns into the rollover.
        SaveLevel(Incremented(LoadLevel(), LevelKey));
        SaveInt(ProgressionKey, progression + 1);
    }
    // Still inside the group, so the corrected place is written together with the win's counters.
    Load();
    // Load has just selected the level to play next, so it is that level's counter that starts at
    // 0.
    if (_currentLevelSetting) _currentLevelSetting->failedAttempts = 0;
}

void GameLoader::IncrementAttempt() {
    // Failures are counted twice: under the saved key, and on the selected level's setting. The
    // saved count rises even when no level is selected, and both stop at the largest int.
    SaveInt(AttemptFailedKey, Incremented(LoadInt(AttemptFailedKey, 0), AttemptFailedKey));
    if (!_currentLevelSetting) {
        engine::Log::Error("GameLoader: no level is selected to count the failed attempt on.");
        return;
    }
    int& attempts = _currentLevelSetting->failedAttempts;
    if (attempts < std::numeric_limits<int>::max()) ++attempts;
}

void GameLoader::LoadGame() {
    if (!_currentWorldSetting) {
        engine::Log::Error(
            "GameLoader: no world is selected, so there is no battle scene to load.");
        return;
    }
    LoadSceneWithTransition(_currentWorldSetting->sceneName);
}

void GameLoader::LoadMenu() {
    LoadSceneWithTransition(menuSceneName);
}

// Runs three steps in order: hide the screen, load the scene, show the screen again. Without a
// transition view nothing is loaded.
void GameLoader::LoadSceneWithTransition(const std::string& sceneName) {
    TransitionView* transition = _transitionView.Get();
    if (!transition) {
        engine::Log::Error("GameLoader: no transition view to load '" + sceneName + "' behind.");
        return;
    }
    // The callbacks run later, when this loader may be gone, so they hold a Ref and check it each
    // time instead of capturing this.
    engine::Ref<GameLoader> self(this);
    transition->TransitionToHide([self, sceneName] {
        GameLoader* loader = self.Get();
        if (!loader) return;
        loader->LoadScene(sceneName, [self] {
            GameLoader* loaded = self.Get();
            if (!loaded) return;
            // The view is fetched again after the load rather than kept from before, because the
            // scene change may have taken it away.
            if (TransitionView* view = loaded->_transitionView.Get())
                view->TransitionToShow(kReopenDelay, {});
        });
    });
}

void GameLoader::LoadScene(const std::string& sceneName, std::function<void()> onSceneLoaded) {
    if (!engine::Application::HasCurrent()) {
        engine::Log::Error("GameLoader: no application to load '" + sceneName + "' in.");
        return;
    }
    engine::SceneManager& scenes = engine::Application::Current().scenes();
    // Returning before a listener is registered means a refused load leaves none waiting, and
    // onSceneLoaded is not called.
    if (!scenes.LoadSceneAsync(sceneName)) return;  // the scene manager logged why
    // The number lets a handler find its own entry, even when two requests name the same scene.
    const std::uint64_t listener = ++_lastSceneLoadedListener;
    engine::Ref<GameLoader> self(this);
    _sceneLoadedListeners.push_back(
        {listener,
         scenes.OnSceneLoaded.Connect([self, sceneName, listener,
                                       callback = std::move(onSceneLoaded)](std::string_view name) {
             // The event can report other scenes, so the listener keeps waiting until its own name
             // comes.
             if (name != sceneName) return;
             GameLoader* loader = self.Get();
             if (!loader) return;
             // The entry goes before the callback runs, so a further load started there finds no
             // leftover listener from this one.
             loader->StopListening(listener);
             if (callback) callback();
         })});
}

// Runs inside the listener itself: the connection is reset (removed as a raise allows) before
// its entry goes, so the running handler is not torn down under itself.
void GameLoader::StopListening(std::uint64_t listener) {
    std::erase_if(_sceneLoadedListeners, [listener](SceneLoadedListener& l) {
        if (l.id != listener) return false;
        l.connection.Reset();
        return true;
    });
}

// Loads without a transition or callback; the caller waits on the routine. The name is taken by
// value because the coroutine can outlive the caller's string.
engine::Routine GameLoader::LoadSceneAsync(std::string sceneName) {
    if (!engine::Application::HasCurrent()) co_return;
    std::shared_ptr<engine::SceneLoad> operation =
        engine::Application::Current().scenes().LoadSceneAsync(sceneName);
    if (!operation) co_return;
    // Scenes here activate as soon as they are loaded, so there is no activation to release.
    while (!operation->isDone()) co_await engine::NextFrame();
}

// Rewrites the listed reward amounts of each level as the starting amount plus the increase times
// the world's position. World 0 therefore gets the starting amounts, and rewards not listed keep
// theirs.
void GameLoader::AdjustRewards() {
    if (!startingLevelSetting) {
        engine::Log::Error("AdjustRewards: no starting level setting.");
        return;
    }
    // A copy, so that a starting level inside the worlds does not feed its adjusted amounts to
    // the levels after it.
    const std::vector<ResourceAmountData> startingDefaults = startingLevelSetting->defaultRewards;
    const std::vector<ResourceAmountDatabase> startingChests = startingLevelSetting->chestRewards;
    // The three arrays are parallel, so position 0 holds the indices, increases and log name of
    // chest 1, and one loop can serve the three chests.
    const std::vector<int>* chestIndices[3] = {&chest1ResourcesIndex, &chest2ResourcesIndex,
                                               &chest3ResourcesIndex};
    const std::vector<float>* chestIncreases[3] = {
        &chest1ResourcesIncreaseBy, &chest2ResourcesIncreaseBy, &chest3ResourcesIncreaseBy};
    const char* chestNames[3] = {"chest 1", "chest 2", "chest 3"};

    for (std::size_t wi = 0; wi < worldSettings.size(); ++wi) {
        WorldSetting* world = worldSettings[wi];
        if (!world) continue;
        // The position in the list counts, null worlds included: with a null at position 1, the
        // world after it still uses 2.
        const float w = static_cast<float>(wi);
        for (LevelSetting* level : world->levelSettingList) {
            if (!level) continue;
            RaiseAmounts(level->defaultRewards, startingDefaults, defaultResourcesIndex,
                         defaultResourcesIncreaseBy, w, "default rewards", level->name);
            for (std::size_t chest = 0; chest < 3; ++chest) {
                // An empty index list means this chest is not adjusted. Testing it first avoids a
                // warning for levels that do not have the chest.
                if (chestIndices[chest]->empty()) continue;
                // The chest must exist both in the level being changed and in the starting level
                // it is calculated from.
                if (chest >= level->chestRewards.size() || chest >= startingChests.size()) {
                    engine::Log::Warning("AdjustRewards: '" + level->name +
                                         "' or the starting level has no " + chestNames[chest] +
                                         "; skipped.");
                    continue;
                }
                RaiseAmounts(level->chestRewards[chest].resourceAmountList,
                             startingChests[chest].resourceAmountList, *chestIndices[chest],
                             *chestIncreases[chest], w, chestNames[chest], level->name);
            }
        }
    }
    engine::Log::Info("Adjusted Economy");
}
