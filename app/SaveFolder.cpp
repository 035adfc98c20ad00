#include "app/SaveFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Empty when the probe could be created, written, read back and removed.
std::string Probe(int folder) {
    // A fresh name created exclusively: a planted file or link is never opened, let alone
    // written through.
    const std::string stem = ".sparkward-probe-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        Descriptor file(::openat(folder, name.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.Get() < 0) {
            if (errno == EEXIST) continue;
            return "is not writable: " + ErrnoText(errno);
        }
        constexpr std::string_view text = "probe";
        const bool written =
            ::write(file.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
        const int writeError = errno;
        char back[8] = {};
        // Read through the same descriptor: the name may have been swapped meanwhile.
        const ssize_t read = written ? ::pread(file.Get(), back, sizeof back, 0) : -1;
        ::unlinkat(folder, name.c_str(), 0);
        if (!written) return "is not writable: " + ErrnoText(writeError);
        if (read != static_cast<ssize_t>(text.size()) ||
            std::string_view(back, text.size()) != text)
            return "is not readable";
        return {};
    }
    return "is not writable: every probe name is taken";
}

// Empty when save.json is absent or a regular file that can be read. Its type is checked
// before anything opens it: opening a named pipe waits for a writer for ever, and opening a
// device may act on it.
std::string CheckSave(int folder) {
    struct stat info {};
    if (::fstatat(folder, "save.json", &info, 0) != 0) {
        if (errno == ENOENT) return {};
        return "holds a save.json that cannot be read: " + ErrnoText(errno);
    }
    if (!S_ISREG(info.st_mode))
        return std::string("holds a save.json that is ") + KindOf(info.st_mode) +
               ", not a regular file";
    // Non-blocking, in case a pipe took its place since.
    Descriptor file(::openat(folder, "save.json", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return "holds a save.json that cannot be read: " + ErrnoText(errno);
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return "holds a save.json that is not a regular file";
    char byte = 0;
    if (::pread(file.Get(), &byte, 1, 0) < 0)
        return "holds a save.json that cannot be read: " + ErrnoText(errno);
    return {};
}

}  // namespace

std::string CheckSaveFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const std::string shown = "save folder '" + folder.string() + "'";
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return shown + " is not a folder";
    fs::create_directories(folder, ec);
    if (ec) return shown + " cannot be created: " + ec.message();

    // Everything below goes through this descriptor, so no step lands in another folder.
    // It also shows that the folder can be listed, as a later run must to find its save.
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) return shown + " cannot be listed: " + ErrnoText(errno);
    // Permission bits lie (root, ACLs, read-only mounts), so try what the store will do.
    if (std::string problem = Probe(directory.Get()); !problem.empty())
        return shown + " " + problem;
    if (std::string problem = CheckSave(directory.Get()); !problem.empty())
        return shown + " " + problem;
    return {};
}
