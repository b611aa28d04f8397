/*
 * Reads command lines for the tools: ParseToolOptions matches each argument to an option and
 * passes the value to its reader, which WholeAtLeast can supply.
 */
#include "sim/ToolOptions.hpp"

#include "sim/CommandTable.hpp"

namespace vl {

bool ParseToolOptions(int argc, char** argv, std::initializer_list<ToolOption> options,
                      const std::function<void(const std::string&)>& operand) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const ToolOption* option = nullptr;
        for (const ToolOption& o : options)
            if (o.name == arg) option = &o;
        if (!option) {
            if (!operand || arg.starts_with("-")) return false;
            operand(arg);
        } else if (!option->takesValue) {
            if (!option->read("")) return false;
        } else if (i + 1 >= argc || !option->read(argv[++i])) {
            return false;
        }
    }
    return true;
}

std::function<bool(const std::string&)> WholeAtLeast(int& out, int least) {
    // Holds a reference, so out must outlive the reader; a number below least is refused but has
    // already been stored.
    return [&out, least](const std::string& text) { return ParseInt(text, out) && out >= least; };
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    // For 1280x720 the x is at 4, leaving "1280" and "720".
    return x != std::string::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) &&
           w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace vl
