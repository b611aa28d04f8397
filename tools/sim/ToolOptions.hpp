#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vl {

// One option of a tool's command line: its name and what reads its value (or, for a flag,
// what it sets, called with an empty value). A reader returns false for a value that does not fit.
struct ToolOption {
    std::string_view name;
    std::function<bool(const std::string&)> read;
    bool takesValue = true;
};

// Reads a command line against a tool's options; any other argument goes to `operand`, or, with
// none given or for anything starting with "-", makes the line wrong. False for a wrong line:
// an unknown option, a missing value or one its reader refuses.
bool ParseToolOptions(int argc, char** argv, std::initializer_list<ToolOption> options,
                      const std::function<void(const std::string&)>& operand = {});

// A reader of a whole number of at least `least`.
std::function<bool(const std::string&)> WholeAtLeast(int& out, int least);

// "WxH", each from 1 to 8192.
bool ParseSize(const std::string& text, int& w, int& h);

}  // namespace vl
