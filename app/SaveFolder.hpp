#pragma once

#include <filesystem>
#include <string>

// Makes sure the save folder exists (creating it and its parents), that it can be listed, that
// a probe file in it (a fresh ".sparkward-probe-<process id>-<n>", created exclusively, never
// through a link) can be written, read back and removed, and that its save.json, when there is
// one, is a regular file that can be read. Empty when it is usable, else a message saying why
// not; an unusable folder and its save are left as they were.
std::string CheckSaveFolder(const std::filesystem::path& folder);
