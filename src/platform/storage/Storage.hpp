#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// The game's persistent data directory, read and written as whole files by name.
// Names are plain file names such as "/Vorlans.vl" (one leading slash allowed); anything that
// could reach outside the directory is refused.
class Storage {
public:
    virtual ~Storage() = default;

    // True when a file of that name exists.
    virtual bool Exists(std::string_view name) const = 0;
    // True when anything at all has that name: a file, or what cannot be read as one (a folder,
    // a link, a pipe).
    virtual bool Occupied(std::string_view name) const { return Exists(name); }
    // The whole file, or nothing when it is missing, unreadable or larger than maxBytes.
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view name,
                                                          std::size_t maxBytes) const = 0;
    // Replaces the file whole: after a crash or a full disk either the old or the new file is there.
    virtual bool Write(std::string_view name, std::span<const std::uint8_t> bytes) = 0;
    // Removes the file; false when it could not be removed (a missing file is not an error).
    virtual bool Delete(std::string_view name) = 0;
    // Makes written files durable where that happens in the background (the browser's storage).
    virtual void Flush() {}
    // The directory, for messages and tools.
    virtual std::string Location() const = 0;
};

}  // namespace vl
