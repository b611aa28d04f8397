#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/NrbfGraph.hpp"

namespace vl {

// Bounds on what a stream may ask of the reader. A stream past any of them is refused whole.
struct NrbfLimits {
    std::size_t maxBytes = 1 << 20;         // the whole stream
    std::uint32_t maxRecords = 100000;      // records of any kind, nulls and references included
    std::uint32_t maxStringBytes = 65536;   // one string, in UTF-8 bytes
    std::uint32_t maxDepth = 64;            // objects written inside objects
    std::uint32_t maxMembers = 4096;        // members of one class
    std::int64_t maxArrayLength = 1 << 20;  // elements of one array
    // What the reader may hold at once, counted as allocated (growth of its lists included): this
    // many times the stream's size, plus 64 KiB.
    std::size_t memoryFactor = 32;
};

// Member types for class records written without them. The stream's own reader would take them
// from the class it names; we know only our own classes, so the reader asks this function and reads
// anything it does not know as a record.
using NrbfTypeHint = std::optional<NrbfSlotType> (*)(std::string_view className, std::string_view memberName);

struct NrbfReadResult {
    std::optional<NrbfGraph> graph;
    std::string error;  // why there is no graph
};

// Reads a whole MS-NRBF stream into a graph of records without knowing what they mean. Never
// throws for bad input, never recurses on the input's nesting, and never trusts a length for
// allocation beyond what the rest of the input can hold.
class NrbfReader {
public:
    static NrbfReadResult Read(std::span<const std::uint8_t> bytes, const NrbfLimits& limits = {},
                               NrbfTypeHint hint = nullptr);
};

}  // namespace vl
