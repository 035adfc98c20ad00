/*
 * Keeps a JSON object of typed entries, {key: {"type", "value"}}, in memory and writes the whole
 * of it to the file after a change. Opening a file parses it and splits off malformed entries; a
 * file that cannot be parsed is moved aside whole. The typed loads look a key up and reject a
 * value that cannot be given as the type asked for, which moves it out of the entries so that the
 * key reads as absent. Saves and deletes change memory first and then go through WriteThrough,
 * which holds the write back while a group is open.
 */
#include "engine/save/SaveStore.hpp"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/save/RejectedFile.hpp"
#include "engine/save/SaveFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kMaxNesting = SaveFile::kMaxNesting;
// Room in a record value once the document and its entry are counted.
constexpr int kMaxRecordNesting = kMaxNesting - 2;

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// These words are stored in the file, so changing one makes the entries already saved under it
// malformed at the next load.
const char* TypeTag(SaveType type) {
    switch (type) {
        case SaveType::Int:
            return "int";
        case SaveType::Float:
            return "float";
        case SaveType::Bool:
            return "bool";
        case SaveType::String:
            return "string";
        case SaveType::Record:
            return "record";
    }
    return "record";
}

// Compares against TypeTag, so both directions share one spelling. A new type has to join this
// list as well, or its saved entries come back as unknown.
std::optional<SaveType> TypeFromTag(std::string_view tag) {
    for (SaveType type :
         {SaveType::Int, SaveType::Float, SaveType::Bool, SaveType::String, SaveType::Record})
        if (tag == TypeTag(type)) return type;
    return std::nullopt;
}

// The pointer leads into the entry and lasts only as long as the entry does. Null covers both a
// missing member and an entry that is no object.
const Json* MemberOf(const Json& entry, std::string_view name) {
    if (!entry.is_object()) return nullptr;
    const auto it = entry.find(name);
    return it == entry.end() ? nullptr : &*it;
}

std::optional<SaveType> TypeOfEntry(const Json& entry) {
    const Json* tag = MemberOf(entry, "type");
    if (!tag || !tag->is_string()) return std::nullopt;
    return TypeFromTag(tag->get_ref<const std::string&>());
}

// A scalar as it would be written, cut short; containers by their kind.
std::string Describe(const Json& value) {
    if (value.is_structured()) return value.type_name();
    // The replace handler substitutes bytes that are not valid UTF-8, where the default one would
    // throw in the middle of building a log line.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kMaxShown = 40;
    if (text.size() > kMaxShown) text.replace(kMaxShown, std::string::npos, "...");
    return text;
}

std::optional<int> IntFrom(const Json& value) {
    if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
            return static_cast<int>(*i);
    } else if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
        if (*u <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(*u);
    }
    return std::nullopt;
}

// NaN and infinity give nothing, and so does 1e39, as the largest float is about 3.4e38. A double
// within range is rounded to a neighbouring float.
std::optional<float> FloatFromDouble(double value) {
    // Beyond float range the conversion would not give a float back.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

// Takes back what FloatValue writes, including its three words for the values JSON has no number
// for. Integers are accepted at the price of precision: 16777217 becomes 16777216.
std::optional<float> FloatFrom(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_float:
            return FloatFromDouble(*value.get_ptr<const Json::number_float_t*>());
        case Json::value_t::number_integer:
            return static_cast<float>(*value.get_ptr<const Json::number_integer_t*>());
        case Json::value_t::number_unsigned:
            return static_cast<float>(*value.get_ptr<const Json::number_unsigned_t*>());
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
            if (text == "inf") return std::numeric_limits<float>::infinity();
            if (text == "-inf") return -std::numeric_limits<float>::infinity();
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

Json FloatValue(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The shortest decimal of the float ("0.1", not 0.10000000149011612) when it reads back
    // as the very same float; otherwise the float's exact value as a double.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double shortest = 0.0;
    if (written.ec == std::errc() &&
        std::from_chars(digits, written.ptr, shortest).ec == std::errc()) {
        const std::optional<float> back = FloatFromDouble(shortest);
        // Bits are compared instead of values because -0.0 == 0.0 would hide a lost sign. The test
        // can fail at all because the decimal is rounded twice, first to a double and then to a
        // float.
        if (back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(value))
            return shortest;
    }
    return static_cast<double>(value);
}

// A float that is a whole number in int range.
std::optional<int> WholeIntFrom(const Json& value) {
    // 5.0 gives 5, while 2.5 and the stored words "nan" and "inf" give nothing.
    const std::optional<float> number = FloatFrom(value);
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    const double whole = *number;
    // The upper bound is exclusive and compared as a double: the largest int, 2147483647, has no
    // float of its own and would round up to 2147483648, which the cast below cannot hold.
    if (whole < -2147483648.0 || whole >= 2147483648.0) return std::nullopt;
    return static_cast<int>(whole);
}

// Empty when JSON can keep the value as it is: finite numbers, no binary, bounded nesting.
std::string CheckValue(const Json& value, int nestingLeft) {
    switch (value.type()) {
        case Json::value_t::number_float:
            // nlohmann dumps a non-finite number as null without an error, so the loss would go
            // unnoticed if it were not caught here.
            if (!std::isfinite(*value.get_ptr<const Json::number_float_t*>()))
                return "it holds NaN or infinity, which JSON cannot keep";
            return {};
        case Json::value_t::binary:
            return "it holds binary data";
        case Json::value_t::array:
        case Json::value_t::object:
            // Each container uses up one level, and scalars use none. Starting from 126, the 126th
            // nested array still has 1 left and passes; the 127th has 0 and is refused. With the
            // document and the entry around it, 126 makes exactly the 128 levels the parser
            // accepts.
            if (nestingLeft <= 0)
                return "it nests deeper than " + std::to_string(kMaxRecordNesting) + " levels";
            for (const Json& child : value) {
                std::string problem = CheckValue(child, nestingLeft - 1);
                if (!problem.empty()) return problem;
            }
            return {};
        default:
            return {};
    }
}

// Empty when the entry has a known type and a value of that type.
std::string CheckEntry(const Json& entry) {
    if (!entry.is_object())
        return std::string("entry is ") + entry.type_name() + ", not {\"type\", \"value\"}";
    const Json* tag = MemberOf(entry, "type");
    if (!tag || !tag->is_string()) return "entry has no type";
    const Json* value = MemberOf(entry, "value");
    if (!value) return "entry has no value";
    const auto type = TypeFromTag(tag->get_ref<const std::string&>());
    if (!type) return "unknown type " + Describe(*tag);
    bool fits = true;
    switch (*type) {
        case SaveType::Int:
            fits = IntFrom(*value).has_value();
            break;
        case SaveType::Float:
            fits = FloatFrom(*value).has_value();
            break;
        case SaveType::Bool:
            fits = value->is_boolean();
            break;
        case SaveType::String:
            fits = value->is_string();
            break;
        case SaveType::Record: {
            std::string problem = CheckValue(*value, kMaxRecordNesting);
            if (!problem.empty()) return "record value is unusable: " + problem;
            break;
        }
    }
    if (!fits) return "value " + Describe(*value) + " does not fit type " + TypeTag(*type);
    return {};
}

}  // namespace

SaveStore::SaveStore() = default;

SaveStore::SaveStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

// The entries are not checked here. Each typed load looks at the tag and the value again, so a
// wrong entry is rejected when it is asked for. If the entries are not an object, they are
// ignored.
SaveStore::SaveStore(SaveDocument document) {
    if (document.entries.is_object()) _entries = std::move(document.entries);
    SetAsideMalformed(std::move(document.malformed));
}

SaveStore& SaveStore::Default() {
    static SaveStore store;
    return store;
}

void SaveStore::OpenDefault(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error. After a failure the store is opened all the same;
    // its changes live in memory, and a write that fails is logged and returns false.
    fs::create_directories(folder, ec);
    if (ec)
        Log::Error("Save folder " + SaveFile::QuotedPath(folder) +
                   " cannot be created: " + ec.message());
    // Assigns over the one static store, so references from Default() stay valid while everything
    // the former store held in memory is dropped.
    Default() = SaveStore(folder / "save.json");
}

void SaveStore::ResetDefault() {
    Default() = SaveStore();
}

std::optional<SaveDocument> SaveStore::ParseDocument(std::string_view bytes, std::string* error) {
    // When a key appears twice in the bytes, nlohmann keeps the last one, so the earlier entry is
    // neither loaded nor reported as malformed.
    std::optional<Json> parsed = SaveFile::ParseJson(bytes, kMaxNesting, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error)
            *error = std::string("the top level is ") + parsed->type_name() + ", not an object";
        return std::nullopt;
    }
    SaveDocument document;
    // This refers into the parsed document, which may therefore be moved into the result only
    // after the loop.
    auto& entries = parsed->get_ref<Json::object_t&>();
    for (auto it = entries.begin(); it != entries.end();) {
        std::string problem = CheckEntry(it->second);
        if (problem.empty()) {
            ++it;
            continue;
        }
        // The value is moved out before the erase destroys it, and the erase returns the next
        // element, so the loop does not step again. One bad entry costs only itself; the others
        // still load.
        document.malformed.push_back({it->first, std::move(it->second), std::move(problem)});
        it = entries.erase(it);
    }
    document.entries = std::move(*parsed);
    return document;
}

void SaveStore::Load() {
    SaveFile::RemoveStaleTmps(_file);
    std::error_code ec;
    // Links are followed, so a dangling link counts as no file. A check that fails for another
    // reason, such as missing permission, gives a different type and goes on to Read, which
    // reports the error.
    if (fs::status(_file, ec).type() == fs::file_type::not_found) {
        Log::Debug("Save file " + SaveFile::QuotedPath(_file) +
                   " does not exist yet; starting empty");
        return;
    }
    std::string bytes;
    std::string problem;
    std::optional<SaveDocument> document;
    if (SaveFile::Read(_file, bytes, problem)) document = ParseDocument(bytes, &problem);
    if (!document) {
        std::string error;
        // Moving the file away frees its name, so later writes may start a new one without
        // touching the unreadable bytes.
        if (const auto aside = SaveFile::MoveAside(_file, ".corrupt", error)) {
            Log::Error("Save file " + SaveFile::QuotedPath(_file) + " cannot be read (" + problem +
                       "); kept aside as " + SaveFile::QuotedPath(*aside) +
                       ", starting with defaults");
        } else {
            // Without this flag the first save would rename a nearly empty document over the only
            // copy of the player's file.
            _writesBlocked = true;
            Log::Error("Save file " + SaveFile::QuotedPath(_file) + " cannot be read (" + problem +
                       ") nor moved aside (" + error +
                       "); starting with defaults and never writing over it");
        }
        return;
    }
    _entries = std::move(document->entries);
    if (!document->malformed.empty()) {
        // The malformed entries go to their own file before the save file is rewritten without
        // them. A crash between the two steps leaves them in both files, and the next start
        // appends them a second time; the other order could lose them.
        SetAsideMalformed(std::move(document->malformed));
        WriteThrough();
    }
}

bool SaveStore::HasKey(std::string_view key) const {
    return FindEntry(key) != nullptr;
}

std::optional<SaveType> SaveStore::TypeOf(std::string_view key) const {
    const Json* entry = FindEntry(key);
    return entry ? TypeOfEntry(*entry) : std::nullopt;
}

// The keys come sorted, not in the order they were saved, because nlohmann's default object is an
// ordered map.
std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& item : _entries.items()) keys.push_back(item.key());
    return keys;
}

// The pointer stays valid while other keys come and go, but not past the removal of this one, and
// saving the key again changes what it points to. A moved-from store has no object and gives null.
const Json* SaveStore::FindEntry(std::string_view key) const {
    const auto* entries = _entries.get_ptr<const Json::object_t*>();
    if (!entries) return nullptr;
    const auto it = entries->find(key);
    return it == entries->end() ? nullptr : &it->second;
}

Json::object_t& SaveStore::Entries() {
    // Only a moved-from store lacks its object.
    if (!_entries.is_object()) _entries = Json::object();
    return _entries.get_ref<Json::object_t&>();
}

int SaveStore::LoadInt(std::string_view key, int defaultValue) {
    const Json* entry = FindEntry(key);
    if (!entry) return defaultValue;
    const Json* value = MemberOf(*entry, "value");
    const auto type = TypeOfEntry(*entry);
    std::optional<int> loaded;
    if (value && type == SaveType::Int) loaded = IntFrom(*value);
    // A float entry serves as an int only when nothing is lost: 5.0 loads as 5, but 2.5 is
    // rejected and leaves the document.
    if (value && type == SaveType::Float) loaded = WholeIntFrom(*value);
    if (loaded) return *loaded;
    // Reject erases the entry, so the two pointers above must not be used after it. The next load
    // of this key finds nothing and returns the default without a warning.
    Reject(key, "int");
    return defaultValue;
}

float SaveStore::LoadFloat(std::string_view key, float defaultValue) {
    const Json* entry = FindEntry(key);
    if (!entry) return defaultValue;
    const Json* value = MemberOf(*entry, "value");
    const auto type = TypeOfEntry(*entry);
    std::optional<float> loaded;
    if (value && type == SaveType::Float) loaded = FloatFrom(*value);
    if (value && type == SaveType::Int) {
        // An int always converts, though past 16777216 it may be rounded. The stored entry keeps
        // its type and digits.
        if (const auto whole = IntFrom(*value)) loaded = static_cast<float>(*whole);
    }
    if (loaded) return *loaded;
    Reject(key, "float");
    return defaultValue;
}

bool SaveStore::LoadBool(std::string_view key, bool defaultValue) {
    const Json* entry = FindEntry(key);
    if (!entry) return defaultValue;
    const Json* value = MemberOf(*entry, "value");
    // No conversion is made here: an int entry holding 1 is rejected, not read as true.
    if (value && value->is_boolean() && TypeOfEntry(*entry) == SaveType::Bool)
        return value->get<bool>();
    Reject(key, "bool");
    return defaultValue;
}

std::string SaveStore::LoadString(std::string_view key, std::string defaultValue) {
    const Json* entry = FindEntry(key);
    if (!entry) return defaultValue;
    const Json* value = MemberOf(*entry, "value");
    if (value && value->is_string() && TypeOfEntry(*entry) == SaveType::String)
        return value->get_ref<const std::string&>();
    Reject(key, "string");
    return defaultValue;
}

bool SaveStore::SaveInt(std::string_view key, int value) {
    return Put(key, SaveType::Int, value);
}

bool SaveStore::SaveFloat(std::string_view key, float value) {
    return Put(key, SaveType::Float, FloatValue(value));
}

bool SaveStore::SaveBool(std::string_view key, bool value) {
    return Put(key, SaveType::Bool, value);
}

bool SaveStore::SaveString(std::string_view key, std::string_view value) {
    return Put(key, SaveType::String, Json(std::string(value)));
}

bool SaveStore::Put(std::string_view key, SaveType type, Json value) {
    // Refused here, the value never reaches the document, which therefore always dumps.
    try {
        (void)Json(std::string(key)).dump();
        // The dumps serve only as a test, since dumping throws on invalid UTF-8. Numbers and
        // booleans cannot fail that way and skip it.
        if (type == SaveType::String || type == SaveType::Record) (void)value.dump();
    } catch (const Json::exception&) {
        Log::Error("Save key " + Quoted(key) + " not saved: its " +
                   (type == SaveType::Record ? "record" : "key or text") + " is not valid UTF-8");
        // Nothing has been changed at this point, so the key keeps its former value.
        return false;
    }
    Json entry = Json::object();
    entry["type"] = TypeTag(type);
    entry["value"] = std::move(value);
    auto& entries = Entries();
    // The entry is replaced whole, so a key may change its type from one save to the next.
    if (const auto it = entries.find(key); it != entries.end())
        it->second = std::move(entry);
    else
        entries.emplace(std::string(key), std::move(entry));
    // False here means the file lacks the change, not that it was undone: a load returns the new
    // value. Inside a group, true only means that the write is pending.
    return WriteThrough();
}

bool SaveStore::PutRecord(std::string_view key, std::string_view typeName, Json value) {
    // Put would not notice these problems, because its test dump throws for none of them. A value
    // nested too deeply would be written and then make ParseDocument refuse the whole file at the
    // next start, not just this entry.
    const std::string problem = CheckValue(value, kMaxRecordNesting);
    if (!problem.empty()) {
        LogRecordNotSaved(key, typeName, problem);
        return false;
    }
    return Put(key, SaveType::Record, std::move(value));
}

void SaveStore::LogRecordNotSaved(std::string_view key, std::string_view typeName,
                                  std::string_view problem) const {
    Log::Error("Save key " + Quoted(key) + " not saved as record " + std::string(typeName) + ": " +
               std::string(problem));
}

// The result points into the stored entry and must be used before the key is saved, rejected or
// deleted. Null means absent or just rejected; the caller cannot tell the two apart.
const Json* SaveStore::RecordValue(std::string_view key, std::string_view typeName) {
    const Json* entry = FindEntry(key);
    if (!entry) return nullptr;
    const Json* value = MemberOf(*entry, "value");
    if (value && TypeOfEntry(*entry) == SaveType::Record) return value;
    Reject(key, "record " + std::string(typeName));
    return nullptr;
}

void SaveStore::RejectRecord(std::string_view key, std::string_view typeName,
                             std::string_view problem) {
    Reject(key, "record " + std::string(typeName) + " (" + std::string(problem) + ")");
}

// Asking for an int where the string "abc" is stored gives the reason: stored string "abc" cannot
// be read as int. Arrays and objects are named by their type only. An absent key is left without a
// word.
void SaveStore::Reject(std::string_view key, std::string asked) {
    auto& entries = Entries();
    const auto it = entries.find(key);
    if (it == entries.end()) return;
    std::string stored = "stored ";
    const auto type = TypeOfEntry(it->second);
    stored += type ? TypeTag(*type) : "entry";
    if (const Json* value = MemberOf(it->second, "value"); value && !value->is_structured())
        stored += " " + Describe(*value);
    std::string reason = stored + " cannot be read as " + asked;
    Log::Warning("Save key " + Quoted(key) + ": " + reason +
                 "; the key reads as absent from now on, its value is kept aside");
    std::vector<RejectedEntry> rejected;
    // The key is copied and the value moved, so the erase below destroys nothing that is still
    // needed.
    rejected.push_back({it->first, std::move(it->second), std::move(reason)});
    entries.erase(it);
    // The rejected file is written at once, even inside a group, while the save file may wait for
    // the group's end. Until then the entry can stand in both files.
    SetAside(std::move(rejected));
    WriteThrough();
}

void SaveStore::SetAsideMalformed(std::vector<RejectedEntry> malformed) {
    for (const RejectedEntry& entry : malformed)
        Log::Warning("Save key " + Quoted(entry.key) + " is malformed (" + entry.reason +
                     "); the key reads as absent, its entry is kept aside");
    SetAside(std::move(malformed));
}

void SaveStore::SetAside(std::vector<RejectedEntry> rejected) {
    if (rejected.empty()) return;
    // This must come before the loop below, which moves the entries out of the vector. A store
    // without a file skips it and keeps them in memory only.
    if (!IsInMemory() && !RejectedFile::Append(_file, rejected)) {
        for (const RejectedEntry& entry : rejected)
            Log::Error("Save key " + Quoted(entry.key) +
                       ": the rejected entry is kept only in memory and in this log: " +
                       entry.entry.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    for (RejectedEntry& entry : rejected) {
        Json record = Json::object();
        record["entry"] = std::move(entry.entry);
        record["reason"] = std::move(entry.reason);
        // Memory has the same shape as the file, an array of records for each key, and is filled
        // whether or not the file was written. A new key starts as null and becomes an array.
        Json& slot = _rejected[entry.key];
        if (!slot.is_array()) slot = Json::array();
        slot.push_back(std::move(record));
    }
}

bool SaveStore::DeleteKey(std::string_view key) {
    auto& entries = Entries();
    const auto it = entries.find(key);
    // Deleting an absent key counts as success and writes nothing.
    if (it == entries.end()) return true;
    entries.erase(it);
    return WriteThrough();
}

bool SaveStore::DeleteAll() {
    // The rejected values, in memory and in their file, are left as they are.
    Entries().clear();
    return WriteThrough();
}

void SaveStore::BeginGroup() {
    // Groups nest and only the outermost end writes: begin, save, begin, save, end, end makes one
    // file write, at the second end.
    ++_groupDepth;
}

void SaveStore::EndGroup() {
    // A store replaced while the group was open has no group to end.
    if (_groupDepth == 0 || --_groupDepth > 0 || !_groupChanged) return;
    // Cleared before the write and not set again if it fails. The changes stay in memory and reach
    // the file with the next write that succeeds, since each one holds the whole document.
    _groupChanged = false;
    WriteThrough();
}

std::string SaveStore::CheckReadBack(const Json& value) {
    // The same check and limit as in PutRecord, so a value that passes here is not refused there
    // for its numbers or nesting.
    std::string problem = CheckValue(value, kMaxRecordNesting);
    if (!problem.empty()) problem = "the record cannot hold the stored value: " + problem;
    return problem;
}

void ReadNumber(const Json& json, std::string_view member, float& out) {
    // Throws by itself when the member is missing. The output is assigned last, so it keeps its
    // former value after any of the exceptions.
    const Json& value = json.at(std::string(member));
    // FloatFrom would also accept the words "nan" and "inf", so strings have to be refused before
    // it is called.
    if (!value.is_number())
        throw std::invalid_argument("\"" + std::string(member) + "\" is " + value.type_name() +
                                    ", not a number");
    const std::optional<float> number = FloatFrom(value);
    if (!number)
        throw std::out_of_range("\"" + std::string(member) + "\" holds " + Describe(value) +
                                ", beyond what a float can hold");
    out = *number;
}

void ReadNumber(const Json& json, std::string_view member, int& out) {
    const Json& value = json.at(std::string(member));
    if (!value.is_number())
        throw std::invalid_argument("\"" + std::string(member) + "\" is " + value.type_name() +
                                    ", not a number");
    std::optional<int> number = IntFrom(value);
    if (!number && value.is_number_float()) {
        // A fraction is cut towards zero, as nlohmann would, but only within int's range.
        const double whole = std::trunc(*value.get_ptr<const Json::number_float_t*>());
        if (whole >= -2147483648.0 && whole < 2147483648.0) number = static_cast<int>(whole);
    }
    if (!number)
        throw std::out_of_range("\"" + std::string(member) + "\" holds " + Describe(value) +
                                ", beyond what an int can hold");
    out = *number;
}

std::string SaveStore::DocumentText() const {
    try {
        std::string text = _entries.dump(2);
        text += '\n';
        return text;
    } catch (const Json::exception& e) {
        Log::Error(std::string("Save document cannot be written as JSON: ") + e.what());
    }
    return {};
}

bool SaveStore::WriteThrough() {
    if (IsInMemory()) return true;
    // Tested before the group, so that a save inside one reports the failure at once and not only
    // in the log at its end.
    if (_writesBlocked) {
        Log::Error("Save file " + SaveFile::QuotedPath(_file) +
                   " not written: its unreadable old copy could not be moved aside");
        return false;
    }
    if (_groupDepth > 0) {
        _groupChanged = true;
        return true;
    }
    const std::string text = DocumentText();
    // Empty text can only mean a failed dump, as even a store without entries gives "{}" and a
    // line end.
    if (text.empty()) return false;
    std::string error;
    // Every document write of the process, counted for the test builds' kill hook.
    static int documentWrites = 0;
    if (SaveFile::WriteAtomically(_file, text, error, ++documentWrites)) {
        // Counts successful writes of this store, while the static counter above also advances on
        // failed attempts.
        ++_fileWrites;
        return true;
    }
    Log::Error("Save file " + SaveFile::QuotedPath(_file) + " not written (" + error +
               "); the change is kept in memory only");
    return false;
}

}  // namespace engine
