#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The save document's file on disk: read whole, written atomically through a fresh temporary
// file, moved aside when bad. Failures come back as text for the store to log.
class SaveFile {
public:
    // How deep arrays and objects may nest in a save file: the document, an entry, then the
    // record. Deeper input is refused before it is built, since dumping and comparing recurse.
    static constexpr int kMaxNesting = 128;

    // The path in double quotes, for log lines.
    static std::string QuotedPath(const std::filesystem::path& path);
    static std::filesystem::path WithSuffix(const std::filesystem::path& path,
                                            std::string_view suffix);

    // The whole file; refuses anything but a regular file.
    static bool Read(const std::filesystem::path& path, std::string& bytes, std::string& error);
    // Written to a fresh temporary file and synced, then renamed over the file: readers see the
    // old bytes or the new ones, and a crash at any point leaves the file whole. `documentWrite`
    // (the n-th write of a save document, 0 for other files) is for the test builds' kill hook.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::string& error, int documentWrite = 0);
    // Renames the file to "<file><suffix>", or "<file><suffix>-N" when that is taken.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view suffix,
                                                          std::string& error);
    // Removes what interrupted writes left beside the file. Links are removed, never followed;
    // anything else (a folder) is left alone.
    static void RemoveStaleTmps(const std::filesystem::path& path);
    // The bytes as JSON; nothing (and why in `error`) when malformed or nested past the limit.
    static std::optional<nlohmann::json> ParseJson(std::string_view bytes, int nestingLimit,
                                                   std::string* error);
};

}  // namespace engine
