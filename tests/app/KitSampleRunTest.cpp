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
#include "content/KitSampleScene.hpp"
#include "content/KitSampleWiring.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScopedConnection.hpp"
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
    EXPECT_NE(account.find("\nKit course: 5 of 5 stations satisfied, 2 of 2 buildings up, the "
                           "mill at level 10 of 10 in "),
              std::string::npos)
        << account;

    // The kit's save stands apart from the lane game's, and holds what the account says.
    const fs::path file = folder / "kit" / "save.json";
    EXPECT_FALSE(fs::exists(folder / "save.json"));
    EXPECT_NE(account.find("Saved to " + file.string()), std::string::npos);
    const auto document = ReadSave(file);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->malformed.empty());
    EXPECT_EQ(Paid(*document, "KitBridgePaid"), 10.0f);
    EXPECT_EQ(Paid(*document, "KitTowerPaid"), 10.0f);
    EXPECT_EQ(Paid(*document, "KitMillPaid"), 0.0f);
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

// On the second run the buildings stand from the start, without their reveal, and the mill is
// at its saved top level with its sink gone: only the stations are left to do.
TEST_F(KitSampleRunTest, ASecondRunStartsWithTheBuildingsUp) {
    Run();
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
    EXPECT_NE(account.find("  kit: station Finish satisfied"), std::string::npos) << account;
    EXPECT_NE(account.find("\nKit course: 5 of 5 stations satisfied, 2 of 2 buildings up, the "
                           "mill at level 10 of 10 in "),
              std::string::npos)
        << account;
}

// What a run saw when it killed itself: a sink's paid amount and the wallet's amount of the
// sink's resource.
struct KillMoment {
    float paid = -1.0f;
    float held = -1.0f;
    int millLevel = 0;
};

// Runs the course in a child that kills itself with SIGKILL after the first frame on which
// `sinkName` has been paid at least `atPaid` (the mill: at level `atLevel`); what it saw then.
KillMoment RunAndKill(const Options& options, const char* sinkName, float atPaid, int atLevel) {
    int report[2];
    if (pipe(report) != 0) return {};
    const pid_t child = fork();
    if (child == -1) return {};
    if (child == 0) {
        close(report[0]);
        KitHostSettings settings;
        settings.afterFrame = [&](engine::Application& app) {
            engine::SceneObject* object = Find(app, sinkName);
            engine::SceneObject* wallet = Find(app, kit_sample::Wallet);
            auto* sink = object ? object->GetComponent<ResourceTriggerSink>() : nullptr;
            auto* storage = wallet ? wallet->GetComponent<PlayerStorage>() : nullptr;
            auto* mill = object ? object->GetComponent<TriggeredUpgradeable>() : nullptr;
            if (!sink || !storage) return;
            const int level = mill ? mill->CurrentLevel() : 0;
            if (level != atLevel || sink->AvailableAmount() < atPaid) return;
            const std::string seen =
                std::to_string(sink->AvailableAmount()) + " " +
                std::to_string(storage->GetResourceAmount(sink->RequiredResource())) + " " +
                std::to_string(level) + "\n";
            if (write(report[1], seen.data(), seen.size()) < 0) _exit(3);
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
    KillMoment moment;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return moment;
    std::istringstream in(seen);
    in >> moment.paid >> moment.held >> moment.millLevel;
    return moment;
}

// Killed in the middle of a payment, the run leaves its save whole, holding every unit that had
// landed (the wallet's debit and the sink's receipt together); the next run pays what is left.
TEST_F(KitSampleRunTest, ARunKilledMidPaymentKeepsThePaymentsSavedBeforeIt) {
    struct Point {
        const char* sink;
        float atPaid;
        int atLevel;
        const char* paidKey;
        int resourceId;
    };
    const Point points[] = {{"Bridge", 4.0f, 0, "KitBridgePaid", 103},
                            {kit_sample::Mill, 2.0f, 5, "KitMillPaid", 101}};
    for (const Point& point : points) {
        SCOPED_TRACE(point.sink);
        fs::remove_all(folder);
        const KillMoment moment = RunAndKill(options, point.sink, point.atPaid, point.atLevel);
        ASSERT_GE(moment.paid, point.atPaid) << "the run was not killed mid-payment";
        const auto document = ReadSave(folder / "kit" / "save.json");
        ASSERT_TRUE(document) << "the save is not readable";
        EXPECT_TRUE(document->malformed.empty());
        EXPECT_EQ(Paid(*document, point.paidKey), moment.paid);
        EXPECT_EQ(Wallet(*document)[point.resourceId], moment.held);
        if (point.atLevel > 0) {
            EXPECT_EQ(Record(*document, "KitMillLevel").value("currentLevel", 0), point.atLevel);
        }

        const std::string account = Run();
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
              "Kit course: 0 of 5 stations satisfied, 0 of 2 buildings up, the mill at level 1 "
              "of 10 in 2.0 s\n");
    EXPECT_EQ(err.str(),
              "sparkward: kit course: station Start Pad was not satisfied within 2 s of game "
              "time\n");
}

}  // namespace
