#pragma once

#include <vector>

#include "battle/ILevelRunState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/resources/ResourceData.hpp"

namespace engine {
class SignalBus;
class SpriteRenderer;
}  // namespace engine

class CombatUnit;
class ConvertibleResources;
class GameLoader;
class InventoryData;
class ItemRarity;
class LevelSetting;
class LevelVisualData;
class PlayerHealth;
class PlayerResource;
class ReviveOfferView;
class RewardManager;
class SkillCard;
class SkillSelection;
class SpawnZoneBase;
class StatsHolder;
class TimeManager;
class WaveSpawner;

// Runs one battle level: hands the waves to the spawner, opens the board between waves, starts
// each wave after the player confirms the board, wins after the last wave or fails when the base
// falls, grants the full or partial rewards and sends the player back to the menu. It also holds
// the level's damage range that colours the damage numbers.
class LevelManager : public engine::Component, public ILevelRunState {
public:
    // Seconds of unscaled time between the fight button and the wave.
    static constexpr float kWaveStartDelay = 1.5f;
    // Seconds of scaled time between a wave's end and the next board phase.
    static constexpr float kBoardReopenDelay = 2.0f;

    // Editor-set: the run inventory record, emptied when the level starts.
    InventoryData* inventoryData = nullptr;
    // Editor-set: the damage stats averaged when the level starts.
    engine::Ref<StatsHolder> damageStats;
    // Editor-set: the colour of damage numbers by hit strength.
    engine::Gradient dmgColorGradient;
    const engine::Sprite* criticalSprite = nullptr;
    // Editor-set: the in-run currency, reset to 0 when the level starts.
    const ResourceData* silverCoin = nullptr;
    // Editor-set: where the player's units land when no lane is used.
    engine::Ref<SpawnZoneBase> playerUnitSpawnZone;
    // Editor-set: the rarities whose rewards are granted, in part, when the level is lost.
    std::vector<const ItemRarity*> rewardRarities;
    // Editor-set: the battle field's seven background layers.
    engine::Ref<engine::SpriteRenderer> levelBackgroundSky;
    engine::Ref<engine::SpriteRenderer> levelBackgroundGroundLeft;
    engine::Ref<engine::SpriteRenderer> levelBackgroundGroundMiddle;
    engine::Ref<engine::SpriteRenderer> levelBackgroundGroundRight;
    engine::Ref<engine::SpriteRenderer> levelBackgroundGroundLeft2;
    engine::Ref<engine::SpriteRenderer> levelBackgroundGroundMiddle2;
    engine::Ref<engine::SpriteRenderer> levelBackgroundGroundRight2;
    // The current world's enemy look, copied when the level starts.
    const LevelVisualData* levelVisualData = nullptr;

    // The running wave's skill progress, 0 to 1.
    engine::Event<float> OnSkillProgressed;
    engine::Event<bool> OnSkillProgressVisibility;

    void Inject(engine::Resolver& resolver) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
#ifdef GAME_DEBUG_KEYS
    // The debug shortcuts: C, W, F, A and R, in that order, each on the frame its key goes down.
    void OnUpdate() override;
#endif

    // The game loader's current level; null only when no loader was injected.
    LevelSetting* CurrentLevelSetting() const override;
    const LevelVisualData* CurrentLevelVisualData() const override {
        return levelVisualData;
    }
    SpawnZoneBase* PlayerUnitSpawnZone() const override {
        return playerUnitSpawnZone.Get();
    }
    // 0-based; 0 without a spawner.
    int ActiveWaveIndex() const;
    const engine::Gradient& DmgColorGradient() const override {
        return dmgColorGradient;
    }
    const engine::Sprite* CriticalSprite() const {
        return criticalSprite;
    }
    float AverageDmg() const {
        return _averageDmg;
    }
    float DefaultReward() const {
        return _defaultReward;
    }
    int WaveNumber() const {
        return ActiveWaveIndex() + 1;
    }
    // The waves of the spawner's level wave data; 0 without them.
    int TotalWaves() const;
    float SkillProgress() const {
        return _skillProgress;
    }
    bool IsWaveActive() const {
        return _isWaveActive;
    }
    bool IsFailed() const {
        return _failed;
    }
    bool IsCompleted() const {
        return _completed;
    }
    // A fallen base's revive offer is waiting for its answer.
    bool IsReviveOfferOpen() const {
        return _reviveOpen;
    }
    bool ReviveOffered() const {
        return _reviveOffered;
    }
    GameLoader* Loader() const;
    // Where dmg lies in the level's damage range, 0 to 1; 0 when the range is empty.
    float GetDamageStrength(float dmg) const override;

    // Grants the completion rewards and fires CombatSignals::LevelCompleted, once per level.
    void CompleteLevel();
    // Fires CombatSignals::PlayerDied, then CombatSignals::LevelFailed, once per level.
    void FailLevel();
    // Fires CombatSignals::LevelCompleted without granting, then ends the combat.
    void ForceLoadNext();
    void EndCombat();
    // The active economy's hidden resources first, then every reward with a resource.
    void GainRewards(const std::vector<ResourceAmountData>& rewards);
    // The completion rewards of the failure rarities at the share of the waves reached (at the
    // fall, once the level has failed).
    std::vector<ResourceAmountData> GetRewardsPartial() const;
    std::vector<ResourceAmountData> GetRewardsPartial(float progress) const;
    void GainRewardsHalf();
    // The completion rewards, converted when the level started.
    const std::vector<ResourceAmountData>& GetRewards() const {
        return _rewardsListOnComplete;
    }
    void OfferRevive();
    // Clears the running wave and steps the spawner back; the board opens again after it. Play
    // resumes when the level was stopped for the revive offer.
    void Revive();
    // The scene's revive offer while it is enabled, or null: a fallen base opens it first.
    void SetReviveOfferView(ReviveOfferView* offer);
    // Makes the first three chests of the level claimable, whatever the amount.
    void RewardChests(int amount);
    // Starts the next wave after the fight delay; the fight button's handler.
    void SpawnNextWave();
    void CrossFadeSprites(engine::SpriteRenderer& oldRenderer, engine::SpriteRenderer& newRenderer,
                          const engine::Sprite* sprite, float duration);
    void SetTheme(bool isDay);

private:
    void StartLevel();
    void SetDamageRange();
    void SetBackgrounds();
    void PrepareCompletionRewards();
    void ResetSilverCoins();
    int CurrentProgression() const;
    float BaseHealth() const;
    // (active wave index + 1) / waves; 0 without waves.
    float ReachedProgress() const;

    void SpawnWaveNow();
    void OpenInventory();
    void OnWaveCompleted(int waveIndex, bool isLastWave);
    void OnProgressorPointReached(int waveIndex, int progressorPointIndex,
                                  int progressPointInLevel);
    void OnSkillCardSelected(SkillCard* card);
    void OnWaveUnitRemoved(CombatUnit* unit);
    void OnPlayerDeath();
    void OnLevelEnd();
    void OnLevelComplete();
    void OnLevelFailed();
    void OnEndCombat();

    void Grant(const ResourceAmountData& reward);
    // Moves the converter's fixed outcomes on by what of the completion lines was granted.
    void UseForcedOutcomes(const std::vector<int>& grantedPerLine);

    engine::Ref<WaveSpawner> _waveSpawner;
    engine::Ref<SkillSelection> _skillSelection;
    engine::SignalBus* _signalBus = nullptr;
    engine::Ref<PlayerHealth> _playerHealth;
    engine::Ref<PlayerResource> _playerResource;
    engine::Ref<GameLoader> _gameLoader;
    engine::Ref<TimeManager> _timeManager;
    engine::Ref<PlayerHealth> _player;
    engine::Ref<RewardManager> _rewardManager;
    engine::Ref<ConvertibleResources> _convertibleResources;
    engine::Ref<ReviveOfferView> _reviveOfferView;
    // Made in OnEnable, ended in OnDisable.
    engine::ScopedConnections _subscriptions;

    float _skillProgress = 0.0f;
    std::vector<ResourceAmountData> _rewardsListOnComplete;
    bool _reviveOffered = false;
    // Offered and not yet answered: the game stands still and the level is neither won nor lost
    // by a wave meanwhile.
    bool _reviveOpen = false;
    float _averageDmg = 0.0f;
    // x the lower end, y the upper end.
    engine::Vector2 _dmgRange;
    bool _isWaveActive = false;
    float _defaultReward = 0.0f;
    bool _died = false;
    engine::SignalBus* _signal = nullptr;
    bool _failed = false;
    // The share of the waves reached when the level failed.
    float _failedProgress = 0.0f;
    bool _completed = false;
    bool _advanced = false;
    // The forced clear of a revive is in progress: its wave report is no completion.
    bool _reviving = false;

    // One step through a random resource's fixed outcomes taken by the completion preview:
    // the completion line it made, and the converter's position before and after it.
    struct ForcedStep {
        int randomIndex = 0;
        int line = 0;
        int take = 0;
        int indexBefore = 0;
        int leftBefore = 0;
        int indexAfter = 0;
        int leftAfter = 0;
    };
    std::vector<ForcedStep> _forcedSteps;
};
