/*
 * Builds a sprite sheet from rows of text in which each byte is a colour key. The colours go into
 * a table first; then one pass over the sprites checks them and sets them side by side in a single
 * strip, and a second pass paints the pixels. Two passes are needed because the width of the whole
 * strip, which decides where each pixel row starts, is known only after the last sprite has been
 * measured. The first fault ends the reading with a message that names its place.
 */
#include "platform/data/SpriteSheetData.hpp"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace vl {

using nlohmann::json;

namespace {

constexpr int kMaxSpriteSide = 1024;
constexpr int kMaxAtlasWidth = 16384;

// Gives the colour as 0xRRGGBBAA. Six digits get full opacity: "#ff8000" is read as 0xff8000, then
// shifted to 0xff8000ff. Eight digits fill the 32 bits exactly, so the length check also keeps `v`
// from overflowing. On failure `rgba` is left untouched.
bool HexColour(const std::string& text, std::uint32_t& rgba) {
    if (text == "transparent" || text == "clear") {
        rgba = 0;
        return true;
    }
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    rgba = text.size() == 7 ? (v << 8) | 0xFF : v;
    return true;
}

}  // namespace

Expected<SpriteSheet> ReadSpriteSheet(const json& data, const std::string& file) {
    auto fail = [&](const std::string& where, const std::string& why) {
        return Expected<SpriteSheet>::Fail(file + ": " + where + ": " + why);
    };
    if (!data.is_object()) return fail("root", "a sheet must be a JSON object");
    SpriteSheet sheet;
    float ppu = 32;
    Vec2 pivot{0.5f, 0.5f};
    if (data.contains("pixelsPerUnit")) {
        // Written as "not greater than zero" so that NaN, for which every comparison is false, is
        // refused too.
        if (!data["pixelsPerUnit"].is_number() || !(data["pixelsPerUnit"].get<float>() > 0) ||
            !std::isfinite(data["pixelsPerUnit"].get<float>()))
            return fail("pixelsPerUnit", "expected a positive number");
        ppu = data["pixelsPerUnit"].get<float>();
    }
    auto readPivot = [](const json& j, Vec2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>()};
        return std::isfinite(out.x) && std::isfinite(out.y);
    };
    if (data.contains("pivot") && !readPivot(data["pivot"], pivot)) return fail("pivot", "expected [x, y]");

    // Colour keys by their byte: a big picture looks up every one of its pixels here.
    std::array<std::optional<std::uint32_t>, 256> palette{};
    // The cast matters where char is signed: a byte above 127 would otherwise become a negative
    // index. It returns a reference, so the same helper fills the table and reads it.
    auto slot = [&](char key) -> std::optional<std::uint32_t>& {
        return palette[static_cast<unsigned char>(key)];
    };
    // Dot and space are clear unless the palette gives them a colour, since its entries are
    // written afterwards. An empty slot means an unknown key, which is not the same as a slot
    // holding 0.
    slot('.') = 0;
    slot(' ') = 0;
    if (data.contains("palette")) {
        const json& p = data["palette"];
        if (!p.is_object()) return fail("palette", "expected an object of colour keys");
        for (auto it = p.begin(); it != p.end(); ++it) {
            std::uint32_t rgba;
            // The size is counted in bytes, so a character that takes several bytes in UTF-8 is
            // refused as a key. `rgba` has no value until HexColour succeeds, and the order of the
            // tests ensures that it is not used before.
            if (it.key().size() != 1 || !it.value().is_string() ||
                !HexColour(it.value().get<std::string>(), rgba))
                return fail("palette." + it.key(),
                            "expected one character mapped to \"#rrggbb\" or \"#rrggbbaa\"");
            slot(it.key()[0]) = rgba;
        }
    }
    if (!data.contains("sprites") || !data["sprites"].is_array()) return fail("sprites", "expected a list");
    const json& sprites = data["sprites"];

    // First pass: sizes, to lay out the atlas.
    int x = 0, height = 1;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const std::string at = "sprites[" + std::to_string(i) + "]";
        const json& s = sprites[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return fail(at, "a sprite needs a name");
        if (!s.contains("rows") || !s["rows"].is_array() || s["rows"].empty())
            return fail(at + ".rows", "expected rows of pixels");
        Sprite sprite;
        sprite.name = s["name"].get<std::string>();
        // The sheet's pivot is the default, which a sprite's own pivot then replaces.
        sprite.pivot = pivot;
        sprite.pixelsPerUnit = ppu;
        sprite.index = static_cast<int>(i);
        if (s.contains("pivot") && !readPivot(s["pivot"], sprite.pivot))
            return fail(at + ".pivot", "expected [x, y]");
        const json& rows = s["rows"];
        // The longest row sets the width; shorter rows are allowed and stay clear on their right.
        // If all rows are empty strings the width is 0, which the size check refuses.
        int w = 0;
        for (const json& row : rows) {
            if (!row.is_string()) return fail(at + ".rows", "every row must be a string");
            w = std::max(w, static_cast<int>(row.get_ref<const std::string&>().size()));
        }
        int h = static_cast<int>(rows.size());
        if (w < 1 || w > kMaxSpriteSide || h > kMaxSpriteSide)
            return fail(at + ".rows", "sprite size out of range");
        sprite.x = x;
        sprite.y = 0;
        sprite.width = w;
        sprite.height = h;
        // Sprites 16 and 8 wide start at 0 and 17 and leave x at 26, which becomes the atlas
        // width. The limit is tested after each sprite, so x cannot grow far enough to overflow.
        x += w + 1;  // a clear column between sprites keeps filtering from bleeding
        if (x > kMaxAtlasWidth) return fail(at, "too many pixels in one sheet");
        height = std::max(height, h);
        sheet.sprites.push_back(std::move(sprite));
    }
    sheet.atlasWidth = std::max(1, x);
    sheet.atlasHeight = height;
    // Filling with 0 first is what makes gaps, short rows and the space below lower sprites clear,
    // because the second pass writes just the pixels that have a key.
    sheet.pixels.assign(static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight, 0);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The index fits both lists, since the first pass adds one sprite for each entry or fails.
        // It also proved that the rows are strings, so they are read here without another check.
        const Sprite& sprite = sheet.sprites[i];
        const json& rows = sprites[i]["rows"];
        for (int r = 0; r < sprite.height; ++r) {
            const std::string& row = rows[static_cast<std::size_t>(r)].get_ref<const std::string&>();
            for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                const std::optional<std::uint32_t>& colour = slot(row[static_cast<std::size_t>(c)]);
                if (!colour)
                    return fail("sprites[" + std::to_string(i) + "].rows[" + std::to_string(r) + "]",
                                std::string("colour key '") + row[static_cast<std::size_t>(c)] +
                                    "' is not in the palette");
                // Pixels lie row by row over the full atlas width. With a width of 26, column 3 of
                // row 2 in a sprite at x = 17 is 2 * 26 + 17 + 3 = 72.
                sheet.pixels[static_cast<std::size_t>(r) * sheet.atlasWidth + sprite.x + c] = *colour;
            }
        }
    }
    return sheet;
}

}  // namespace vl
