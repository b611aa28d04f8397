#include "platform/storage/DirectoryStorage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <chrono>
#include <string>
#include <system_error>
#include <vector>

namespace vl {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the error that a deferred write may only show here.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    return ::fsync(dir.get()) == 0;
}

// The unique part mkstemp puts in a name: six letters or digits.
bool IsUniqueSuffix(std::string_view s) {
    if (s.size() != 6) return false;
    for (const char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

constexpr int kLeftoverAgeSeconds = 60;

}  // namespace

void DirectoryStorage::SweepLeftovers(std::string_view name) const {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (swept_.count(name)) return;
    swept_.emplace(name);
    // Appended rather than added up: g++ 12 warns falsely (-Wrestrict) on "." + std::string(...).
    const std::string prefix = std::string(".").append(name).append(".");
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() == prefix.size() + 6 && file.starts_with(prefix) &&
            IsUniqueSuffix(std::string_view(file).substr(prefix.size())))
            leftovers.push_back(it->path());
    }
    const auto now = std::chrono::system_clock::now();
    for (const auto& path : leftovers) {
        struct stat info {};
        // Only plain files, never what a link points to, and never a write still running.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
        if (now - modified < std::chrono::seconds(kLeftoverAgeSeconds)) continue;
        ::unlink(path.c_str());
    }
}

DirectoryStorage::DirectoryStorage(std::filesystem::path directory) : directory_(std::move(directory)) {}

bool DirectoryStorage::ValidName(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::filesystem::path DirectoryStorage::PathOf(std::string_view name) const {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return directory_ / std::string(name);
}

bool DirectoryStorage::Occupied(std::string_view name) const {
    if (!ValidName(name)) return false;
    struct stat info {};
    return ::lstat(PathOf(name).c_str(), &info) == 0;
}

bool DirectoryStorage::Exists(std::string_view name) const {
    if (!ValidName(name)) return false;
    SweepLeftovers(name);
    struct stat info {};
    return ::lstat(PathOf(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> DirectoryStorage::Read(std::string_view name,
                                                                std::size_t maxBytes) const {
    if (!ValidName(name)) return std::nullopt;
    SweepLeftovers(name);
    // No following a link out of the directory, and no blocking on a pipe put in a file's place.
    Descriptor file(::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // The file may have grown since fstat: read one byte past the end to find out.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) return std::nullopt;
            bytes.resize(bytes.size() + 1);
        }
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    if (bytes.size() > maxBytes) return std::nullopt;
    return bytes;
}

bool DirectoryStorage::Write(std::string_view name, std::span<const std::uint8_t> bytes) {
    if (!ValidName(name)) return false;
    SweepLeftovers(name);
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    const std::filesystem::path target = PathOf(name);
    // A new, uniquely named file in the same directory, so the rename below stays on one file system.
    std::string tempName(".");
    tempName.append(target.filename().string()).append(".XXXXXX");
    std::string temp = (directory_ / tempName).string();
    Descriptor file(::mkstemp(temp.data()));
    if (file.get() < 0) return false;
    const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.Close();
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the directory is; a failure here still leaves a whole file.
    SyncDirectory(directory_);
    return true;
}

bool DirectoryStorage::Delete(std::string_view name) {
    if (!ValidName(name)) return false;
    SweepLeftovers(name);
    if (::unlink(PathOf(name).c_str()) == 0 || errno == ENOENT) {
        SyncDirectory(directory_);
        return true;
    }
    return false;
}

}  // namespace vl
