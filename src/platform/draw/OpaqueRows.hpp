#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vl {

struct SpriteSheet;

// The longest run of pixels in one row of a picture that let nothing through, begin..end-1
// (empty when begin >= end).
struct OpaqueRun {
    std::int32_t begin = 0, end = 0;
};

// Each row's opaque run of `height` rows of 32-bit pixels, `stride` pixels apart, whose alpha is
// the byte at `alphaShift`.
std::vector<OpaqueRun> OpaqueRunsOf(const std::uint32_t* pixels, int width, int height, int stride,
                                    int alphaShift);

// The opaque runs of the parts of sheets that are drawn, worked out once per part. Parts of sheets
// no longer drawn are let go now and then, as there are only a few hundred parts in a game.
class OpaqueRows {
public:
    // One run per row of the part, top row first; null for a part outside its sheet.
    const std::vector<OpaqueRun>* Of(const SpriteSheet& sheet, int x, int y, int width, int height);

private:
    struct Key {
        std::uint64_t sheet;
        std::uint64_t part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return k.sheet * 0x9E3779B97F4A7C15ull ^ k.part; }
    };
    std::unordered_map<Key, std::vector<OpaqueRun>, KeyHash> runs_;
};

}  // namespace vl
