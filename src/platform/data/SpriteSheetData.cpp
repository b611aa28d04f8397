/*
 * Reads a sprite sheet drawn as text and paints it into a single atlas of 32-bit pixels. The two
 * codecs first turn the JSON into a DrawnSheet, checking its form. ReadSpriteSheet then fills a
 * colour table and goes over the sprites twice: once to measure and place them in a row, once to
 * colour the pixels. The atlas size must be known before any pixel is written, as it sets the
 * length of each line.
 */
#include "platform/data/SpriteSheetData.hpp"

#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/data/FieldCodec.hpp"

namespace vl {

using nlohmann::json;

namespace {

constexpr int kMaxSpriteSide = 1024;
// Counts the clear column after each sprite too.
constexpr int kMaxAtlasWidth = 16384;

// One sprite as the file draws it, before it has a place in the atlas.
struct DrawnSprite {
    std::string name;
    std::optional<Vec2> pivot;
    std::vector<std::string> rows;
};

// The whole file as written.
struct DrawnSheet {
    float pixelsPerUnit = 32;
    Vec2 pivot{0.5f, 0.5f};
    std::map<std::string, std::string> palette;
    std::vector<DrawnSprite> sprites;
};

}  // namespace

// The pivot stays unset unless the sprite gives one, which lets the sheet's pivot step in later.
// Rows may differ in length, but there must be at least one.
template <>
struct FieldCodec<DrawnSprite> {
    static bool Read(const json& j, DrawnSprite& out, LoadContext& ctx) {
        if (!FindMember(j, "name") || !ReadMember(j, "name", out.name, ctx))
            return ctx.Fail("a sprite needs a name");
        const json* pivot = FindMember(j, "pivot");
        if (pivot && !FieldCodec<Vec2>::Read(*pivot, out.pivot.emplace(), ctx))
            return FailAt(ctx, "pivot", "expected [x, y]");
        const json* rows = FindMember(j, "rows");
        if (!rows || !rows->is_array() || rows->empty())
            return FailAt(ctx, "rows", "expected rows of pixels");
        return FieldCodec<std::vector<std::string>>::Read(*rows, out.rows, ctx) ||
               FailAt(ctx, "rows", "every row must be a string");
    }
};

template <>
struct FieldCodec<DrawnSheet> {
    static bool Read(const json& j, DrawnSheet& out, LoadContext& ctx) {
        if (!j.is_object()) return FailAt(ctx, "root", "a sheet must be a JSON object");
        if (!ReadMember(j, "pixelsPerUnit", out.pixelsPerUnit, ctx, "expected a positive number"))
            return false;
        // Written as a negation so that NaN, which fails every comparison, is refused as well.
        if (!(out.pixelsPerUnit > 0)) return FailAt(ctx, "pixelsPerUnit", "expected a positive number");
        if (!ReadMember(j, "pivot", out.pivot, ctx, "expected [x, y]") ||
            !ReadMember(j, "palette", out.palette, ctx, "expected an object of colour keys"))
            return false;
        // Unlike the members above, the list has no default to fall back on, so its absence is an
        // error.
        if (!FindMember(j, "sprites")) return FailAt(ctx, "sprites", "expected a list");
        return ReadMember(j, "sprites", out.sprites, ctx);
    }
};

Expected<SpriteSheet> ReadSpriteSheet(const json& data, const std::string& file) {
    auto fail = [&](const std::string& where, const std::string& why) {
        return Expected<SpriteSheet>::Fail(file + ": " + where + ": " + why);
    };
    LoadContext ctx;
    DrawnSheet drawn;
    if (!FieldCodec<DrawnSheet>::Read(data, drawn, ctx))
        return Expected<SpriteSheet>::Fail(file + ": " + ctx.error);

    // Colour keys by their byte: a big picture looks up every one of its pixels here.
    std::array<std::optional<std::uint32_t>, 256> palette{};
    // The cast matters where char is signed: bytes above 127 would otherwise give a negative
    // index.
    auto slot = [&](char key) -> std::optional<std::uint32_t>& {
        return palette[static_cast<unsigned char>(key)];
    };
    // Entered before the palette is read, so a file may give either key a colour of its own.
    slot('.') = 0;
    slot(' ') = 0;
    for (const auto& [key, colour] : drawn.palette) {
        std::uint32_t rgba = 0;
        // The size is in bytes, so a key outside ASCII, such as an accented letter in UTF-8, is
        // refused. For "transparent" and "clear" HexRgba is not called and rgba stays 0.
        if (key.size() != 1 || !(colour == "transparent" || colour == "clear" || HexRgba(colour, rgba)))
            return fail("palette." + key, "expected one character mapped to \"#rrggbb\" or \"#rrggbbaa\"");
        slot(key[0]) = rgba;
    }

    // First the sizes, to lay out the atlas.
    SpriteSheet sheet;
    int x = 0, height = 1;
    for (std::size_t i = 0; i < drawn.sprites.size(); ++i) {
        const std::string at = "sprites[" + std::to_string(i) + "]";
        DrawnSprite& d = drawn.sprites[i];
        Sprite sprite;
        // Only the name is moved out; the second pass still needs the rows.
        sprite.name = std::move(d.name);
        sprite.pivot = d.pivot.value_or(drawn.pivot);
        sprite.pixelsPerUnit = drawn.pixelsPerUnit;
        sprite.index = static_cast<int>(i);
        int w = 0;
        // The longest row sets the width. Shorter rows are left clear on their right.
        for (const std::string& row : d.rows)
            w = std::max(w, static_cast<int>(row.size()));
        const int h = static_cast<int>(d.rows.size());
        // Width 0 means that every row is an empty string.
        if (w < 1 || w > kMaxSpriteSide || h > kMaxSpriteSide)
            return fail(at + ".rows", "sprite size out of range");
        sprite.x = x;
        sprite.y = 0;
        sprite.width = w;
        sprite.height = h;
        // Sprites 5 and 3 wide start at x = 0 and x = 6, and the atlas ends up 10 wide.
        x += w + 1;  // a clear column between sprites keeps filtering from bleeding
        if (x > kMaxAtlasWidth) return fail(at, "too many pixels in one sheet");
        height = std::max(height, h);
        sheet.sprites.push_back(std::move(sprite));
    }
    // A sheet without sprites still gets one clear pixel, so the atlas never has a zero side.
    sheet.atlasWidth = std::max(1, x);
    sheet.atlasHeight = height;
    // Starts all clear, which takes care of the gaps, the short rows and the space below lower
    // sprites.
    sheet.pixels.assign(static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight, 0);
    for (std::size_t i = 0; i < drawn.sprites.size(); ++i) {
        const Sprite& sprite = sheet.sprites[i];
        const std::vector<std::string>& rows = drawn.sprites[i].rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Start of this sprite's row within the atlas line: with a width of 10, row 1 of a
            // sprite at x = 6 begins at index 16.
            std::uint32_t* line = &sheet.pixels[r * static_cast<std::size_t>(sheet.atlasWidth) + sprite.x];
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::optional<std::uint32_t>& colour = slot(rows[r][c]);
                // An empty slot differs from a clear colour: 0 is a valid entry, no entry is an
                // error.
                if (!colour)
                    return fail("sprites[" + std::to_string(i) + "].rows[" + std::to_string(r) + "]",
                                std::string("colour key '") + rows[r][c] + "' is not in the palette");
                line[c] = *colour;
            }
        }
    }
    return sheet;
}

}  // namespace vl
