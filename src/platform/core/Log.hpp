#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vl {

// The engine's log: plain lines, kept for tests and the headless driver, echoed where a sink is set.
class Log {
public:
    void Write(std::string line);
    // Lines written since the last call.
    std::vector<std::string> TakeNew();
    // Every line since the start (bounded: the oldest are dropped past a limit).
    const std::vector<std::string>& All() const { return all_; }
    // Where lines go as they are written (the desktop game prints them on its error stream).
    void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> all_;
    std::size_t firstUnread_ = 0;
    std::function<void(const std::string&)> sink_;
};

}  // namespace vl
