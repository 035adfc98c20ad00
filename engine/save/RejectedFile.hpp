#pragma once

#include <filesystem>
#include <vector>

#include "engine/save/SaveStore.hpp"

namespace engine {

// "<file>.rejected.json", where the store keeps the values it set aside. It is only ever added
// to; a copy that cannot be read is moved aside first, never written over.
class RejectedFile {
public:
    // False (logged) when the entries could not be written; they then live only in memory.
    static bool Append(const std::filesystem::path& saveFile,
                       const std::vector<RejectedEntry>& rejected);
};

}  // namespace engine
