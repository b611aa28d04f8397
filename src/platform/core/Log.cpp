/*
 * Each line goes to the sink if one is set, then into a bounded list whose unread tail is handed
 * out as copies.
 */
#include "platform/core/Log.hpp"

namespace vl {

namespace {
constexpr std::size_t kMaxKeptLines = 10000;
}

void Log::Write(std::string line) {
    if (sink_) sink_(line);
    if (all_.size() >= kMaxKeptLines) {
        const std::size_t drop = kMaxKeptLines / 2;
        all_.erase(all_.begin(), all_.begin() + static_cast<std::ptrdiff_t>(drop));
        // The unread mark shifts with the erased front: 7000 becomes 2000, while 3000 becomes 0
        // and the dropped unread lines are never handed out.
        firstUnread_ = firstUnread_ > drop ? firstUnread_ - drop : 0;
    }
    all_.push_back(std::move(line));
}

std::vector<std::string> Log::TakeNew() {
    std::vector<std::string> lines(all_.begin() + static_cast<std::ptrdiff_t>(firstUnread_), all_.end());
    firstUnread_ = all_.size();
    return lines;
}

}  // namespace vl
