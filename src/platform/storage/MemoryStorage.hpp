#pragma once
#include <map>

#include "platform/storage/Storage.hpp"

namespace vl {

// A data directory that lives in memory: for tests and runs that must leave nothing behind.
class MemoryStorage : public Storage {
public:
    bool Exists(std::string_view name) const override { return files_.count(std::string(name)) > 0; }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name,
                                                  std::size_t maxBytes) const override {
        auto it = files_.find(std::string(name));
        if (it == files_.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool Write(std::string_view name, std::span<const std::uint8_t> bytes) override {
        if (failWrites) return false;
        files_[std::string(name)].assign(bytes.begin(), bytes.end());
        return true;
    }
    bool Delete(std::string_view name) override {
        files_.erase(std::string(name));
        return true;
    }
    std::string Location() const override { return "(memory)"; }

    bool failWrites = false;  // a full disk, for tests

private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

}  // namespace vl
