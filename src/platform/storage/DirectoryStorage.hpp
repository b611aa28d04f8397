#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "platform/storage/Storage.hpp"

namespace vl {

// The persistent data directory on a real file system. Writes are crash-safe: the bytes go to a new
// file beside the target, which is flushed to disk and then renamed over it, so a crash or a full
// disk leaves the old file whole. Only plain file names are accepted (see ValidName).
// A process killed mid-write leaves its new file (".NAME.XXXXXX") behind: the first use of a
// name sweeps such leftovers of that name, once they are a minute old (a running write is younger).
class DirectoryStorage : public Storage {
public:
    // The directory is created on the first write if it does not exist.
    explicit DirectoryStorage(std::filesystem::path directory);

    bool Exists(std::string_view name) const override;
    bool Occupied(std::string_view name) const override;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::size_t maxBytes) const override;
    bool Write(std::string_view name, std::span<const std::uint8_t> bytes) override;
    bool Delete(std::string_view name) override;
    std::string Location() const override { return directory_.string(); }

    // A plain file name with at most one leading "/": no other slash or backslash, not "." or "..",
    // no control characters, at most 255 bytes.
    static bool ValidName(std::string_view name);

private:
    std::filesystem::path PathOf(std::string_view name) const;
    void SweepLeftovers(std::string_view name) const;

    std::filesystem::path directory_;
    mutable std::set<std::string, std::less<>> swept_;  // names whose leftovers are gone
};

}  // namespace vl
