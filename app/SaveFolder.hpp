#pragma once

#include <filesystem>
#include <string>

// Makes sure the save folder exists (creating it and its parents) and that a file in it can be
// written, read back and removed. Empty when it is usable, else a message saying why not.
std::string CheckSaveFolder(const std::filesystem::path& folder);
