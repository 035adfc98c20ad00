#include "app/SaveFolder.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

std::string CheckSaveFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const std::string shown = "save folder '" + folder.string() + "'";
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return shown + " is not a folder";
    fs::create_directories(folder, ec);
    if (ec) return shown + " cannot be created: " + ec.message();

    // Permission bits lie (root, ACLs, read-only mounts), so try what the store will do.
    const fs::path probe = folder / ".sparkward-probe";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return shown + " is not writable";
        out << "probe";
        out.flush();
        if (!out) {
            fs::remove(probe, ec);
            return shown + " is not writable";
        }
    }
    std::string readBack;
    {
        std::ifstream in(probe, std::ios::binary);
        if (in) readBack.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(probe, ec);
    if (readBack != "probe") return shown + " is not readable";
    // The folder must be listable for a later run to find its save.
    fs::directory_iterator it(folder, ec);
    if (ec) return shown + " cannot be listed: " + ec.message();
    const fs::path save = folder / "save.json";
    if (fs::exists(save, ec)) {
        std::ifstream in(save, std::ios::binary);
        // A folder opens as a stream on some systems; only reading tells.
        if (!fs::is_regular_file(save, ec) || !in || (in.peek(), in.bad()))
            return shown + " holds a save that cannot be read";
    }
    return {};
}
