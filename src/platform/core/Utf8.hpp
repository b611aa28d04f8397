#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace vl {

// The code points of UTF-8 text, at most `maxCodepoints` of them. A malformed, truncated,
// overlong or surrogate sequence gives one U+FFFD and decoding goes on after it.
inline std::vector<char32_t> DecodeUtf8(std::string_view text, std::size_t maxCodepoints) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size() && out.size() < maxCodepoints) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = lead;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                extra = 1, cp = lead & 0x1F;
            } else if ((lead & 0xF0) == 0xE0) {
                extra = 2, cp = lead & 0x0F;
            } else if ((lead & 0xF8) == 0xF0) {
                extra = 3, cp = lead & 0x07;
            } else {
                out.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        std::size_t k = 1;
        for (; k <= extra; ++k) {
            if (i + k >= text.size()) break;
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) break;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (k <= extra) {  // cut short: the byte that broke it starts the next sequence
            out.push_back(U'\uFFFD');
            i += k;
            continue;
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace vl
