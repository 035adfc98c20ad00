#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class SaveType { Int, Float, Bool, String, Record };

// A stored entry that did not fit its shape or the type it was read as, as it is kept aside.
struct RejectedEntry {
    std::string key;
    nlohmann::json entry;  // exactly as it was stored
    std::string reason;
};

// What ParseDocument makes of a save file's bytes.
struct SaveDocument {
    // key -> {"type": ..., "value": ...}; every entry here is well formed.
    nlohmann::json entries = nlohmann::json::object();
    // Entries of the wrong shape, in key order; the store sets them aside.
    std::vector<RejectedEntry> malformed;
};

namespace detail {

// The record type's name for log lines ("PlayerProgress"), read from the compiler's signature.
template <class T>
std::string_view RecordTypeName() {
#if defined(__GNUC__) || defined(__clang__)
    // gcc: "... [with T = PlayerProgress; ...]", clang: "... [T = PlayerProgress]"
    const std::string_view signature = __PRETTY_FUNCTION__;
    const auto start = signature.find("T = ");
    if (start != std::string_view::npos) {
        const auto end = signature.find_first_of(";]", start + 4);
        if (end != std::string_view::npos) return signature.substr(start + 4, end - start - 4);
    }
#endif
    return "record";
}

}  // namespace detail

// Typed key-value store kept as one JSON document.
//
// On disk, one object keyed by key:
//   { "coins":    {"type": "int",    "value": 120},
//     "volume":   {"type": "float",  "value": 0.8},   NaN and infinities as "nan", "inf", "-inf"
//     "muted":    {"type": "bool",   "value": false},
//     "name":     {"type": "string", "value": "Ada"},
//     "progress": {"type": "record", "value": <the record's to_json>} }
// Floats are written as the shortest decimal that reads back as the very same float.
//
// Every save or delete rewrites the document through a temporary file of a fresh name
// ("<file>.tmp-" and six characters), created exclusively and never through a link: written,
// fsynced, then renamed over "<file>", so a crash leaves the old or the new document, never half
// of one. A stale tmp is never read, and it is removed when the store next opens the file. A
// failed write logs an error and returns false; the value stays in memory (the next good write
// carries it) and the old file is left as it was. While a SaveGroup is open, the changes are
// held and reach the file in one such write when the group ends.
//
// A value that cannot be read as asked (a string read as int, a record whose from_json throws)
// and an entry of the wrong shape found on load are logged as warnings and removed, so the key
// reads as absent. The removed entry is appended to "<file>.rejected.json", which is only ever
// added to:
//   { "<key>": [ {"entry": <entry as stored>, "reason": "..."}, ...oldest first ] }
// An in-memory store keeps them in Rejected() only.
//
// A file that cannot be read at all (not JSON, not an object, nested absurdly deep, unreadable)
// is logged as an error and renamed to "<file>.corrupt" (or "<file>.corrupt-1", "-2"... when
// taken); the store starts empty. If it cannot be moved aside, the store never writes over it.
//
// Conversions: an int reads as float; a float reads as int only when it is a whole number in int
// range; nothing else converts. Records go through their nlohmann to_json/from_json; one holding
// NaN or infinity is refused (JSON would keep null). A record read back that could not be saved
// again (a stored number beyond what its float member holds turned into infinity) is rejected
// like any unreadable value. nlohmann casts a JSON number into a member without a range check;
// records read their numbers through ReadNumber, which refuses what the member cannot hold.
//
// nlohmann exceptions never leave the store. One store per file; everything on one thread.
class SaveStore {
public:
    // In memory: reads and writes work, nothing touches the disk.
    SaveStore();
    // Loads the file (absent: empty) and writes every change through to it.
    explicit SaveStore(std::filesystem::path file);
    // In memory, holding a parsed document; its malformed entries are logged and set aside.
    explicit SaveStore(SaveDocument document);

    SaveStore(SaveStore&&) noexcept = default;
    SaveStore& operator=(SaveStore&&) noexcept = default;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The game's store. Until OpenDefault is called it is in memory and writes nothing, which
    // tests and tools rely on.
    static SaveStore& Default();
    // Points the default store at "<folder>/save.json", creating the folder if missing. What the
    // in-memory store held is dropped; the file's contents take over.
    static void OpenDefault(const std::filesystem::path& folder);
    // Back to an empty in-memory default store (tests and tools).
    static void ResetDefault();

    // Reads the bytes of a save file; nullopt (with the reason in *error) when they cannot be read
    // at all. Never throws.
    static std::optional<SaveDocument> ParseDocument(std::string_view bytes,
                                                     std::string* error = nullptr);

    bool HasKey(std::string_view key) const;
    std::optional<SaveType> TypeOf(std::string_view key) const;
    // In key order.
    std::vector<std::string> Keys() const;

    // Absent keys give the default silently; a value of another type is rejected (see above).
    int LoadInt(std::string_view key, int defaultValue = 0);
    float LoadFloat(std::string_view key, float defaultValue = 0.0f);
    bool LoadBool(std::string_view key, bool defaultValue = false);
    std::string LoadString(std::string_view key, std::string defaultValue = "");

    // False when the value was refused (key or text not valid UTF-8, a record JSON cannot keep)
    // or the write to disk failed; a refused value changes nothing, an unwritten one is kept.
    bool SaveInt(std::string_view key, int value);
    bool SaveFloat(std::string_view key, float value);
    bool SaveBool(std::string_view key, bool value);
    bool SaveString(std::string_view key, std::string_view value);

    template <class T>
    bool SaveRecord(std::string_view key, const T& value);
    template <class T>
    std::optional<T> LoadRecord(std::string_view key);
    template <class T>
    T LoadRecord(std::string_view key, T defaultValue);

    // False only when the write to disk failed; deleting an absent key writes nothing.
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return _file; }
    bool IsInMemory() const { return _file.empty(); }
    // What this store object has set aside, in the layout of the rejected file. The file itself
    // also holds earlier runs' entries.
    const nlohmann::json& Rejected() const { return _rejected; }
    // The document as it is written to disk.
    std::string DocumentText() const;

    // While a SaveGroup of this store is open, changes wait for its end to reach the file.
    bool InGroup() const { return _groupDepth > 0; }
    // How many times the document has been written to the file by this store object.
    int FileWrites() const { return _fileWrites; }

private:
    friend class SaveGroup;
    void BeginGroup();
    void EndGroup();
    // Empty when a record read back can be written again as it is.
    static std::string CheckReadBack(const nlohmann::json& value);
    void Load();
    bool Put(std::string_view key, SaveType type, nlohmann::json value);
    bool PutRecord(std::string_view key, std::string_view typeName, nlohmann::json value);
    void LogRecordNotSaved(std::string_view key, std::string_view typeName,
                           std::string_view problem) const;
    const nlohmann::json* FindEntry(std::string_view key) const;
    nlohmann::json::object_t& Entries();
    // The record stored under key; a value of another type is rejected.
    const nlohmann::json* RecordValue(std::string_view key, std::string_view typeName);
    void RejectRecord(std::string_view key, std::string_view typeName, std::string_view problem);
    // Removes the entry, logs why and sets it aside.
    void Reject(std::string_view key, std::string reason);
    void SetAsideMalformed(std::vector<RejectedEntry> malformed);
    void SetAside(std::vector<RejectedEntry> rejected);
    bool WriteThrough();

    nlohmann::json _entries = nlohmann::json::object();
    nlohmann::json _rejected = nlohmann::json::object();
    std::filesystem::path _file;
    // Set when an unreadable file could not be moved aside: writing would destroy it.
    bool _writesBlocked = false;
    int _groupDepth = 0;
    // A change was made inside the open group.
    bool _groupChanged = false;
    int _fileWrites = 0;
};

// A group of saves: while it lives, the store's changes are held in memory (reads see them at
// once) and they reach the file in one atomic write when the outermost group ends; a nested
// group ends with it. A group in which nothing changed writes nothing. A failed write is logged
// and the changes stay in memory, as for a single save.
//
//     {
//         engine::SaveGroup result;  // the rewards and the progress, in one write
//         store.SaveInt("Progression", 3);
//         store.SaveRecord("PlayerResources", wallet);
//     }
class [[nodiscard]] SaveGroup {
public:
    explicit SaveGroup(SaveStore& store = SaveStore::Default()) : _store(store) {
        _store.BeginGroup();
    }
    ~SaveGroup() { _store.EndGroup(); }
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

private:
    SaveStore& _store;
};

// For a record's from_json: the member as a number the field can hold. A member that is absent,
// not a number, or beyond the field's range (a float past float's largest, an integer outside
// int's) throws, so the store sets the entry aside instead of reading a wrong value.
void ReadNumber(const nlohmann::json& json, std::string_view member, float& out);
void ReadNumber(const nlohmann::json& json, std::string_view member, int& out);

template <class T>
bool SaveStore::SaveRecord(std::string_view key, const T& value) {
    nlohmann::json json;
    try {
        json = value;
    } catch (const std::exception& e) {
        LogRecordNotSaved(key, detail::RecordTypeName<T>(), e.what());
        return false;
    } catch (...) {
        LogRecordNotSaved(key, detail::RecordTypeName<T>(), "to_json threw");
        return false;
    }
    return PutRecord(key, detail::RecordTypeName<T>(), std::move(json));
}

template <class T>
std::optional<T> SaveStore::LoadRecord(std::string_view key) {
    const nlohmann::json* value = RecordValue(key, detail::RecordTypeName<T>());
    if (!value) return std::nullopt;
    std::string problem;
    try {
        T loaded = value->get<T>();
        const nlohmann::json back = loaded;
        problem = CheckReadBack(back);
        if (problem.empty()) return loaded;
    } catch (const std::exception& e) {
        problem = e.what();
    } catch (...) {
        problem = "from_json threw";
    }
    RejectRecord(key, detail::RecordTypeName<T>(), problem);
    return std::nullopt;
}

template <class T>
T SaveStore::LoadRecord(std::string_view key, T defaultValue) {
    std::optional<T> loaded = LoadRecord<T>(key);
    return loaded ? std::move(*loaded) : std::move(defaultValue);
}

}  // namespace engine
