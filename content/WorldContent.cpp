#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "battle/lanes/LevelWaveData.hpp"
#include "battle/lanes/Wave.hpp"
#include "battle/units/UnitData.hpp"
#include "board/CellType.hpp"
#include "board/LevelLayout.hpp"
#include "content/GameContent.hpp"
#include "engine/core/Log.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/LevelEconomy.hpp"
#include "framework/records/LevelSetting.hpp"
#include "framework/records/LevelVisualData.hpp"
#include "framework/records/WorldSetting.hpp"
#include "framework/resources/ResourceData.hpp"

namespace {

namespace names = content_names;

// The board: 5 columns by 6 rows, every cell open.
constexpr int kGridWidth = 6;
constexpr int kGridHeight = 6;

// An item offered or placed: "<type> <level>".
struct ItemRef {
    std::string_view type;
    int level = 1;
};

// An item on the board from the start.
struct PlacedItem {
    ItemRef item;
    int x = 0;
    int y = 0;
    bool movable = false;
};

// The tuning of one level. Wave powers rise within a level and from level to level; the
// offers repeat over the waves when there are fewer offer sets than waves.
struct LevelRow {
    std::vector<float> wavePowers;
    // Enemy kinds by weight: Grunt, Smasher, Slinger, Sparker, Hexcaster, Cinderling.
    float grunt = 1.0f;
    float smasher = 0.0f;
    float slinger = 0.0f;
    float sparker = 0.0f;
    float hexcaster = 0.0f;
    float cinderling = 0.0f;
    // Sent once in the last wave, halfway through its spawns: the evolved Hexcaster.
    bool adeptInLastWave = false;
    // An arena level: fought on open ground by the weapons, against the arena's kinds by
    // weight: Crawler, Hurler, Skitter, Twinhead. Its board offers the pieces that need no lane.
    bool arena = false;
    float crawler = 0.0f;
    float hurler = 0.0f;
    float skitter = 0.0f;
    float twinhead = 0.0f;
    bool bossInLastWave = false;
    // Lanes of a wave, drawn at random; fixed lane weights (left to right) replace the draw.
    int lanesPerWave = 1;
    std::vector<float> laneWeights;
    engine::Vector2 spawnDelayStart{1.5f, 2.0f};
    engine::Vector2 spawnDelayEnd{1.0f, 1.5f};
    float enemyHealth = 1.0f;
    float enemyAttack = 1.0f;
    int progressionPoints = 10;
    int coinsPerWave = 20;
    int goldReward = 50;
    int gemsReward = 0;
    // Sizes the chests, and from 3 on every win brings a key.
    int rewardTier = 1;
    // Light sources sit just left of the grid (x = -1) and shine along their row.
    int sourceRow = 2;
    bool secondSource = false;
    int secondSourceRow = 4;
    std::vector<PlacedItem> placedItems;
    std::vector<std::vector<ItemRef>> offers;
    // Dealt before any other offer, three to a deal, until the list is used up.
    std::vector<ItemRef> customDeals;
    // The level's own grid, row y = 0 first: '.' open, 'L' locked until a key opens it, 'P'
    // pre-filled, ' ' no cell. Empty: the world's open grid.
    std::vector<std::string_view> cells;
};

// What a retry makes easier: more coins per wave and weaker enemies.
struct RetryRow {
    int extraCoins;
    float enemyHealth;  // multiplies the enemies' health
    float enemyAttack;  // added to their attack multiplier
};

constexpr RetryRow kRetries[] = {
    {10, 0.8f, -0.1f},
    {20, 0.6f, -0.25f},
};

const std::vector<LevelRow>& Levels() {
    static const std::vector<LevelRow> levels = [] {
        std::vector<LevelRow> rows;
        const ItemRef barracks{names::Barracks, 1};
        const ItemRef mirror{names::Reflector, 1};
        const ItemRef range{names::Range, 1};
        const ItemRef pit{names::Pit, 1};
        // The coil is locked until the player's level 3: the fixed offers keep to what is
        // open from the start.
        const ItemRef mint{names::CoinGenerator, 1};
        const ItemRef ward{names::ShieldGenerator, 1};
        const ItemRef arrowPost{names::ArrowTowerItem, 1};
        const ItemRef beamPost{names::BeamTowerItem, 1};
        const ItemRef conduit{names::Pipe, 1};
        const ItemRef wall{names::Blocker, 1};
        const ItemRef lantern{names::LightSource, 1};
        const ItemRef purse{names::Purse, 1};
        // Splits a row's ray up and down its column.
        const ItemRef splitter{names::Reflector, 2};

        LevelRow first;  // a handful of grunts; the first battle's lessons teach the board
        first.wavePowers = {3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
        first.slinger = 0.2f;
        // Only the middle lane, the one the board's middle column spawns into.
        first.laneWeights = {0.0f, 1.0f, 0.0f};
        first.progressionPoints = 6;
        first.coinsPerWave = 25;
        first.goldReward = 50;
        // A wallet pays only in what it holds, even a price of none: from the first win on it
        // holds gems, so the first upgrades (gold only) can be paid.
        first.gemsReward = 1;
        // Two rays, along rows 2 and 4: the lower one for the first unit, the upper one for
        // the mirror that turns it down the middle column.
        first.secondSource = true;
        first.secondSourceRow = 4;
        // The deals in a fixed order, each lesson's piece first (the lessons drag the dock's
        // first item): a barracks, a mirror, an archery range, a barracks to merge, then a
        // range; the others are pieces that wait for a free ray.
        // Beyond the fixed deals (a refresh), the usual draw.
        first.offers = {
            {barracks, barracks, mirror}, {barracks, range, mirror}, {barracks, range, mint}};
        first.customDeals = {barracks, mint,     ward, mirror, range, mint,     range, mint,
                             ward,     barracks, mint, ward,   range, barracks, mint};
        rows.push_back(first);

        LevelRow arena;  // the first arena: the weapons hold the base; the board arms it
        arena.arena = true;
        arena.wavePowers = {8.0f, 12.0f, 17.0f, 24.0f};
        arena.enemyHealth = 1.5f;
        arena.crawler = 1.0f;
        arena.hurler = 0.4f;
        arena.skitter = 0.4f;
        arena.twinhead = 0.3f;
        arena.spawnDelayStart = {1.4f, 1.9f};
        arena.spawnDelayEnd = {0.9f, 1.4f};
        arena.progressionPoints = 8;
        arena.coinsPerWave = 25;
        arena.goldReward = 60;
        arena.rewardTier = 1;
        arena.offers = {{ward, mirror, mint}, {ward, lantern, conduit}, {mint, ward, mirror}};
        rows.push_back(arena);

        LevelRow second;
        second.wavePowers = {6.0f, 9.0f, 12.0f, 15.0f};
        second.slinger = 0.4f;
        second.smasher = 0.2f;
        second.hexcaster = 0.2f;
        second.cinderling = 0.2f;
        second.lanesPerWave = 2;
        // The same two lanes every wave, so what the player builds for them keeps its use.
        second.laneWeights = {1.0f, 0.0f, 1.0f};
        second.spawnDelayStart = {1.3f, 1.8f};
        second.spawnDelayEnd = {0.9f, 1.3f};
        second.enemyHealth = 1.2f;
        second.progressionPoints = 10;
        second.goldReward = 70;
        second.sourceRow = 3;
        // Two lanes to hold: one lit row each.
        second.secondSource = true;
        second.secondSourceRow = 1;
        second.offers = {{barracks, range, mirror},
                         {pit, barracks, purse},
                         {range, mirror, arrowPost},
                         {barracks, pit, ward}};
        second.cells = {"......", "......", "......", "......", ".....L", "....LL"};
        second.rewardTier = 2;
        rows.push_back(second);

        LevelRow third;
        third.wavePowers = {10.0f, 15.0f, 20.0f, 26.0f};
        third.smasher = 0.4f;
        third.slinger = 0.5f;
        third.sparker = 0.2f;
        third.hexcaster = 0.2f;
        third.cinderling = 0.2f;
        third.adeptInLastWave = true;
        third.lanesPerWave = 2;
        third.laneWeights = {0.0f, 1.0f, 1.0f};
        third.spawnDelayStart = {1.2f, 1.6f};
        third.spawnDelayEnd = {0.8f, 1.2f};
        third.enemyHealth = 1.4f;
        third.enemyAttack = 1.1f;
        third.progressionPoints = 14;
        third.goldReward = 90;
        third.gemsReward = 1;
        third.sourceRow = 1;
        third.secondSource = true;
        third.secondSourceRow = 3;
        third.placedItems = {{wall, 2, 4, false}};
        third.offers = {{barracks, range, mirror},
                        {range, pit, purse},
                        {arrowPost, mirror, mint},
                        {barracks, beamPost, ward}};
        // The board opens with a splitting mirror and two soldiers to feed with it.
        third.customDeals = {splitter, barracks, range};
        third.cells = {".....P", "......", "......", "......", "......", "LL...."};
        third.rewardTier = 3;
        rows.push_back(third);

        LevelRow fourth;
        fourth.wavePowers = {14.0f, 19.0f, 25.0f, 31.0f, 38.0f};
        fourth.smasher = 0.5f;
        fourth.slinger = 0.6f;
        fourth.sparker = 0.4f;
        fourth.bossInLastWave = true;
        fourth.lanesPerWave = 3;
        fourth.spawnDelayStart = {1.1f, 1.5f};
        fourth.spawnDelayEnd = {0.7f, 1.1f};
        fourth.enemyHealth = 1.5f;
        fourth.enemyAttack = 1.15f;
        fourth.progressionPoints = 18;
        fourth.goldReward = 110;
        fourth.gemsReward = 2;
        fourth.sourceRow = 1;
        fourth.secondSource = true;
        fourth.secondSourceRow = 4;
        fourth.coinsPerWave = 25;
        fourth.placedItems = {{splitter, 3, 1, false}};
        fourth.offers = {{barracks, range, splitter},
                         {range, pit, lantern},
                         {arrowPost, mirror, mint},
                         {beamPost, range, splitter},
                         {pit, range, lantern}};
        fourth.cells = {"......", ".....L", ".....L", "......", "......", "P....."};
        fourth.rewardTier = 4;
        rows.push_back(fourth);

        LevelRow fifth;
        fifth.wavePowers = {14.0f, 19.0f, 24.0f, 29.0f, 34.0f, 38.0f};
        fifth.grunt = 0.8f;
        fifth.smasher = 0.6f;
        fifth.slinger = 0.7f;
        fifth.sparker = 0.5f;
        fifth.bossInLastWave = true;
        fifth.lanesPerWave = 3;
        fifth.spawnDelayStart = {1.0f, 1.4f};
        fifth.spawnDelayEnd = {0.6f, 1.0f};
        fifth.enemyHealth = 1.6f;
        fifth.enemyAttack = 1.15f;
        fifth.progressionPoints = 22;
        fifth.goldReward = 130;
        fifth.gemsReward = 2;
        fifth.sourceRow = 2;
        fifth.secondSource = true;
        fifth.secondSourceRow = 5;
        fifth.coinsPerWave = 25;
        fifth.placedItems = {{wall, 1, 0, false}, {splitter, 3, 2, false}};
        fifth.offers = {{barracks, range, splitter},
                        {range, pit, lantern},
                        {arrowPost, beamPost, purse},
                        {pit, range, splitter},
                        {range, lantern, mirror}};
        fifth.cells = {"......", "......", ".....L", "......", "......", "P...LL"};
        fifth.rewardTier = 5;
        rows.push_back(fifth);

        LevelRow sixth;
        sixth.wavePowers = {12.0f, 18.0f, 26.0f, 34.0f, 42.0f, 52.0f};
        sixth.grunt = 0.7f;
        sixth.smasher = 0.7f;
        sixth.slinger = 0.7f;
        sixth.sparker = 0.6f;
        sixth.bossInLastWave = true;
        sixth.lanesPerWave = 3;
        sixth.spawnDelayStart = {0.9f, 1.3f};
        sixth.spawnDelayEnd = {0.5f, 0.9f};
        sixth.enemyHealth = 1.7f;
        sixth.enemyAttack = 1.25f;
        sixth.progressionPoints = 26;
        sixth.goldReward = 160;
        sixth.gemsReward = 3;
        sixth.sourceRow = 3;
        sixth.secondSource = true;
        sixth.secondSourceRow = 0;
        sixth.coinsPerWave = 30;
        sixth.placedItems = {{wall, 2, 1, false}, {wall, 2, 5, false}, {splitter, 4, 3, false}};
        sixth.offers = {{barracks, range, splitter}, {range, pit, lantern},
                        {arrowPost, beamPost, mint}, {pit, range, splitter},
                        {range, lantern, mirror},    {beamPost, pit, ward}};
        sixth.cells = {".....P", "......", "......", ".....L", ".....L", "P....."};
        sixth.rewardTier = 6;
        rows.push_back(sixth);
        return rows;
    }();
    return levels;
}

const BagItemData* FindItem(GameContent& content, const ItemRef& ref) {
    const std::string name = std::string(ref.type) + " " + std::to_string(ref.level);
    const BagItemData* item = content.assets.Find<BagItemData>(name);
    if (!item) engine::Log::Warning("World content: no item '" + name + "'.");
    return item;
}

std::vector<const BagItemData*> FindItems(GameContent& content, const std::vector<ItemRef>& refs) {
    std::vector<const BagItemData*> items;
    for (const ItemRef& ref : refs)
        if (const BagItemData* item = FindItem(content, ref)) items.push_back(item);
    return items;
}

void AddReward(std::vector<ResourceAmountData>& list, const ResourceData* resource, int amount) {
    if (resource && amount > 0) list.emplace_back(resource, amount);
}

LevelWaveData& BuildWaves(GameContent& content, const std::string& levelName, const LevelRow& row) {
    LevelWaveData& data = content.assets.Add<LevelWaveData>(levelName + " Waves");
    const UnitData* grunt = content.assets.Find<UnitData>(names::Grunt);
    const UnitData* smasher = content.assets.Find<UnitData>(names::Smasher);
    const UnitData* slinger = content.assets.Find<UnitData>(names::Slinger);
    const UnitData* sparker = content.assets.Find<UnitData>(names::Sparker);
    const UnitData* hexcaster = content.assets.Find<UnitData>(names::Hexcaster);
    const UnitData* cinderling = content.assets.Find<UnitData>(names::Cinderling);
    const UnitData* adept = content.assets.Find<UnitData>(names::HexcasterAdept);
    const UnitData* warlord = content.assets.Find<UnitData>(names::Warlord);
    const UnitData* crawler = content.assets.Find<UnitData>(names::Crawler);
    const UnitData* hurler = content.assets.Find<UnitData>(names::Hurler);
    const UnitData* skitter = content.assets.Find<UnitData>(names::Skitter);
    const UnitData* twinhead = content.assets.Find<UnitData>(names::Twinhead);
    const std::size_t count = row.wavePowers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Wave& wave = data.waves.emplace_back();
        wave.wavePower = row.wavePowers[i];
        wave.randomLaneCount = row.lanesPerWave;
        if (!row.laneWeights.empty()) {
            wave.randomLanePick = false;
            wave.laneWeights = row.laneWeights;
        }
        const std::pair<const UnitData*, float> laneKinds[] = {
            {grunt, row.grunt},     {smasher, row.smasher},     {slinger, row.slinger},
            {sparker, row.sparker}, {hexcaster, row.hexcaster}, {cinderling, row.cinderling}};
        const std::pair<const UnitData*, float> arenaKinds[] = {
            {crawler, row.crawler},   {hurler, row.hurler}, {skitter, row.skitter},
            {twinhead, row.twinhead}, {nullptr, 0.0f},      {nullptr, 0.0f}};
        for (const auto& [kind, weight] : row.arena ? arenaKinds : laneKinds)
            if (kind && weight > 0.0f) wave.unitWeights.push_back({kind, weight});
        if (row.bossInLastWave && i + 1 == count && warlord) {
            wave.hasForcedUnits = true;
            wave.forcedUnits.push_back({warlord, 1.0f});
        }
        if (row.adeptInLastWave && i + 1 == count && adept) {
            wave.hasForcedUnits = true;
            wave.forcedUnits.push_back({adept, 0.5f});
        }
    }
    // The spawner normalises the weights of the wave it runs.
    data.OnValidate();
    data.waveProgressor.progressionPoints = row.progressionPoints;
    data.ResetProgressor();
    return data;
}

LevelEconomy& BuildEconomy(GameContent& content, const std::string& name, const LevelRow& row,
                           int extraCoins, const RetryRow* retry) {
    LevelEconomy& economy = content.assets.Add<LevelEconomy>(name);
    for (std::size_t i = 0; i < row.wavePowers.size(); ++i) {
        WaveEconomy& wave = economy.waveEconomies.emplace_back();
        wave.silverCoinsEarning = row.coinsPerWave + extraCoins;
        wave.unitPlacementBy = UnitPlacementBy::Unit;
        if (!row.offers.empty())
            wave.itemsToShow = FindItems(content, row.offers[i % row.offers.size()]);
        if (retry) {
            wave.overrideEnemySettings = true;
            wave.enemyHealthMultiplier = retry->enemyHealth;
            wave.enemyAttackMultiplier = retry->enemyAttack;
        }
    }
    return economy;
}

const LevelLayout* BuildLevelLayout(GameContent& content, const std::string& name,
                                    const std::vector<std::string_view>& cells) {
    if (cells.empty()) return nullptr;
    LevelLayout& layout = content.assets.Add<LevelLayout>(name);
    layout.gridWidth = kGridWidth;
    layout.gridHeight = kGridHeight;
    layout.cellList.assign(static_cast<std::size_t>(kGridWidth * kGridHeight), CellType::EmptyCell);
    for (int y = 0; y < kGridHeight && y < static_cast<int>(cells.size()); ++y) {
        const std::string_view row = cells[static_cast<std::size_t>(y)];
        for (int x = 0; x < kGridWidth && x < static_cast<int>(row.size()); ++x) {
            CellType type = CellType::EmptyCell;
            switch (row[static_cast<std::size_t>(x)]) {
                case 'L':
                    type = CellType::Locked;
                    break;
                case 'P':
                    type = CellType::Prefilled;
                    break;
                case ' ':
                    type = CellType::None;
                    break;
                default:
                    break;
            }
            layout.cellList[static_cast<std::size_t>(x * kGridHeight + y)] = type;
        }
    }
    layout.CreateData();
    return &layout;
}

void BuildLayout(GameContent& content) {
    LevelLayout& layout = content.assets.Add<LevelLayout>("Emberfields Grid");
    layout.gridWidth = kGridWidth;
    layout.gridHeight = kGridHeight;
    layout.cellList.assign(static_cast<std::size_t>(kGridWidth * kGridHeight), CellType::EmptyCell);
    layout.CreateData();
    content.gridLayout = &layout;
}

}  // namespace

void BuildWorld(GameContent& content) {
    BuildLayout(content);

    WorldSetting& world = content.assets.Add<WorldSetting>(std::string(names::FirstWorld));
    world.worldName = std::string(names::FirstWorld);
    world.sceneName = "Game";
    world.worldIndex = 0;
    world.levelSmallIcon = content.Sprite("Emberfields Icon");
    world.levelBigBG = content.Sprite("Emberfields Banner");
    world.levelBackgroundSky = content.Sprite("Emberfields Sky");
    world.levelBackgroundGroundLeft = content.Sprite("Emberfields Ground Left");
    world.levelBackgroundGroundMiddle = content.Sprite("Emberfields Ground Middle");
    world.levelBackgroundGroundRight = content.Sprite("Emberfields Ground Right");
    world.levelVisualData = &content.assets.Add<LevelVisualData>("Emberfields Look");
    content.world = &world;

    const std::vector<LevelRow>& rows = Levels();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const LevelRow& row = rows[index];
        const int number = static_cast<int>(index) + 1;
        const std::string name = "Level " + std::to_string(number);
        LevelSetting& level = content.assets.Add<LevelSetting>(name);

        level.levelWaveData = &BuildWaves(content, name, row);
        level.levelEconomy = &BuildEconomy(content, name + " Economy", row, 0, nullptr);
        for (std::size_t r = 0; r < std::size(kRetries); ++r)
            level.levelAttemptEconomies.push_back(
                &BuildEconomy(content, name + " Retry " + std::to_string(r + 1), row,
                              kRetries[r].extraCoins, &kRetries[r]));
        if (row.arena) content.arenaLevels.push_back(&level);
        // A key comes with every win from the third tier on.
        if (row.rewardTier >= 3)
            AddReward(level.levelEconomy->hiddenResourcesToAdd, content.keys, 1);

        level.enemySpawnDelayRangeStart = row.spawnDelayStart;
        level.enemySpawnDelayRangeEnd = row.spawnDelayEnd;
        level.enemyHealthMultiplier = row.enemyHealth;
        level.enemyAttackMultiplier = row.enemyAttack;
        // The menus' enemy and boss lists, from what the waves spawn.
        level.UpdateEnemyList();

        // Light sources shine right, along their row, from just left of the grid.
        level.defaultSourcePosition = {-1.0f, static_cast<float>(row.sourceRow)};
        level.defaultSourceRotation = {0.0f, 0.0f, 0.0f};
        level.additionalFixedSource = row.secondSource;
        if (row.secondSource) {
            level.defaultSourcePositionAdditional = {-1.0f,
                                                     static_cast<float>(row.secondSourceRow)};
            level.defaultSourceRotationAdditional = {0.0f, 0.0f, 0.0f};
        }
        for (const PlacedItem& placed : row.placedItems)
            if (const BagItemData* item = FindItem(content, placed.item))
                level.predefinedUnitItemsToPlace.push_back(
                    {item,
                     placed.movable,
                     {static_cast<float>(placed.x), static_cast<float>(placed.y)}});

        AddReward(level.defaultRewards, content.gold, row.goldReward);
        AddReward(level.defaultRewards, content.gems, row.gemsReward);
        // Experience for the player's level: the first win reaches level 2, and every later win
        // brings 5 more than the one before it.
        AddReward(level.defaultRewards, content.experience, 15 + 5 * number);
        // Three chests: some gold, gems, then a larger pile of gold with a key.
        level.chestRewards.emplace_back(std::vector<ResourceAmountData>{});
        const int tier = row.rewardTier;
        AddReward(level.chestRewards.back().resourceAmountList, content.gold, 20 * tier);
        level.chestRewards.emplace_back(std::vector<ResourceAmountData>{});
        AddReward(level.chestRewards.back().resourceAmountList, content.gems, 1 + tier / 2);
        level.chestRewards.emplace_back(std::vector<ResourceAmountData>{});
        AddReward(level.chestRewards.back().resourceAmountList, content.gold, 40 * tier);
        AddReward(level.chestRewards.back().resourceAmountList, content.keys, 1);

        level.customItemsList = FindItems(content, row.customDeals);
        if (const LevelLayout* layout = BuildLevelLayout(content, name + " Grid", row.cells))
            content.levelLayouts.emplace_back(&level, layout);
        world.levelSettingList.push_back(&level);
        content.levels.push_back(&level);
    }
    AddReward(world.defaultRewards, content.gold, 200);
    AddReward(world.defaultRewards, content.gems, 5);
}
