#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "state/VorlanInfo.hpp"

namespace vl {

// The roster list. It behaves like the format's generic list: it remembers its capacity
// (0, then 4, then doubling) and a change counter, because both are part of the run file and a
// loaded run must write back the same bytes.
class VorlanList {
public:
    VorlanList() = default;
    VorlanList(std::initializer_list<VorlanInfo> entries) {
        for (const VorlanInfo& entry : entries)
            push_back(entry);
    }

    // A list exactly as read from a file; capacity must be at least the number of entries.
    static VorlanList Restore(std::vector<VorlanInfo> entries, std::int32_t capacity, std::int32_t version) {
        VorlanList list;
        list.capacity_ = capacity < static_cast<std::int32_t>(entries.size())
                             ? static_cast<std::int32_t>(entries.size())
                             : capacity;
        list.items_ = std::move(entries);
        list.version_ = version;
        return list;
    }

    void push_back(VorlanInfo entry) {
        if (static_cast<std::int32_t>(items_.size()) == capacity_)
            capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
        items_.push_back(std::move(entry));
        Touch();
    }
    // Keeps the capacity, as the format's list does.
    void clear() {
        items_.clear();
        Touch();
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    VorlanInfo& operator[](std::size_t i) { return items_[i]; }
    const VorlanInfo& operator[](std::size_t i) const { return items_[i]; }
    VorlanInfo& front() { return items_.front(); }
    const VorlanInfo& front() const { return items_.front(); }
    VorlanInfo& back() { return items_.back(); }
    const VorlanInfo& back() const { return items_.back(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    const std::vector<VorlanInfo>& Entries() const { return items_; }
    std::int32_t Capacity() const { return capacity_; }
    std::int32_t Version() const { return version_; }

    bool operator==(const VorlanList&) const = default;

private:
    // The counter wraps around as an unchecked 32-bit int does.
    void Touch() { version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u); }

    std::vector<VorlanInfo> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

// The run being played; saved to the run file. Field order is the member order of that file.
struct Player {
    std::int32_t GameType = 0;  // 0 story, 1 adventure
    std::int32_t MapNum = 1;    // counted from 1
    VorlanList Vorlans;         // the roster, in placement order
    std::int32_t Seed = 0;
    std::string MapName = "Unknown";
    std::string debug;  // free text shown on the board screen

    void ClearVorlans() { Vorlans.clear(); }
    void AddVorlans(std::string Class, std::int32_t Power) {
        Vorlans.push_back(VorlanInfo{std::move(Class), Power});
    }

    bool operator==(const Player&) const = default;
};

}  // namespace vl
