/*
 * Adds rejected entries to a JSON file beside the save file in three steps: read what is there,
 * append in memory, write the whole document back. Each key holds an array of {"entry", "reason"}
 * records, oldest first, so a key rejected twice keeps both. A file that cannot be read as an
 * object is moved aside before a new one is started; when even that fails, nothing is written and
 * the caller gets false.
 */
#include "engine/save/RejectedFile.hpp"

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/save/SaveFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The rejected file wraps an entry in three more levels: {key: [{"entry": ...}]}.
constexpr int kMaxRejectedNesting = SaveFile::kMaxNesting + 3;

}  // namespace

bool RejectedFile::Append(const fs::path& saveFile, const std::vector<RejectedEntry>& rejected) {
    const fs::path path = SaveFile::WithSuffix(saveFile, ".rejected.json");
    Json document = Json::object();
    std::error_code ec;
    // The link itself is checked, not its target, so a dangling link counts as present and goes
    // through the failed read and the move aside. A check that fails lands there too, since its
    // type is not not_found.
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
        std::string bytes;
        std::string problem;
        std::optional<Json> parsed;
        if (SaveFile::Read(path, bytes, problem))
            parsed = SaveFile::ParseJson(bytes, kMaxRejectedNesting, &problem);
        if (parsed && parsed->is_object()) {
            document = std::move(*parsed);
        } else {
            if (parsed) problem = "the top level is not an object";
            // Its earlier copies are kept, not written over.
            std::string error;
            const auto aside = SaveFile::MoveAside(path, ".corrupt", error);
            if (!aside) {
                Log::Error("Rejected-values file " + SaveFile::QuotedPath(path) +
                           " cannot be read (" + problem + ") nor moved aside (" + error + ")");
                return false;
            }
            Log::Error("Rejected-values file " + SaveFile::QuotedPath(path) + " cannot be read (" +
                       problem + "); kept aside as " + SaveFile::QuotedPath(*aside));
        }
    }
    for (const RejectedEntry& entry : rejected) {
        Json& slot = document[entry.key];
        // operator[] inserts null for a new key; that null becomes an empty array and is not kept
        // as a copy.
        if (!slot.is_array()) {
            // A hand-edited single value stays, as the oldest copy.
            Json earlier = std::move(slot);
            slot = Json::array();
            if (!earlier.is_null()) slot.push_back(std::move(earlier));
        }
        Json record = Json::object();
        record["entry"] = entry.entry;
        record["reason"] = entry.reason;
        slot.push_back(std::move(record));
    }
    std::string text;
    try {
        text = document.dump(2);
    } catch (const Json::exception& e) {
        Log::Error("Rejected-values file " + SaveFile::QuotedPath(path) +
                   " not written: " + e.what());
        return false;
    }
    text += '\n';
    std::string error;
    if (!SaveFile::WriteAtomically(path, text, error)) {
        Log::Error("Rejected-values file " + SaveFile::QuotedPath(path) + " not written: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
