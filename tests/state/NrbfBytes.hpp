/*
 * Assembles binary streams for the codec tests. Its methods append to one shared byte vector and
 * return the object, so calls are chained in stream order; nothing is checked, which lets tests
 * build broken streams too.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace vl::test {

// Builds streams byte by byte, for layouts our writer never produces.
class NrbfBytes {
public:
    NrbfBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfBytes& Raw(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values.begin(), values.end());
        return *this;
    }
    NrbfBytes& I32(std::int32_t v) {
        // Lowest byte first; the cast to unsigned makes -2 come out as FE FF FF FF.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& Str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        // The length goes first, seven bits per byte with the top bit meaning more follows: 200
        // becomes C8 01. An empty string still writes one zero byte.
        do {
            U8(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n != 0);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    NrbfBytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    NrbfBytes& End() { return U8(11); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace vl::test
