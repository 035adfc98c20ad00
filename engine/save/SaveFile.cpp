#include "engine/save/SaveFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <vector>

#ifdef GAME_TEST_HOOKS
#include <signal.h>

#include <cstdlib>
#endif

#include "engine/core/Log.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// ".corrupt", then ".corrupt-1" up to this.
constexpr int kMaxAsideCopies = 1000;
// Fresh temporary names tried before a write gives up.
constexpr int kMaxTmpNames = 100;
constexpr std::string_view kTmpInfix = ".tmp-";
constexpr std::size_t kTmpTagLength = 6;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    // Closing can report a failed write-back, so writers close explicitly.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Six characters for a temporary file's name. They need to be unlikely to repeat, not secret:
// the file is created exclusively, so a name already taken (by anything) is passed over.
std::string TmpTag() {
    static std::uint64_t counter = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::uint64_t x = (static_cast<std::uint64_t>(::getpid()) << 32) ^
                      static_cast<std::uint64_t>(now) ^ (++counter * 0x9e3779b97f4a7c15ull);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string tag(kTmpTagLength, '0');
    for (char& c : tag) {
        c = kDigits[x % 36];
        x /= 36;
    }
    return tag;
}

// A temporary file beside `path` under a fresh name, created exclusively and without following
// links, so that nothing planted in the folder (a file, a link to elsewhere) is ever opened for
// writing. -1 with the reason in `error` when none can be made.
int CreateFreshTmp(const fs::path& path, fs::path& tmp, std::string& error) {
    for (int attempt = 0; attempt < kMaxTmpNames; ++attempt) {
        tmp = SaveFile::WithSuffix(path, std::string(kTmpInfix) + TmpTag());
        const int fd =
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = "cannot create " + SaveFile::QuotedPath(tmp) + ": " + ErrnoText(errno);
            return -1;
        }
    }
    error = "cannot create a temporary file beside it: every name tried was taken";
    return -1;
}

// True for a temporary file a write of `path` leaves behind when it is interrupted: the fresh
// names, and the single ".tmp" of earlier versions.
bool IsTmpOf(const fs::path& path, const fs::path& candidate) {
    const std::string name = path.filename().native();
    const std::string other = candidate.filename().native();
    if (other == name + ".tmp") return true;
    const std::string prefix = name + std::string(kTmpInfix);
    return other.size() == prefix.size() + kTmpTagLength && other.starts_with(prefix);
}

#ifdef GAME_TEST_HOOKS
// Test builds only, for the kill series of CI: SPARKWARD_TEST_KILL_AT_WRITE="<n>:before" or
// "<n>:after" kills the process with SIGKILL right before the rename of the n-th document write
// of the process (its data written and synced), or right after it.
void KillHook(int write, bool renamed) {
    static const auto point = []() -> std::pair<int, bool> {
        const char* value = std::getenv("SPARKWARD_TEST_KILL_AT_WRITE");
        if (!value) return {0, false};
        const std::string_view text(value);
        const auto colon = text.find(':');
        int n = 0;
        const auto number = text.substr(0, colon);
        if (colon == std::string_view::npos ||
            std::from_chars(number.data(), number.data() + number.size(), n).ec != std::errc())
            return {0, false};
        return {n, text.substr(colon + 1) == "after"};
    }();
    if (point.first == write && point.second == renamed) ::raise(SIGKILL);
}
#endif

// True when no array or object nests deeper than the limit. Brackets inside strings do not
// count; on malformed input the answer does not matter, the parser refuses it.
bool NestingWithin(std::string_view bytes, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string SaveFile::QuotedPath(const fs::path& path) {
    std::string quoted;
    quoted.reserve(path.native().size() + 2);
    quoted += '"';
    quoted += path.native();
    quoted += '"';
    return quoted;
}

fs::path SaveFile::WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool SaveFile::Read(const fs::path& path, std::string& bytes, std::string& error) {
    // Non-blocking, so that a pipe in the file's place is refused rather than waited on.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        error = "cannot open it: " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        error = "cannot stat it: " + ErrnoText(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    bytes.clear();
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = "cannot read it: " + ErrnoText(errno);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

void SaveFile::RemoveStaleTmps(const fs::path& path) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::vector<fs::path> stale;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!IsTmpOf(path, it->path())) continue;
        const fs::file_type type = fs::symlink_status(it->path(), ec).type();
        if (!ec && (type == fs::file_type::regular || type == fs::file_type::symlink))
            stale.push_back(it->path());
    }
    for (const fs::path& file : stale) {
        fs::remove(file, ec);
        if (ec)
            Log::Debug("Stale temporary file " + SaveFile::QuotedPath(file) +
                       " cannot be removed: " + ec.message());
    }
}

bool SaveFile::WriteAtomically(const fs::path& path, std::string_view bytes, std::string& error,
                               int documentWrite) {
    fs::path tmp;
    FileDescriptor file(CreateFreshTmp(path, tmp, error));
    if (file.Get() < 0) return false;
    const bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    const int writeError = errno;
    if (!file.Close() || !written) {
        error = "cannot write " + SaveFile::QuotedPath(tmp) + ": " +
                ErrnoText(written ? errno : writeError);
        ::unlink(tmp.c_str());
        return false;
    }
#ifdef GAME_TEST_HOOKS
    if (documentWrite > 0) KillHook(documentWrite, false);
#else
    (void)documentWrite;
#endif
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + SaveFile::QuotedPath(tmp) + " over it: " + ErrnoText(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the rename itself durable; the data is already safe if this fails.
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) ::fsync(directory.Get());
#ifdef GAME_TEST_HOOKS
    if (documentWrite > 0) KillHook(documentWrite, true);
#endif
    return true;
}

std::optional<fs::path> SaveFile::MoveAside(const fs::path& path, std::string_view suffix,
                                            std::string& error) {
    for (int copy = 0; copy <= kMaxAsideCopies; ++copy) {
        fs::path aside = SaveFile::WithSuffix(path, suffix);
        if (copy > 0) aside += "-" + std::to_string(copy);
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(aside, ec);
        if (status.type() != fs::file_type::not_found) {
            if (ec) {
                error = "cannot check " + SaveFile::QuotedPath(aside) + ": " + ec.message();
                return std::nullopt;
            }
            continue;
        }
        fs::rename(path, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        return aside;
    }
    error = "too many copies already kept aside";
    return std::nullopt;
}

std::optional<nlohmann::json> SaveFile::ParseJson(std::string_view bytes, int nestingLimit,
                                                  std::string* error) {
    if (!NestingWithin(bytes, nestingLimit)) {
        if (error)
            *error =
                "arrays and objects nest deeper than " + std::to_string(nestingLimit) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

}  // namespace engine
