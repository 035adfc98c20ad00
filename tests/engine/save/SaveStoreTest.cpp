/*
 * Checks a key-value store that keeps typed entries in one JSON file: what it writes, what it
 * gives back after reopening, and what it does with values, files and folders it cannot use. Most
 * tests save through one store, then open a second one on the same path or read the bytes
 * directly, so that memory and disk are judged apart. Values that cannot be read move to a
 * rejected file and unreadable documents to a corrupt copy, with the exact log lines compared. The
 * fixture gives each test its own folder and resets the process-wide default store before and
 * after it.
 */
#include "engine/save/SaveStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace save_test {

// Mixes text, a number, a list, a map and nested lists, so one record exercises the nested JSON
// shapes. The defaulted comparison lets the tests compare whole records after a load.
struct Loadout {
    std::string hero;
    int level = 0;
    std::vector<int> slots;
    std::map<std::string, float> stats;
    std::vector<std::vector<std::string>> pages;
    bool operator==(const Loadout&) const = default;
};
// The generated reader looks each member up by name and throws when one is absent. The case that
// reads a Badge as a Loadout depends on this: its reason quotes the library's message about the
// missing 'hero'.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Loadout, hero, level, slots, stats, pages)

struct Badge {
    std::string title;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Badge, title)

struct Tuning {
    float speed = 0.0f;
};
// The generated reader does no range check of its own, so a stored 1e39 arrives in speed as
// infinity. That makes this type the counterpart of Counted, whose reader refuses such a number
// itself.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tuning, speed)

// Writes fine, never reads back.
struct Fragile {};
inline void to_json(nlohmann::json& json, const Fragile&) {
    json = {{"ok", true}};
}
// The text thrown here ends up in parentheses at the end of the logged reason, so the expected
// messages depend on it.
inline void from_json(const nlohmann::json&, Fragile&) {
    throw std::runtime_error("fragile");
}

// Reads its numbers through the store's checked reader.
struct Counted {
    int count = 0;
    float weight = 0.0f;
};
inline void to_json(nlohmann::json& json, const Counted& value) {
    json = {{"count", value.count}, {"weight", value.weight}};
}
// ReadNumber is given the member name as well as the target, and the name appears in its
// complaint, such as "count" holds 3000000000. A failure therefore tells which member of the
// record was at fault.
inline void from_json(const nlohmann::json& json, Counted& value) {
    engine::ReadNumber(json, "count", value.count);
    engine::ReadNumber(json, "weight", value.weight);
}

// Has no from_json because its conversion to JSON already throws: it serves to show that a failed
// save leaves the old value in place.
struct Exploding {};
inline void to_json(nlohmann::json&, const Exploding&) {
    throw std::runtime_error("boom");
}

}  // namespace save_test

namespace {

namespace fs = std::filesystem;
using engine::CapturingLogSink;
using engine::LogLevel;
using engine::SaveStore;
using engine::SaveType;
using nlohmann::json;
using save_test::Loadout;

// Reads in binary so that comparisons are byte for byte. A file that does not exist gives an empty
// string, the same as an empty file, so tests that care about existence ask the file system
// separately.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the file or replaces its whole content, going round the store. Tests use it to plant
// documents that the store would not write itself.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

json ReadJson(const fs::path& path) {
    return json::parse(ReadBytes(path));
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Puts plain quotes round the path to match the log text. Streaming a path directly would also
// escape quotes and backslashes inside it.
std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Compares floats by their bits, because == treats 0.0 and -0.0 as equal and would hide a lost
// sign.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Dereferences the parse result unchecked, so entries must be a JSON object that ParseDocument
// accepts. Malformed entries inside it are still allowed; they come back listed in the document.
engine::SaveDocument SaveDocumentOf(const json& entries) {
    return *SaveStore::ParseDocument(entries.dump());
}

// Includes non-ASCII text and an empty page between two filled ones, so a reader that drops empty
// lists or damages UTF-8 fails the comparison.
Loadout SampleLoadout() {
    return {"Ada",
            7,
            {3, 1, 4},
            {{"armor", 2.5f}, {"speed", 0.1f}},
            {{"intro", "ümlaut ✓"}, {}, {"a", "b", "c"}}};
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        std::string name = std::string("save_store_") + info->test_suite_name() + "_" +
                           info->name() + "_" + std::to_string(::getpid());
        // Parameterised test names contain slashes, which would otherwise split the name into
        // nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        _folder = fs::temp_directory_path() / name;
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        // The default store outlives a single test, so it is reset here as well as in TearDown;
        // values left by another test would otherwise be visible.
        SaveStore::ResetDefault();
    }

    void TearDown() override {
        // Resets the default store first, so that it is back in memory before the folder it may
        // have been opened on is removed.
        SaveStore::ResetDefault();
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a folder that cannot be
        // removed, or is already gone, does not fail the test.
        fs::remove_all(_folder, ec);
    }

    fs::path File() const { return _folder / "save.json"; }
    fs::path Tmp() const { return WithSuffix(File(), ".tmp"); }
    fs::path Rejected() const { return WithSuffix(File(), ".rejected.json"); }
    fs::path Corrupt(std::string_view suffix = ".corrupt") const {
        return WithSuffix(File(), suffix);
    }

    fs::path _folder;
    CapturingLogSink _log;
};

// ---- round trips ------------------------------------------------------------------------------

TEST_F(SaveStoreTest, EveryTypeRoundTripsExactlyInTheStoreAndAfterReopening) {
    const std::vector<int> ints = {
        0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 123456789};
    // Picks values where a decimal text easily loses something: the sign of zero, fractions with
    // no exact binary form, the largest and smallest magnitudes, subnormals such as 1e-40, and
    // infinities, for which JSON has no number.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       -2.5f,
                                       16777216.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       1e-40f,
                                       3.4028233e38f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The last string needs its length given, 3 + 1 + 6 = 10 characters, since construction from a
    // bare literal would stop at the embedded nul.
    const std::vector<std::string> strings = {"", "plain",
                                              "quote \" backslash \\ newline \n tab \t",
                                              "ümlaut ✓ 日本語 🎮", std::string("nul\0inside", 10)};
    const Loadout loadout = SampleLoadout();

    // Runs the same checks on the live store and on the reopened one. The defaults passed in (42,
    // 42.0f, "default", and the opposite bool) differ from each stored value, so a lost key cannot
    // pass as a correct load.
    auto check = [&](SaveStore& store) {
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(store.LoadInt("int" + std::to_string(i), 42), ints[i]) << i;
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(Bits(store.LoadFloat("float" + std::to_string(i), 42.0f)), Bits(floats[i]))
                << i << ": " << floats[i];
        // NaN is checked apart from the list because it is unequal to itself, and here its exact
        // bits are not required to survive.
        EXPECT_TRUE(std::isnan(store.LoadFloat("nan", 0.0f)));
        for (std::size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(store.LoadString("string" + std::to_string(i), "default"), strings[i]) << i;
        EXPECT_TRUE(store.LoadBool("yes", false));
        EXPECT_FALSE(store.LoadBool("no", true));
        EXPECT_EQ(store.LoadRecord<Loadout>("loadout"), loadout);
        EXPECT_EQ(store.TypeOf("int0"), SaveType::Int);
        EXPECT_EQ(store.TypeOf("float0"), SaveType::Float);
        EXPECT_EQ(store.TypeOf("yes"), SaveType::Bool);
        EXPECT_EQ(store.TypeOf("string0"), SaveType::String);
        EXPECT_EQ(store.TypeOf("loadout"), SaveType::Record);
    };

    {
        SaveStore store(File());
        for (std::size_t i = 0; i < ints.size(); ++i)
            ASSERT_TRUE(store.SaveInt("int" + std::to_string(i), ints[i]));
        for (std::size_t i = 0; i < floats.size(); ++i)
            ASSERT_TRUE(store.SaveFloat("float" + std::to_string(i), floats[i]));
        ASSERT_TRUE(store.SaveFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        for (std::size_t i = 0; i < strings.size(); ++i)
            ASSERT_TRUE(store.SaveString("string" + std::to_string(i), strings[i]));
        ASSERT_TRUE(store.SaveBool("yes", true));
        ASSERT_TRUE(store.SaveBool("no", false));
        ASSERT_TRUE(store.SaveRecord("loadout", loadout));
        check(store);
    }
    SaveStore reopened(File());
    check(reopened);
    // The 4 stands for nan, yes, no and loadout. With 6 ints, 14 floats and 5 strings that makes
    // 29 keys, so an extra or merged key is noticed.
    EXPECT_EQ(reopened.Keys().size(), ints.size() + floats.size() + strings.size() + 4);
    EXPECT_FALSE(fs::exists(Tmp()));
    EXPECT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
}

TEST_F(SaveStoreTest, FileHoldsOneObjectOfTypedEntries) {
    SaveStore store(File());
    store.SaveInt("coins", 120);
    store.SaveFloat("speed", 0.1f);
    // JSON has no infinity, so the entry keeps its float type while the value is written as the
    // text "-inf".
    store.SaveFloat("broken", -std::numeric_limits<float>::infinity());
    store.SaveBool("muted", true);
    store.SaveString("name", "Ada");
    store.SaveRecord("badge", save_test::Badge{"gold"});

    // The speed entry is compared with the double 0.1. Widening the float 0.1f would give about
    // 0.10000000149, so this also requires the store to write the short decimal form that reads
    // back to the same float.
    const json expected = {
        {"badge", {{"type", "record"}, {"value", {{"title", "gold"}}}}},
        {"broken", {{"type", "float"}, {"value", "-inf"}}},
        {"coins", {{"type", "int"}, {"value", 120}}},
        {"muted", {{"type", "bool"}, {"value", true}}},
        {"name", {{"type", "string"}, {"value", "Ada"}}},
        {"speed", {{"type", "float"}, {"value", 0.1}}},
    };
    EXPECT_EQ(ReadJson(File()), expected);
    // The file must match the store's own text byte for byte, not just parse to the same JSON.
    EXPECT_EQ(ReadBytes(File()), store.DocumentText());
    // Keys come back in sorted order, not in the order of the saves above, which began with coins.
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"badge", "broken", "coins", "muted", "name", "speed"}));
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheDefaultsSilentlyAndWriteNothing) {
    SaveStore inMemory;
    SaveStore onDisk(File());
    // Both kinds of store go through the same loads, first with the implicit default and then with
    // an explicit one, so the two cannot drift apart.
    for (SaveStore* store : {&inMemory, &onDisk}) {
        EXPECT_FALSE(store->HasKey("missing"));
        EXPECT_EQ(store->TypeOf("missing"), std::nullopt);
        EXPECT_EQ(store->LoadInt("missing"), 0);
        EXPECT_EQ(store->LoadInt("missing", -7), -7);
        EXPECT_EQ(store->LoadFloat("missing"), 0.0f);
        EXPECT_EQ(store->LoadFloat("missing", 2.5f), 2.5f);
        EXPECT_FALSE(store->LoadBool("missing"));
        EXPECT_TRUE(store->LoadBool("missing", true));
        EXPECT_EQ(store->LoadString("missing"), "");
        EXPECT_EQ(store->LoadString("missing", "fallback"), "fallback");
        EXPECT_EQ(store->LoadRecord<Loadout>("missing"), std::nullopt);
        EXPECT_EQ(store->LoadRecord("missing", SampleLoadout()), SampleLoadout());
    }
    // A load must not create the file, even though the store was opened on its path.
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
}

TEST_F(SaveStoreTest, SavingUnderAKeyReplacesItsValueAndType) {
    {
        SaveStore store(File());
        store.SaveInt("slot", 1);
        // The entry is replaced together with its type: had the int type stayed, the text would
        // count as malformed at the next opening and the key would be set aside.
        ASSERT_TRUE(store.SaveString("slot", "one"));
        EXPECT_EQ(store.LoadString("slot"), "one");
    }
    SaveStore reopened(File());
    EXPECT_EQ(reopened.TypeOf("slot"), SaveType::String);
    EXPECT_EQ(reopened.LoadString("slot"), "one");
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"slot"});
}

TEST_F(SaveStoreTest, DeletesAreWrittenThrough) {
    {
        SaveStore store(File());
        store.SaveInt("a", 1);
        store.SaveString("b", "two");
        store.SaveBool("c", true);
        ASSERT_TRUE(store.DeleteKey("b"));
        EXPECT_FALSE(store.HasKey("b"));

        // The file is taken away so that a write becomes visible: if deleting an absent key wrote
        // the document, the file would reappear. The saved bytes are then put back for the
        // reopening below.
        const std::string before = ReadBytes(File());
        ASSERT_TRUE(fs::remove(File()));
        EXPECT_TRUE(store.DeleteKey("never-saved"));
        EXPECT_FALSE(fs::exists(File())) << "deleting an absent key must not write";
        WriteBytes(File(), before);
    }
    {
        SaveStore reopened(File());
        EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(reopened.LoadInt("a"), 1);
        ASSERT_TRUE(reopened.DeleteAll());
        EXPECT_EQ(reopened.Keys(), std::vector<std::string>{});
    }
    // Deleting everything writes an empty document and does not remove the file.
    EXPECT_EQ(ReadBytes(File()), "{}\n");
    SaveStore afterAll(File());
    EXPECT_FALSE(afterAll.HasKey("a"));
    EXPECT_FALSE(afterAll.HasKey("c"));
}

// ---- conversions and mismatches
// ------------------------------------------------------------------

TEST_F(SaveStoreTest, IntsReadAsFloatsAndWholeFloatsReadAsInts) {
    SaveStore store(File());
    store.SaveInt("seven", 7);
    store.SaveInt("big", 16777217);  // not a float: rounds to the nearest one
    store.SaveFloat("three", 3.0f);
    // This is exactly the smallest int and so still converts, whereas 2147483648.0f, one past the
    // largest int, is refused in the mismatch cases.
    store.SaveFloat("lowest", -2147483648.0f);
    store.SaveFloat("negative", -12.0f);

    EXPECT_EQ(Bits(store.LoadFloat("seven")), Bits(7.0f));
    EXPECT_EQ(Bits(store.LoadFloat("big")), Bits(16777216.0f));
    EXPECT_EQ(store.LoadInt("three"), 3);
    EXPECT_EQ(store.LoadInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.LoadInt("negative"), -12);
    // A load that converts leaves the entry alone: the five keys are still there and nothing was
    // logged or set aside.
    EXPECT_EQ(store.Keys().size(), 5u);
    EXPECT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
}

// One way of storing a value and reading it as something it cannot be. Both callbacks use the key
// "k", because the test that runs the cases builds its expected log line and rejected file around
// that key.
struct MismatchCase {
    const char* name;
    std::function<void(SaveStore&)> save;
    // Reads the key as another type and checks the default came back.
    std::function<void(SaveStore&)> read;
    // The whole entry as it was in the document, type and value together, since that is what the
    // rejected file keeps.
    json storedEntry;
    std::string reason;
};

// The reasons are compared word for word. For plain values they quote the stored value as JSON, so
// text shows its quotes and an infinity appears as "inf"; for records they leave the value out
// and, where reading threw, add the exception's text in parentheses.
std::vector<MismatchCase> MismatchCases() {
    using save_test::Badge;
    return {
        {"string as int",
         [](SaveStore& s) { s.SaveString("k", "abc"); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadInt("k", 42), 42); },
         {{"type", "string"}, {"value", "abc"}},
         "stored string \"abc\" cannot be read as int"},
        {"string as float",
         [](SaveStore& s) { s.SaveString("k", "1.5"); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadFloat("k", 4.0f), 4.0f); },
         {{"type", "string"}, {"value", "1.5"}},
         "stored string \"1.5\" cannot be read as float"},
        {"fractional float as int",
         [](SaveStore& s) { s.SaveFloat("k", 2.5f); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadInt("k", 42), 42); },
         {{"type", "float"}, {"value", 2.5}},
         "stored float 2.5 cannot be read as int"},
        {"float beyond int as int",
         [](SaveStore& s) { s.SaveFloat("k", 2147483648.0f); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadInt("k", 42), 42); },
         {{"type", "float"}, {"value", 2147483648.0}},
         "stored float 2147483648.0 cannot be read as int"},
        {"infinity as int",
         [](SaveStore& s) { s.SaveFloat("k", INFINITY); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadInt("k", 42), 42); },
         {{"type", "float"}, {"value", "inf"}},
         "stored float \"inf\" cannot be read as int"},
        {"int as bool",
         [](SaveStore& s) { s.SaveInt("k", 1); },
         [](SaveStore& s) { EXPECT_FALSE(s.LoadBool("k", false)); },
         {{"type", "int"}, {"value", 1}},
         "stored int 1 cannot be read as bool"},
        {"bool as string",
         [](SaveStore& s) { s.SaveBool("k", true); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadString("k", "d"), "d"); },
         {{"type", "bool"}, {"value", true}},
         "stored bool true cannot be read as string"},
        {"record as float",
         [](SaveStore& s) { s.SaveRecord("k", Badge{"gold"}); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadFloat("k", 1.0f), 1.0f); },
         {{"type", "record"}, {"value", {{"title", "gold"}}}},
         "stored record cannot be read as float"},
        {"int as record",
         [](SaveStore& s) { s.SaveInt("k", 5); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadRecord<Loadout>("k"), std::nullopt); },
         {{"type", "int"}, {"value", 5}},
         "stored int 5 cannot be read as record save_test::Loadout"},
        {"record of another shape",
         [](SaveStore& s) { s.SaveRecord("k", Badge{"gold"}); },
         [](SaveStore& s) { EXPECT_EQ(s.LoadRecord("k", SampleLoadout()), SampleLoadout()); },
         {{"type", "record"}, {"value", {{"title", "gold"}}}},
         "stored record cannot be read as record save_test::Loadout "
         "([json.exception.out_of_range.403] key 'hero' not found)"},
        {"record whose from_json throws",
         [](SaveStore& s) { s.SaveRecord("k", save_test::Fragile{}); },
         [](SaveStore& s) { EXPECT_FALSE(s.LoadRecord<save_test::Fragile>("k").has_value()); },
         {{"type", "record"}, {"value", {{"ok", true}}}},
         "stored record cannot be read as record save_test::Fragile (fragile)"},
    };
}

TEST_F(SaveStoreTest, AValueOfAnotherTypeIsLoggedSetAsideAndReadsAsAbsent) {
    for (const MismatchCase& c : MismatchCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and rejected values are appended to an existing file, so both
        // files and the log are cleared; otherwise a case would find the copies of those before
        // it.
        fs::remove(File());
        fs::remove(Rejected());
        _log.Clear();
        {
            SaveStore store(File());
            c.save(store);
            // The save itself must be silent, so that the single warning below can come from
            // nothing but the mismatched read.
            ASSERT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
            c.read(store);
            EXPECT_EQ(_log.Lines(LogLevel::Warning),
                      std::vector<std::string>{
                          "Save key \"k\": " + c.reason +
                          "; the key reads as absent from now on, its value is kept aside"});
            EXPECT_FALSE(store.HasKey("k"));
            // The second read gives the default again but adds no warning, because the key was
            // removed by the first.
            c.read(store);  // now simply absent
            EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
            // The nested braces build an object whose "k" is a list with one object, holding the
            // entry and its reason. It is a list because the same key can be rejected more than
            // once.
            const json setAside = {{"k", {{{"entry", c.storedEntry}, {"reason", c.reason}}}}};
            EXPECT_EQ(store.Rejected(), setAside);
            // The rejected file is read while the store is still open, so it has to be written at
            // the time of the rejection and not when the store is destroyed.
            EXPECT_EQ(ReadJson(Rejected()), setAside);
        }
        // The removal must have reached the file too; if it lived in memory alone, the bad entry
        // would return here.
        SaveStore reopened(File());
        EXPECT_FALSE(reopened.HasKey("k"));
        EXPECT_EQ(_log.Lines(LogLevel::Error), std::vector<std::string>{});
    }
}

// A stored number the record's field cannot hold is unreadable like any other bad value: set
// aside, the key absent, and the saves after it work (an infinity read in would refuse them all).
TEST_F(SaveStoreTest, ANumberARecordCannotHoldIsSetAsideAndSavingGoesOn) {
    struct Case {
        const char* name;
        std::function<bool(SaveStore&)> read;  // true when the record was read
        // Only the record's value; the loop wraps it in the entry with its type. The same JSON is
        // later compared with the copy in the rejected file, so numbers such as 1e39 must be kept
        // there unchanged.
        json value;
        std::string reason;
    };
    const auto tuning = [](SaveStore& store) {
        return store.LoadRecord<save_test::Tuning>("k").has_value();
    };
    const auto counted = [](SaveStore& store) {
        return store.LoadRecord<save_test::Counted>("k").has_value();
    };
    const std::string prefix = "stored record cannot be read as record ";
    // The first case is noticed after the record was read, since Tuning takes in an infinity
    // without complaint; the others are refused by ReadNumber while reading. Floats end near
    // 3.4e38 and ints at 2147483647, so -4e38, 3000000000 and 1e10 each lie outside their member's
    // range.
    const std::vector<Case> cases = {
        {"a float member read in as infinity",
         tuning,
         {{"speed", 1e39}},
         prefix + "save_test::Tuning (the record cannot hold the stored value: it holds NaN or "
                  "infinity, which JSON cannot keep)"},
        {"a float beyond float range",
         counted,
         {{"count", 1}, {"weight", -4e38}},
         prefix + "save_test::Counted (\"weight\" holds -4e+38, beyond what a float can hold)"},
        {"an integer beyond int range",
         counted,
         {{"count", 3000000000LL}, {"weight", 1}},
         prefix + "save_test::Counted (\"count\" holds 3000000000, beyond what an int can hold)"},
        {"a float beyond int range",
         counted,
         {{"count", 1e10}, {"weight", 1}},
         prefix + "save_test::Counted (\"count\" holds 10000000000.0, beyond what an int can "
                  "hold)"},
        {"a text for a number",
         counted,
         {{"count", "12"}, {"weight", 1}},
         prefix + "save_test::Counted (\"count\" is string, not a number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(File());
        fs::remove(Rejected());
        // The document is written directly because a Tuning or Counted could not hold these
        // numbers to save them. The entry is well formed as a record, so opening accepts it and
        // the fault appears at the read.
        WriteBytes(File(), json({{"k", {{"type", "record"}, {"value", c.value}}}}).dump());
        _log.Clear();
        SaveStore store(File());
        EXPECT_FALSE(c.read(store));
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_EQ(_log.Lines(LogLevel::Warning),
                  std::vector<std::string>{
                      "Save key \"k\": " + c.reason +
                      "; the key reads as absent from now on, its value is kept aside"});
        EXPECT_EQ(ReadJson(Rejected())["k"][0]["entry"]["value"], c.value);
        // Saving under the same key must work at once: the rejected value is out of the document
        // and cannot block later writes.
        EXPECT_TRUE(store.SaveRecord("k", save_test::Counted{2, 45.0f}));
        EXPECT_EQ(_log.Count(LogLevel::Error), 0);
        EXPECT_EQ(SaveStore(File()).LoadRecord<save_test::Counted>("k")->weight, 45.0f);
    }
}

TEST_F(SaveStoreTest, NumbersWithinTheFieldsRangeReadAsBefore) {
    // Both numbers are near a limit but allowed: 2.9 becomes 2, and 3e38 is below the float
    // maximum of about 3.4e38. An entry of type int is stricter, as a stored 1.5 there counts as
    // malformed.
    SaveStore store(SaveDocumentOf(
        json({{"k", {{"type", "record"}, {"value", {{"count", 2.9}, {"weight", 3e38}}}}}})));
    const auto read = store.LoadRecord<save_test::Counted>("k");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->count, 2) << "a fraction is cut towards zero";
    EXPECT_EQ(read->weight, 3e38f);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0);
}

TEST_F(SaveStoreTest, AnInMemoryStoreKeepsRejectedValuesInMemory) {
    SaveStore store;
    store.SaveString("name", "Ada");
    EXPECT_EQ(store.LoadInt("name", 3), 3);
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.Rejected(),
              json({{"name",
                     {{{"entry", {{"type", "string"}, {"value", "Ada"}}},
                       {"reason", "stored string \"Ada\" cannot be read as int"}}}}}));
    // The rejected copy is available through Rejected() alone; without a file path the store has
    // nowhere to write one.
    EXPECT_TRUE(fs::is_empty(_folder));
}

TEST_F(SaveStoreTest, RejectedCopiesAreAppendedAcrossRuns) {
    {
        SaveStore store(File());
        store.SaveString("k", "first");
        // Each mismatched load removes the key, so the next save starts a new entry and the next
        // bad load adds a second copy under the same key.
        store.LoadInt("k");
        store.SaveString("k", "second");
        store.LoadBool("k");
    }
    {
        SaveStore store(File());
        store.SaveInt("k", 3);
        store.LoadString("k");
        // Rejected() covers what this store object set aside, while the file below gathers the
        // copies of both runs.
        EXPECT_EQ(store.Rejected().at("k").size(), 1u) << "only this run's copies";
    }
    const json kept = ReadJson(Rejected());
    // Two copies from the first run and one from the second, oldest first, which shows that later
    // runs append and do not replace.
    ASSERT_EQ(kept["k"].size(), 3u);
    EXPECT_EQ(kept["k"][0]["entry"]["value"], "first");
    EXPECT_EQ(kept["k"][0]["reason"], "stored string \"first\" cannot be read as int");
    EXPECT_EQ(kept["k"][1]["entry"]["value"], "second");
    EXPECT_EQ(kept["k"][1]["reason"], "stored string \"second\" cannot be read as bool");
    EXPECT_EQ(kept["k"][2]["entry"]["value"], 3);
    EXPECT_EQ(kept["k"][2]["reason"], "stored int 3 cannot be read as string");
}

TEST_F(SaveStoreTest, AnUnreadableRejectedFileIsKeptAsideNotWrittenOver) {
    WriteBytes(Rejected(), "not json");
    SaveStore store(File());
    store.SaveInt("k", 1);
    store.LoadString("k");

    // The old bytes move to a name built from the rejected file's own,
    // save.json.rejected.json.corrupt, and a new rejected file then takes the freed name with this
    // run's value.
    EXPECT_EQ(ReadBytes(WithSuffix(Rejected(), ".corrupt")), "not json");
    EXPECT_EQ(ReadJson(Rejected())["k"][0]["entry"], json({{"type", "int"}, {"value", 1}}));
    ASSERT_EQ(_log.Lines(LogLevel::Error).size(), 1u);
    // The parser's own wording stands between the two checked parts of the message and is left
    // unchecked.
    EXPECT_TRUE(_log.Contains(LogLevel::Error,
                              "Rejected-values file " + Quoted(Rejected()) + " cannot be read ("));
    EXPECT_TRUE(_log.Contains(LogLevel::Error,
                              "); kept aside as " + Quoted(WithSuffix(Rejected(), ".corrupt"))));
}

TEST_F(SaveStoreTest, MalformedEntriesOfAGoodFileAreSetAsideOnLoad) {
    // One good entry among eight that each break a different rule. Faults inside single entries do
    // not make the document unreadable, so the good one must survive. The number 1e300 is valid
    // JSON but too large for a float.
    const std::string bytes = R"({
        "good": {"type": "int", "value": 1},
        "bare": 5,
        "untyped": {"value": 1},
        "valueless": {"type": "int"},
        "unknown": {"type": "color", "value": "red"},
        "wrongKind": {"type": "int", "value": "x"},
        "tooBig": {"type": "int", "value": 3000000000},
        "hugeFloat": {"type": "float", "value": 1e300},
        "fraction": {"type": "int", "value": 1.5}
    })";
    WriteBytes(File(), bytes);
    {
        SaveStore store(File());
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
        EXPECT_EQ(store.LoadInt("good"), 1);
        EXPECT_FALSE(store.HasKey("bare"));
    }
    const auto line = [](const std::string& key, const std::string& reason) {
        return "Save key \"" + key + "\" is malformed (" + reason +
               "); the key reads as absent, its entry is kept aside";
    };
    // The warnings come in sorted key order, not in the order of the file: fraction is last in the
    // text but second here.
    EXPECT_EQ(_log.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  line("bare", "entry is number, not {\"type\", \"value\"}"),
                  line("fraction", "value 1.5 does not fit type int"),
                  line("hugeFloat", "value 1e+300 does not fit type float"),
                  line("tooBig", "value 3000000000 does not fit type int"),
                  line("unknown", "unknown type \"color\""),
                  line("untyped", "entry has no type"),
                  line("valueless", "entry has no value"),
                  line("wrongKind", "value \"x\" does not fit type int"),
              }));
    EXPECT_EQ(_log.Lines(LogLevel::Error), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(Corrupt()));
    // Nothing was saved in between, so the store itself has rewritten the file without the
    // malformed entries.
    EXPECT_EQ(ReadJson(File()), json({{"good", {{"type", "int"}, {"value", 1}}}}));
    const json kept = ReadJson(Rejected());
    EXPECT_EQ(kept.size(), 8u);
    // An entry that is not an object at all is kept exactly as it was, here the bare number 5.
    EXPECT_EQ(kept["bare"][0]["entry"], 5);
    EXPECT_EQ(kept["unknown"][0]["entry"], json({{"type", "color"}, {"value", "red"}}));
    EXPECT_EQ(kept["valueless"][0]["reason"], "entry has no value");

    _log.Clear();
    // Opening once more proves that the clean-up reached the disk: were the entries still in the
    // file, all eight warnings would come back.
    SaveStore again(File());
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0) << "set aside once, not on every load";
}

TEST_F(SaveStoreTest, ADocumentHandedInDirectlySetsItsMalformedEntriesAside) {
    std::string error;
    auto document = SaveStore::ParseDocument(
        R"({"ok": {"type": "bool", "value": true}, "bad": {"type": "bool", "value": 1}})", &error);
    ASSERT_TRUE(document.has_value()) << error;
    // Parsing succeeds and merely lists the bad entry. Setting it aside, with the warning, is left
    // to the store that takes the document.
    ASSERT_EQ(document->malformed.size(), 1u);
    EXPECT_EQ(document->malformed[0].key, "bad");
    EXPECT_EQ(document->malformed[0].reason, "value 1 does not fit type bool");

    // The document is moved in, so it must not be read after this; a store built from a document
    // has no file and stays in memory.
    SaveStore store(std::move(*document));
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(store.LoadBool("ok"));
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_EQ(store.Rejected().at("bad").at(0).at("entry"), json({{"type", "bool"}, {"value", 1}}));
    EXPECT_EQ(_log.Count(LogLevel::Warning), 1);
}

// ---- unreadable files -------------------------------------------------------------------------

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The 200 arrays sit inside the entry and the top-level object, which makes 202 levels, beyond
    // the 128 that ParseDocument allows.
    const std::string deep = "{\"k\": {\"type\": \"record\", \"value\": " + std::string(200, '[') +
                             std::string(200, ']') + "}}";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "this is not json"},
        {"empty", ""},
        {"cut short", "{\"coins\": {\"type\": \"int\", \"va"},
        {"array at the top", "[1, 2]"},
        {"string at the top", "\"save\""},
        {"binary bytes", std::string("\xff\xfe\x00\x01\x80garbage", 12)},
        {"invalid UTF-8 in a string", "{\"k\": {\"type\": \"string\", \"value\": \"\xc3\x28\"}}"},
        {"nested too deep", deep},
        {"trailing bytes", "{} {}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Removing the last copy lets each case use the plain .corrupt name; with one still there
        // the next copy would get a number.
        fs::remove(Corrupt());
        WriteBytes(File(), bytes);
        _log.Clear();

        SaveStore store(File());
        EXPECT_EQ(store.Keys(), std::vector<std::string>{});
        EXPECT_EQ(store.LoadInt("coins", 9), 9);
        const auto errors = _log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only the fixed start and end of the message are compared, because the reason between
        // them differs from case to case.
        const std::string prefix = "Save file " + Quoted(File()) + " cannot be read (";
        const std::string suffix =
            "); kept aside as " + Quoted(Corrupt()) + ", starting with defaults";
        EXPECT_EQ(errors[0].substr(0, prefix.size()), prefix) << errors[0];
        // Requires a non-empty reason, and also keeps the subtraction in the next check from
        // wrapping below zero.
        ASSERT_GT(errors[0].size(), prefix.size() + suffix.size());
        EXPECT_EQ(errors[0].substr(errors[0].size() - suffix.size()), suffix) << errors[0];
        EXPECT_EQ(ReadBytes(Corrupt()), bytes);
        // The bad file is moved away, not copied, so its own name is free until the next save.
        EXPECT_FALSE(fs::exists(File()));

        ASSERT_TRUE(store.SaveInt("coins", 1));
        EXPECT_EQ(SaveStore(File()).LoadInt("coins"), 1);
        // Checked again after the save: writing the new document must not touch the copy.
        EXPECT_EQ(ReadBytes(Corrupt()), bytes);
    }
}

TEST_F(SaveStoreTest, EveryUnreadableCopyIsKeptUnderItsOwnName) {
    for (const char* bytes : {"first", "second", "third"}) {
        WriteBytes(File(), bytes);
        // Opening is enough to move the file aside; the store is dropped at once, and the next
        // round writes bad bytes under the original name again.
        SaveStore store(File());
    }
    // The first copy keeps the plain suffix and later ones count up from 1, so older copies are
    // not replaced.
    EXPECT_EQ(ReadBytes(Corrupt()), "first");
    EXPECT_EQ(ReadBytes(Corrupt(".corrupt-1")), "second");
    EXPECT_EQ(ReadBytes(Corrupt(".corrupt-2")), "third");
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "kept aside as " + Quoted(Corrupt(".corrupt-2"))));
}

TEST_F(SaveStoreTest, ParseDocumentTellsWhyBytesCannotBeRead) {
    std::string error;
    EXPECT_FALSE(SaveStore::ParseDocument("[]", &error).has_value());
    EXPECT_EQ(error, "the top level is array, not an object");
    EXPECT_FALSE(SaveStore::ParseDocument("{", &error).has_value());
    // A search that may match only at position 0 works as a starts-with test. The rest of the text
    // is the JSON library's and is not pinned.
    EXPECT_EQ(error.rfind("[json.exception.parse_error.101]", 0), 0u) << error;
    // One level over the limit. The text is also incomplete, yet the nesting is what gets
    // reported, so depth is judged before syntax.
    EXPECT_FALSE(SaveStore::ParseDocument(std::string(129, '{'), &error).has_value());
    EXPECT_EQ(error, "arrays and objects nest deeper than 128 levels");
    // Brackets inside strings are text, not nesting.
    const auto document = SaveStore::ParseDocument(
        "{\"k\": {\"type\": \"string\", \"value\": \"" + std::string(300, '[') + "\"}}", &error);
    ASSERT_TRUE(document.has_value()) << error;
    EXPECT_EQ(document->entries["k"]["value"], std::string(300, '['));
    // Without a place for the error text the call must still report failure through its empty
    // result.
    EXPECT_FALSE(SaveStore::ParseDocument(std::string(200, '[') + "1", nullptr).has_value());
}

// ---- interrupted and failed writes ------------------------------------------------------------

TEST_F(SaveStoreTest, AStaleTmpFromACrashIsNeverReadAndIsRemovedAtTheNextOpen) {
    // Cut off in the middle of an entry, as an interrupted write would leave it. The 99 differs
    // from each value saved below, so reading it by mistake would show.
    const std::string partial = "{\"coins\": {\"type\": \"int\", \"value\": 99";
    const fs::path fresh = WithSuffix(File(), ".tmp-a1b2c3");
    {
        WriteBytes(Tmp(), partial);  // the single name of earlier versions
        WriteBytes(fresh, partial);
        SaveStore store(File());  // crashed before the first rename: no file yet
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(fs::exists(Tmp()));
        EXPECT_FALSE(fs::exists(fresh));
        ASSERT_TRUE(store.SaveInt("coins", 5));
    }
    // The same leftover again, but now beside a complete document, which has to win over it.
    WriteBytes(fresh, partial);
    {
        SaveStore store(File());  // crashed while writing the next version
        EXPECT_EQ(store.LoadInt("coins"), 5);
        ASSERT_TRUE(store.SaveInt("coins", 6));
    }
    EXPECT_EQ(SaveStore(File()).LoadInt("coins"), 6);
    // Only the document and nothing beside it: every write's temporary file was renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()), 1);
    EXPECT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
}

// Files and links planted in the folder under any temporary name are never written through:
// the temporary file has a fresh name and is created exclusively, without following links.
TEST_F(SaveStoreTest, NoWriteFollowsALinkPlantedInTheFolder) {
    const fs::path outside = _folder / "outside";
    fs::create_directories(outside);
    // One plain temporary name for the document, one for the rejected file, and one shaped like
    // the names with a six-character ending.
    const std::vector<std::string> planted = {".tmp", ".rejected.json.tmp", ".tmp-000000"};
    for (const std::string& suffix : planted) {
        WriteBytes(outside / ("target" + suffix), "precious");
        fs::create_symlink(outside / ("target" + suffix), WithSuffix(File(), suffix));
    }
    {
        SaveStore store(File());
        ASSERT_TRUE(store.SaveInt("coins", 5));
        // The int cannot be read as text, so this removes the key and writes both files; the save
        // that follows then puts coins back.
        store.LoadString("coins");  // set aside: the rejected file is written too
        ASSERT_TRUE(store.SaveInt("coins", 6));
    }
    for (const std::string& suffix : planted)
        EXPECT_EQ(ReadBytes(outside / ("target" + suffix)), "precious") << suffix;
    // symlink_status looks at the name itself without following it, so a link left in place of the
    // file would fail here even if it led to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Rejected())));
    EXPECT_EQ(SaveStore(File()).LoadInt("coins"), 6);
    EXPECT_EQ(ReadJson(Rejected())["coins"][0]["entry"]["value"], 5);
}

TEST_F(SaveStoreTest, AWriteWhoseTmpCannotBeCreatedLeavesTheFileAndKeepsTheValue) {
    SaveStore store(File());
    ASSERT_TRUE(store.SaveInt("coins", 5));
    const std::string before = ReadBytes(File());
    // Nothing can be created in a folder that is not one, even by root.
    const fs::path away = WithSuffix(_folder, ".away");
    fs::rename(_folder, away);
    // Puts a plain file where the folder was, so the path below it can no longer be resolved as a
    // folder.
    WriteBytes(_folder, "");

    // A failed write returns false, yet the value is taken over in memory, as the two loads below
    // show.
    EXPECT_FALSE(store.SaveInt("coins", 6));
    EXPECT_FALSE(store.SaveString("name", "Ada"));
    EXPECT_EQ(store.LoadInt("coins"), 6);
    EXPECT_EQ(store.LoadString("name"), "Ada");
    const std::string start = "Save file " + Quoted(File()) + " not written (cannot create \"" +
                              WithSuffix(File(), ".tmp-").string();
    const std::string end = "\": Not a directory); the change is kept in memory only";
    const auto errors = _log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& line : errors) {
        EXPECT_TRUE(line.starts_with(start)) << line;
        EXPECT_TRUE(line.ends_with(end)) << line;
        // The name of the temporary file ends in six characters that vary from write to write, so
        // they are counted and not compared: the line must be exactly the known start, those 6,
        // and the known end.
        EXPECT_EQ(line.size(), start.size() + 6 + end.size()) << line;
    }

    // The placeholder file has to go before the real folder can take its name back.
    fs::remove(_folder);
    fs::rename(away, _folder);
    // The failed writes must have left the old document as it was, still with 5 coins.
    EXPECT_EQ(ReadBytes(File()), before);
    // Each write puts out the whole document, not just the changed key, so one successful save
    // also stores the 6 coins and the name.
    ASSERT_TRUE(store.SaveBool("muted", true));  // carries the unwritten changes along
    SaveStore reopened(File());
    EXPECT_EQ(reopened.LoadInt("coins"), 6);
    EXPECT_EQ(reopened.LoadString("name"), "Ada");
    EXPECT_TRUE(reopened.LoadBool("muted"));
}

TEST_F(SaveStoreTest, WritesFailWhenTheFolderIsGone) {
    SaveStore store(File());
    ASSERT_TRUE(store.SaveInt("coins", 5));
    fs::remove_all(_folder);

    EXPECT_FALSE(store.SaveInt("coins", 6));
    // DeleteAll follows the same rule as a save: it reports the failed write but still empties the
    // store in memory.
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(fs::exists(_folder)) << "the store does not recreate a removed folder";
    EXPECT_EQ(store.Keys(), std::vector<std::string>{});
    // One error for the save and one for DeleteAll; neither failure is silent, and neither is
    // logged twice.
    ASSERT_EQ(_log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(
        _log.Contains(LogLevel::Error, "cannot create \"" + WithSuffix(File(), ".tmp-").string()));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "\": No such file or directory"));
}

// ---- groups of saves --------------------------------------------------------------------------

TEST_F(SaveStoreTest, AGroupReachesTheFileInOneWriteWhenTheOutermostEnds) {
    SaveStore store(File());
    ASSERT_TRUE(store.SaveInt("Level", 1));
    ASSERT_TRUE(store.SaveInt("Progression", 2));
    const std::string before = ReadBytes(File());
    // Outside a group each save writes the file once, which gives the starting count of 2.
    ASSERT_EQ(store.FileWrites(), 2);
    {
        engine::SaveGroup outer(store);
        EXPECT_TRUE(store.InGroup());
        EXPECT_TRUE(store.SaveInt("Level", 2));
        {
            engine::SaveGroup inner(store);
            EXPECT_TRUE(store.SaveInt("Progression", 3));
            // Saved and deleted within the same group, so wallet appears in no version of the
            // file. In a group a save returns true although nothing has been written yet.
            EXPECT_TRUE(store.SaveRecord("wallet", save_test::Tuning{45.0f}));
        }
        EXPECT_TRUE(store.InGroup()) << "a nested group ends with the outermost";
        EXPECT_TRUE(store.DeleteKey("wallet"));
        EXPECT_TRUE(store.SaveString("name", "Ada"));
        EXPECT_EQ(store.LoadInt("Progression"), 3) << "reads see the changes at once";
        // The end of the inner group must not have written anything: the bytes and the count are
        // still those from before the outer group.
        EXPECT_EQ(ReadBytes(File()), before);
        EXPECT_EQ(store.FileWrites(), 2);
    }
    EXPECT_FALSE(store.InGroup());
    // Six changes, one write: the count goes from 2 to 3 when the outer group is destroyed.
    EXPECT_EQ(store.FileWrites(), 3);
    SaveStore reopened(File());
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"Level", "Progression", "name"}));
    EXPECT_EQ(reopened.LoadInt("Level"), 2);
    EXPECT_EQ(reopened.LoadInt("Progression"), 3);

    { engine::SaveGroup unchanged(store); }
    EXPECT_EQ(store.FileWrites(), 3) << "a group without changes writes nothing";
    EXPECT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
}

TEST_F(SaveStoreTest, AGroupWhoseWriteFailsKeepsItsChangesForTheNextWrite) {
    SaveStore store(File());
    ASSERT_TRUE(store.SaveInt("coins", 5));
    const fs::path away = WithSuffix(_folder, ".away");
    {
        engine::SaveGroup group(store);
        store.SaveInt("coins", 6);
        store.SaveInt("gems", 2);
        // The folder is moved while the group is still open, so the write made as the group is
        // destroyed is the one that fails.
        fs::rename(_folder, away);
    }
    // One error for the group as a whole, not one for each of the two changes.
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    fs::rename(away, _folder);
    // The file still holds the old amount while the store in memory already has 6; the next save
    // brings the two together.
    EXPECT_EQ(SaveStore(File()).LoadInt("coins"), 5);
    ASSERT_TRUE(store.SaveBool("muted", true));
    SaveStore reopened(File());
    EXPECT_EQ(reopened.LoadInt("coins"), 6);
    EXPECT_EQ(reopened.LoadInt("gems"), 2);
}

TEST_F(SaveStoreTest, ValuesJsonCannotKeepAreRefusedAndChangeNothing) {
    SaveStore store(File());
    ASSERT_TRUE(store.SaveString("name", "Ada"));
    ASSERT_TRUE(store.SaveRecord("tuning", save_test::Tuning{1.5f}));
    const std::string before = ReadBytes(File());

    // Wraps the number in 200 arrays from the inside out, moving each level into the next so the
    // growing value is not copied every time.
    json deep = 1;
    for (int i = 0; i < 200; ++i) deep = json::array({std::move(deep)});

    // Each of these saves fails for a different reason, and the checks below require that no
    // earlier value, key or byte of the file changed. This differs from a failed write, where the
    // new value stays in memory.
    EXPECT_FALSE(store.SaveString("name", "bad \xff byte"));
    EXPECT_FALSE(store.SaveInt("key \xc3", 1));
    EXPECT_FALSE(store.SaveRecord("tuning", save_test::Tuning{NAN}));
    EXPECT_FALSE(store.SaveRecord("tuning", save_test::Exploding{}));
    EXPECT_FALSE(store.SaveRecord("deep", deep));
    EXPECT_FALSE(store.SaveRecord("bytes", json::binary({1, 2, 3})));

    EXPECT_EQ(store.LoadString("name"), "Ada");
    EXPECT_EQ(store.LoadRecord<save_test::Tuning>("tuning")->speed, 1.5f);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"name", "tuning"}));
    EXPECT_EQ(ReadBytes(File()), before);
    const auto errors = _log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "Save key \"name\" not saved: its key or text is not valid UTF-8");
    // The broken key is logged with its bytes as they were given, without replacement characters.
    EXPECT_EQ(errors[1], "Save key \"key \xc3\" not saved: its key or text is not valid UTF-8");
    EXPECT_EQ(errors[2],
              "Save key \"tuning\" not saved as record save_test::Tuning: it holds NaN or "
              "infinity, which JSON cannot keep");
    EXPECT_EQ(errors[3], "Save key \"tuning\" not saved as record save_test::Exploding: boom");
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Save key \"deep\" not saved as record"));
    // Two levels fewer than the 128 a document may have: the top-level object and the entry around
    // the value use up the other two, so a record that is accepted can also be read back.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "it nests deeper than 126 levels"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "it holds binary data"));
}

// ---- the default store ------------------------------------------------------------------------

TEST_F(SaveStoreTest, TheDefaultStoreIsInMemoryUntilOpened) {
    // The reference is kept through every open and reset below, and each step must act on this
    // same object.
    SaveStore& store = SaveStore::Default();
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(store.SaveInt("coins", 3));
    EXPECT_EQ(store.LoadInt("coins"), 3);

    // Neither of the two folders exists yet. The save below has to succeed, so opening the default
    // store must be able to start from a missing folder.
    const fs::path folder = _folder / "user" / "saves";
    SaveStore::OpenDefault(folder);
    EXPECT_EQ(&SaveStore::Default(), &store) << "references taken earlier stay valid";
    EXPECT_EQ(store.File(), folder / "save.json");
    EXPECT_FALSE(store.HasKey("coins")) << "the file's contents take over";
    ASSERT_TRUE(store.SaveInt("coins", 4));
    EXPECT_EQ(SaveStore(folder / "save.json").LoadInt("coins"), 4);

    // Returns the store to memory and forgets its values, but leaves the file alone, which is why
    // opening the same folder again finds the 4 coins.
    SaveStore::ResetDefault();
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_FALSE(store.HasKey("coins"));
    SaveStore::OpenDefault(folder);
    EXPECT_EQ(store.LoadInt("coins"), 4);
    EXPECT_EQ(_log.Lines(LogLevel::Info), std::vector<std::string>{});
}

}  // namespace
