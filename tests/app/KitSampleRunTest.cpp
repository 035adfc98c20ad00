#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/KitHost.hpp"
#include "content/KitSampleLevels.hpp"
#include "content/KitSampleScene.hpp"
#include "content/KitSampleWiring.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/save/SaveStore.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/stats/Stat.hpp"
#include "kit/buildings/TriggeredUpgradeable.hpp"
#include "kit/character/CharacterMoverStateMachine.hpp"
#include "kit/props/Effector.hpp"
#include "kit/props/SensorTrigger.hpp"
#include "kit/stacks/LinearStackModule.hpp"
#include "kit/storage/PlayerStorage.hpp"
#include "kit/zones/CollectResourceTrigger.hpp"
#include "kit/zones/ResourceTriggerSink.hpp"
#include "kit/zones/TriggerBase.hpp"

#include "tests/app/HostTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& line, const std::string& start) {
    return line.rfind(start, 0) == 0;
}

constexpr const char* kSpeedBought = "  kit: Kit Walk Speed upgraded to level ";

// The account's lines of payments, buildings and mill levels, in order (the walking speed's
// levels left out: they are bought whenever the coins allow).
std::vector<std::string> Purchases(const std::string& account) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(account))
        if (StartsWith(line, "  kit: paid ") || StartsWith(line, "  kit: unlocked ") ||
            (line.find(" upgraded to level ") != std::string::npos &&
             !StartsWith(line, kSpeedBought)))
            lines.push_back(line);
    return lines;
}

// Per resource: what the account says was picked up less what it says was paid.
std::map<std::string, float> Kept(const std::string& account) {
    std::map<std::string, float> kept;
    for (const std::string& line : Lines(account)) {
        char name[32] = {};
        float amount = 0.0f;
        if (std::sscanf(line.c_str(), "  kit: picked up %f %31s", &amount, name) == 2)
            kept[name] += amount;
        else if (std::sscanf(line.c_str(), "  kit: paid %f %31s into", &amount, name) == 2)
            kept[name] -= amount;
        else if (StartsWith(line, kSpeedBought) &&
                 std::sscanf(line.c_str() + line.find(" for "), " for %f %31s", &amount, name) == 2)
            kept[name] -= amount;
    }
    return kept;
}

std::optional<engine::SaveDocument> ReadSave(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::SaveStore::ParseDocument(bytes);
}

// A record's value in the save, or null.
nlohmann::json Record(const engine::SaveDocument& document, const std::string& key) {
    const auto entry = document.entries.find(key);
    return entry == document.entries.end() ? nlohmann::json() : entry->at("value");
}

// The saved wallet, by resource identifier (Wood 101, Stone 102, Coin 103).
std::map<int, float> Wallet(const engine::SaveDocument& document) {
    std::map<int, float> wallet;
    const nlohmann::json record = Record(document, "KitWallet");
    if (record.is_object())
        for (const auto& entry : record.at("resources"))
            wallet[entry.at("resourceId").get<int>()] = entry.at("resourceValue").get<float>();
    return wallet;
}

float Paid(const engine::SaveDocument& document, const std::string& key) {
    const nlohmann::json record = Record(document, key);
    return record.is_object() ? record.at("submittedAmount").get<float>() : -1.0f;
}

engine::SceneObject* Find(engine::Application& app, const char* name) {
    engine::Scene* scene = app.scenes().activeScene();
    return scene ? scene->FindObject(name) : nullptr;
}

// The account's lines from "Kit level <level> started" up to the next level's start.
std::string LevelPart(const std::string& account, int level) {
    std::string part;
    bool in = false;
    for (const std::string& line : Lines(account)) {
        if (StartsWith(line, "Kit level ") && line.ends_with(" started"))
            in = line == "Kit level " + std::to_string(level) + " started";
        if (in) part += line + "\n";
    }
    return part;
}

// The account's level lines, in order.
std::vector<std::string> LevelLines(const std::string& account) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(account))
        if (StartsWith(line, "Kit level ") || StartsWith(line, "progress saved: "))
            lines.push_back(line);
    return lines;
}

int SavedLevel(const engine::SaveDocument& document) {
    const nlohmann::json record = Record(document, "CurrentLevel");
    return record.is_number() ? record.get<int>() : 0;
}

std::string Without(const std::string& account, const std::vector<std::string>& starts) {
    std::string kept;
    for (const std::string& line : Lines(account)) {
        bool drop = false;
        for (const std::string& start : starts) drop = drop || StartsWith(line, start);
        if (!drop) kept += line + "\n";
    }
    return kept;
}

// The kit's sample course walked by the host, from a save folder of its own.
class KitSampleRunTest : public ::testing::Test {
protected:
    KitSampleRunTest() {
        folder = fs::temp_directory_path() /
                 ("sparkward-kit-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        options.kitSample = true;
        options.saveDir = folder;
    }
    ~KitSampleRunTest() override {
        fs::remove_all(folder);
        engine::SaveStore::ResetDefault();
    }

    void Levels(int levels) {
        options.levels = levels;
        options.levelsGiven = true;
    }

    std::string Run(const KitHostSettings& settings = {}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunKitSample(options, out, err, settings), 0) << out.str() << err.str();
        EXPECT_EQ(err.str().find("[error]"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("[warning]"), std::string::npos) << err.str();
        return out.str();
    }

    fs::path folder;
    Options options;
};

// The mill's price of each level from 2 to 10, in wood.
const int kMillPrices[] = {3, 4, 5, 6, 7, 8, 9, 10, 12};

std::vector<std::string> FullPurchases(int millFrom = 2) {
    std::vector<std::string> lines{"  kit: paid 10 Coin into Bridge", "  kit: unlocked Bridge"};
    for (int level = millFrom; level <= 10; ++level) {
        lines.push_back("  kit: paid " + std::to_string(kMillPrices[level - 2]) +
                        " Wood into Mill");
        lines.push_back("  kit: Mill upgraded to level " + std::to_string(level));
    }
    lines.push_back("  kit: paid 10 Stone into Tower");
    lines.push_back("  kit: unlocked Tower");
    return lines;
}

TEST_F(KitSampleRunTest, TheAutoplayerPlaysTheCourseEndToEnd) {
    // What the course shows on the way: wood piled on the back, the sensor grown to its top
    // scale, bushes sunk, the puppet fleeing.
    std::size_t piled = 0;
    float sensorScale = 0.0f;
    bool sunk = false;
    bool fled = false;
    engine::ScopedConnection sensed;
    // Each throw of the tree against the mill's level then: 2 pieces and one per level.
    std::vector<std::pair<int, int>> throws;
    engine::ScopedConnection thrown;
    KitHostSettings settings;
    settings.afterFrame = [&](engine::Application& app) {
        engine::SceneObject* back = Find(app, "Back");
        engine::SceneObject* sensor = Find(app, "Sensor");
        if (!back || !sensor) return;
        if (!thrown) {
            engine::SceneObject* pickups = Find(app, kit_sample::Pickups);
            auto* mill = Find(app, kit_sample::Mill)->GetComponent<TriggeredUpgradeable>();
            thrown = Find(app, "Tree")
                         ->GetComponent<TriggerBase>()
                         ->OnTriggerSatisfied.Connect([pickups, mill, &throws] {
                             int flying = 0;
                             for (int i = 0; i < pickups->transform().childCount(); ++i) {
                                 const auto* pickup = pickups->transform()
                                                          .GetChild(i)
                                                          ->sceneObject()
                                                          .GetComponent<CollectResourceTrigger>();
                                 // Just thrown: its switch-on as it lands is still to come.
                                 flying += pickup && engine::Tween::HasAnyOn(pickup);
                             }
                             throws.emplace_back(flying, mill->CurrentLevel());
                         });
        }
        if (auto* pile = back->GetComponent<LinearStackModule>())
            piled = std::max(piled, pile->resourcePreviews.size());
        sensorScale = std::max(sensorScale, sensor->transform().localScale().x);
        for (const char* bush : {"Bush 1", "Bush 2", "Bush 3", "Bush 4"})
            if (engine::SceneObject* object = Find(app, bush))
                sunk = sunk || object->GetComponent<Effector>()->IsUnderground();
        if (!sensed) {
            sensed = sensor->GetComponent<SensorTrigger>()->onEffectorEnter.Connect(
                [&](IEffector* effector) { fled = fled || dynamic_cast<ShyPuppet*>(effector); });
        }
    };
    const std::string account = Run(settings);
    EXPECT_GE(piled, 3u);
    EXPECT_NEAR(sensorScale, 53.733734f, 1e-3f);
    EXPECT_TRUE(sunk);
    EXPECT_TRUE(fled);
    ASSERT_FALSE(throws.empty());
    for (const auto& [pieces, level] : throws) EXPECT_EQ(pieces, 2 + level) << level;
    EXPECT_EQ(throws.back().second, 9);
    std::vector<std::string> stations;
    bool fell = false;
    for (const std::string& line : Lines(account)) {
        if (StartsWith(line, "  kit: station ")) stations.push_back(line);
        if (line == "  kit: state Fall") fell = true;
    }
    std::vector<std::string> expected;
    for (const char* name : kit_sample::kStations)
        expected.push_back("  kit: station " + std::string(name) + " satisfied");
    EXPECT_EQ(stations, expected);
    // Off the ledge and back onto level ground, over the ramp and the steps before.
    EXPECT_TRUE(fell);
    EXPECT_NE(account.find("  kit: state GroundedUneven\n"), std::string::npos);
    // Coins for the bridge, the mill level by level in wood, the quarry's stone for the tower.
    EXPECT_EQ(Purchases(account), FullPurchases()) << account;
    // The twelve coins lying about pay for the bridge and the walking speed's second level.
    std::vector<std::string> speed, goals;
    for (const std::string& line : Lines(account)) {
        if (StartsWith(line, kSpeedBought)) speed.push_back(line);
        if (StartsWith(line, "  kit: checkpoint ")) goals.push_back(line);
    }
    EXPECT_EQ(speed, std::vector<std::string>{std::string(kSpeedBought) + "2 for 2 Coin"});
    EXPECT_EQ(goals, (std::vector<std::string>{"  kit: checkpoint 0_Bridge completed",
                                               "  kit: checkpoint 1_Mill completed",
                                               "  kit: checkpoint 2_Tower completed"}));
    EXPECT_NE(account.find("  kit: picked up 2 Coin\n"), std::string::npos);
    EXPECT_NE(account.find("  kit: picked up 1 Wood\n"), std::string::npos);
    EXPECT_NE(account.find("  kit: picked up 12 Stone\n"), std::string::npos);
    // The far stations come after the bridge.
    EXPECT_LT(account.find("  kit: unlocked Bridge"), account.find("station Plateau satisfied"));
    // A level: started by the tap, complete once the tower stands too, 10 points for each of the
    // two buildings and the nine levels of the mill, then the next level saved.
    EXPECT_TRUE(StartsWith(account, "Kit level 1 started\n")) << account;
    EXPECT_EQ(LevelLines(account),
              (std::vector<std::string>{"Kit level 1 started", "Kit level 1: complete, score 110",
                                        "progress saved: next level 2"}));
    EXPECT_LT(account.find("  kit: unlocked Tower"), account.find("Kit level 1: complete"));
    EXPECT_NE(account.find("\nKit course: 1 of 1 levels complete, 0 retries; the last level 5 of "
                           "5 stations satisfied, 2 of 2 buildings up, the mill at level 10 of "
                           "10 in "),
              std::string::npos)
        << account;

    // The kit's save stands apart from the lane game's, and holds what the account says.
    const fs::path file = folder / "kit" / "save.json";
    EXPECT_FALSE(fs::exists(folder / "save.json"));
    EXPECT_NE(account.find("Saved to " + file.string()), std::string::npos);
    const auto document = ReadSave(file);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->malformed.empty());
    EXPECT_EQ(Paid(*document, "KitBridgePaid_1"), 10.0f);
    EXPECT_EQ(Paid(*document, "KitTowerPaid_1"), 10.0f);
    EXPECT_EQ(Paid(*document, "KitMillPaid"), 0.0f);
    EXPECT_EQ(SavedLevel(*document), 2);
    EXPECT_TRUE(Record(*document, "KitSample_").is_object());
    EXPECT_EQ(Record(*document, "KitMillLevel").value("currentLevel", 0), 10);
    const std::map<std::string, float> kept = Kept(account);
    std::map<int, float> wallet = Wallet(*document);
    EXPECT_EQ(wallet[101], kept.at("Wood"));
    EXPECT_EQ(wallet[102], 2.0f);
    EXPECT_EQ(wallet[103], kept.at("Coin"));
    const nlohmann::json stats = Record(*document, "KitStats");
    ASSERT_TRUE(stats.is_array()) << stats;
    EXPECT_EQ(stats.at(0).at("currentValue").get<float>(), 6.0f);
}

TEST_F(KitSampleRunTest, ASeedGivesTheSameCourse) {
    options.saveDir = folder / "first";
    const std::string first = Run();
    options.saveDir = folder / "second";
    const std::string second = Run();
    EXPECT_EQ(Without(first, {"Saved to ", "Simulated "}),
              Without(second, {"Saved to ", "Simulated "}));
}

// The wallet's amounts by resource name.
std::map<std::string, float> Held(const PlayerStorage& storage) {
    std::map<std::string, float> held;
    for (const auto& [resource, amount] : storage.Resources()) held[resource->name] = amount;
    return held;
}

// Level after level the course is built again: the bridge and the tower are paid once more
// under the level's own keys, while the wallet goes on as it was and the mill stays at its top.
// A later run goes on with the level the last one saved.
TEST_F(KitSampleRunTest, LevelsInARowRebuildTheCourseAndCarryTheWalletAndTheMill) {
    Levels(2);
    // The wallet as each scene last and first showed it.
    std::vector<std::pair<std::map<std::string, float>, std::map<std::string, float>>> scenes;
    engine::Ref<PlayerStorage> seen;
    KitHostSettings settings;
    settings.afterFrame = [&](engine::Application& app) {
        engine::SceneObject* wallet = Find(app, kit_sample::Wallet);
        auto* storage = wallet ? wallet->GetComponent<PlayerStorage>() : nullptr;
        if (!storage) return;
        if (seen.Get() != storage) {
            seen = storage;
            scenes.emplace_back(Held(*storage), Held(*storage));
        }
        scenes.back().second = Held(*storage);
    };
    const std::string account = Run(settings);
    EXPECT_EQ(LevelLines(account),
              (std::vector<std::string>{"Kit level 1 started", "Kit level 1: complete, score 110",
                                        "progress saved: next level 2", "Kit level 2 started",
                                        "Kit level 2: complete, score 20",
                                        "progress saved: next level 3"}));
    EXPECT_EQ(Purchases(LevelPart(account, 1)), FullPurchases());
    EXPECT_EQ(
        Purchases(LevelPart(account, 2)),
        (std::vector<std::string>{"  kit: paid 10 Coin into Bridge", "  kit: unlocked Bridge",
                                  "  kit: paid 10 Stone into Tower", "  kit: unlocked Tower"}));
    EXPECT_NE(LevelPart(account, 2).find("  kit: station Finish satisfied"), std::string::npos);
    EXPECT_NE(account.find("\nKit course: 2 of 2 levels complete, 0 retries;"), std::string::npos);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].first, scenes[0].second);
    EXPECT_GT(scenes[1].first["Wood"] + scenes[1].first["Coin"], 0.0f);
    const auto document = ReadSave(folder / "kit" / "save.json");
    ASSERT_TRUE(document);
    for (const char* key :
         {"KitBridgePaid_1", "KitTowerPaid_1", "KitBridgePaid_2", "KitTowerPaid_2"})
        EXPECT_EQ(Paid(*document, key), 10.0f) << key;
    EXPECT_EQ(Record(*document, "KitMillLevel").value("currentLevel", 0), 10);
    EXPECT_EQ(SavedLevel(*document), 3);

    Levels(1);
    const std::string again = Run();
    EXPECT_TRUE(StartsWith(again, "Kit level 3 started\n")) << again;
    EXPECT_EQ(Purchases(again).size(), 4u) << again;
    EXPECT_NE(again.find("progress saved: next level 4\n"), std::string::npos);
}

// What a run saw when it killed itself, or nothing when it was not killed.
using KillPoint = std::function<std::optional<std::string>(engine::Application&)>;

// Runs the course in a child that kills itself with SIGKILL after the first frame at which
// `point` gives what it sees; that.
std::optional<std::string> RunAndKill(const Options& options, const KillPoint& point) {
    int report[2];
    if (pipe(report) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == -1) return std::nullopt;
    if (child == 0) {
        close(report[0]);
        KitHostSettings settings;
        settings.afterFrame = [&](engine::Application& app) {
            const std::optional<std::string> seen = point(app);
            if (!seen) return;
            const std::string line = *seen + "\n";
            if (write(report[1], line.data(), line.size()) < 0) _exit(3);
            kill(getpid(), SIGKILL);
        };
        std::ostringstream out;
        std::ostringstream err;
        _exit(RunKitSample(options, out, err, settings) == 0 ? 4 : 5);
    }
    close(report[1]);
    std::string seen;
    char c = 0;
    while (read(report[0], &c, 1) == 1) seen.push_back(c);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return std::nullopt;
    return seen;
}

KitLevelFlow* Flow(engine::Application& app) {
    engine::SceneObject* object = Find(app, kit_sample::LevelFlow);
    return object ? object->GetComponent<KitLevelFlow>() : nullptr;
}

// Killed once its buildings stand but before its next was asked for, the level is played again
// from the save: its buildings stand from the start, without their reveal, the mill is closed at
// its top level, and the level completes as soon as it starts, with nothing paid.
TEST_F(KitSampleRunTest, AFinishedLevelRunAgainFromItsSaveCompletesAtOnce) {
    const auto killed = RunAndKill(options, [](engine::Application& app) {
        const KitLevelFlow* flow = Flow(app);
        return flow && flow->completed() ? std::optional<std::string>("complete") : std::nullopt;
    });
    ASSERT_TRUE(killed) << "the run was not killed once its level was complete";
    bool looked = false;
    bool walkwayWhole = false;
    bool millClosed = false;
    KitHostSettings settings;
    settings.afterFrame = [&](engine::Application& app) {
        engine::SceneObject* walkway = Find(app, "Bridge Walkway");
        engine::SceneObject* mill = Find(app, kit_sample::Mill);
        if (looked || !walkway || !mill) return;
        looked = true;
        walkwayWhole = walkway->activeInHierarchy() &&
                       walkway->transform().localScale() == engine::Vector3::one();
        const auto* sink = mill->GetComponent<ResourceTriggerSink>();
        millClosed = sink && !sink->_collider->enabled() && !sink->Shown();
    };
    const std::string account = Run(settings);
    EXPECT_TRUE(looked && walkwayWhole && millClosed);
    EXPECT_TRUE(Purchases(account).empty()) << account;
    EXPECT_EQ(LevelLines(account),
              (std::vector<std::string>{"Kit level 1 started", "Kit level 1: complete, score 0",
                                        "progress saved: next level 2"}));
}

// A fall off the course fails the level: the character goes limp and the fail screen's retry
// plays the level again from what was saved, to its end.
TEST_F(KitSampleRunTest, AFallFailsTheLevelAndARetryPlaysItAgain) {
    bool pushed = false;
    bool limp = false;
    KitHostSettings settings;
    settings.afterFrame = [&](engine::Application& app) {
        const KitLevelFlow* flow = Flow(app);
        engine::SceneObject* player = Find(app, kit_sample::Player);
        if (!flow || !player) return;
        if (!pushed && flow->started()) {
            // Over the gap, before the bridge stands.
            pushed = true;
            player->transform().SetPosition({0.0f, 1.0f, 6.5f});
        }
        if (flow->failed() && !limp)
            limp = !player->GetComponent<engine::CapsuleCollider>()->enabled();
    };
    const std::string account = Run(settings);
    EXPECT_TRUE(limp);
    EXPECT_EQ(LevelLines(account),
              (std::vector<std::string>{"Kit level 1 started", "Kit level 1: failed",
                                        "Kit level 1 started", "Kit level 1: complete, score 110",
                                        "progress saved: next level 2"}))
        << account;
    EXPECT_EQ(Purchases(LevelPart(account, 1)), FullPurchases());
    EXPECT_NE(account.find("\nKit course: 1 of 1 levels complete, 1 retries;"), std::string::npos);
}

// What a run saw when it killed itself: a sink's paid amount, the wallet's amount of the sink's
// resource and the mill's level.
struct KillMoment {
    float paid = -1.0f;
    float held = -1.0f;
    int millLevel = 0;
};

// Killed in the middle of a payment, the run leaves its save whole, holding every unit that had
// landed (the wallet's debit and the sink's receipt together); the next run plays the same level
// and pays what is left.
TEST_F(KitSampleRunTest, ARunKilledMidPaymentKeepsThePaymentsSavedBeforeIt) {
    struct Point {
        int level;
        const char* sink;
        float atPaid;
        int atLevel;
        const char* paidKey;
        int resourceId;
    };
    const Point points[] = {{1, "Bridge", 4.0f, 0, "KitBridgePaid_1", 103},
                            {1, kit_sample::Mill, 2.0f, 5, "KitMillPaid", 101},
                            {2, "Bridge", 4.0f, 0, "KitBridgePaid_2", 103}};
    for (const Point& point : points) {
        SCOPED_TRACE(std::string(point.sink) + " of level " + std::to_string(point.level));
        fs::remove_all(folder);
        Levels(point.level);
        const auto seen =
            RunAndKill(options, [&point](engine::Application& app) -> std::optional<std::string> {
                engine::SceneObject* object = Find(app, point.sink);
                engine::SceneObject* wallet = Find(app, kit_sample::Wallet);
                auto* sink = object ? object->GetComponent<ResourceTriggerSink>() : nullptr;
                auto* storage = wallet ? wallet->GetComponent<PlayerStorage>() : nullptr;
                auto* mill = object ? object->GetComponent<TriggeredUpgradeable>() : nullptr;
                const KitLevelFlow* flow = Flow(app);
                // A level left for the next has stored the next level already.
                if (!sink || !storage || !flow || flow->leaving()) return std::nullopt;
                const int level = mill ? mill->CurrentLevel() : 0;
                if (engine::SaveStore::Default().LoadInt("CurrentLevel", 1) != point.level ||
                    level != point.atLevel || sink->AvailableAmount() < point.atPaid)
                    return std::nullopt;
                return std::to_string(sink->AvailableAmount()) + " " +
                       std::to_string(storage->GetResourceAmount(sink->RequiredResource())) + " " +
                       std::to_string(level);
            });
        ASSERT_TRUE(seen) << "the run was not killed mid-payment";
        KillMoment moment;
        std::istringstream in(*seen);
        in >> moment.paid >> moment.held >> moment.millLevel;
        ASSERT_GE(moment.paid, point.atPaid);
        const auto document = ReadSave(folder / "kit" / "save.json");
        ASSERT_TRUE(document) << "the save is not readable";
        EXPECT_TRUE(document->malformed.empty());
        EXPECT_EQ(Paid(*document, point.paidKey), moment.paid);
        EXPECT_EQ(Wallet(*document)[point.resourceId], moment.held);
        if (point.atLevel > 0) {
            EXPECT_EQ(Record(*document, "KitMillLevel").value("currentLevel", 0), point.atLevel);
        }

        Levels(1);
        const std::string account = Run();
        EXPECT_TRUE(StartsWith(account, "Kit level " + std::to_string(point.level) + " started\n"))
            << account;
        std::vector<std::string> purchases = Purchases(account);
        ASSERT_FALSE(purchases.empty()) << account;
        const std::string rest = std::to_string(static_cast<int>(
            (point.atLevel > 0 ? kMillPrices[point.atLevel - 1] : 10.0f) - moment.paid));
        EXPECT_EQ(purchases.front(),
                  "  kit: paid " + rest + " " +
                      (point.atLevel > 0 ? "Wood into Mill" : "Coin into Bridge"))
            << account;
        if (point.atLevel > 0) {
            // The bridge stands already; the mill goes on from its saved level.
            std::vector<std::string> expected = FullPurchases(point.atLevel + 2);
            expected.erase(expected.begin(), expected.begin() + 2);
            expected.insert(expected.begin(),
                            {purchases.front(),
                             "  kit: Mill upgraded to level " + std::to_string(point.atLevel + 1)});
            EXPECT_EQ(purchases, expected) << account;
        }
        if (point.level > 1) {
            // The mill came to its top in the first level and has nothing left to buy.
            EXPECT_EQ(account.find("into Mill"), std::string::npos) << account;
        }
        EXPECT_NE(account.find("progress saved: next level " + std::to_string(point.level + 1)),
                  std::string::npos)
            << account;
        EXPECT_NE(account.find("2 of 2 buildings up, the mill at level 10 of 10"),
                  std::string::npos)
            << account;
    }
}

TEST_F(KitSampleRunTest, AStepNotDoneInTimeFailsTheRunAndNamesIt) {
    KitHostSettings settings;
    settings.stepBudgetSeconds = 2.0f;
    // A character that cannot walk never reaches the first station.
    settings.afterFrame = [](engine::Application& app) {
        engine::SceneObject* player = Find(app, kit_sample::Player);
        if (auto* machine = player ? player->GetComponent<CharacterMoverStateMachine>() : nullptr)
            machine->movementSpeed->currentValue = 0.0f;
    };
    options.verbosity = Options::Verbosity::Quiet;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunKitSample(options, out, err, settings), 1);
    EXPECT_EQ(out.str(),
              "Kit course: 0 of 1 levels complete, 0 retries; the last level 0 of 5 stations "
              "satisfied, 0 of 2 buildings up, the mill at level 1 of 10 in 2.0 s\n");
    EXPECT_EQ(err.str(),
              "sparkward: kit course: station Start Pad was not satisfied within 2 s of game "
              "time\n");
}

}  // namespace
