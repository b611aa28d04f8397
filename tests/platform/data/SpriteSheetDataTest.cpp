/*
 * Checks that ReadSpriteSheet turns a JSON sheet into named sprites laid out on one shared pixel
 * atlas, or else returns an error made of the file name, the place and the fault. The first test
 * follows one small sheet through to single pixels; the second feeds it one damaged sheet after
 * another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/SpriteSheetData.hpp"

namespace vl {
namespace {

TEST(SpriteSheetDataTest, SpritesSitSideBySideWithTheirColoursAndPivots) {
    auto sheet = ReadSpriteSheet(nlohmann::json::parse(R"({
        "about": "kept for the artist", "pixelsPerUnit": 16, "pivot": [0.5, 0],
        "palette": {"k": "#102030", "h": "#ff000080", "c": "clear"},
        "sprites": [{"name": "a", "rows": ["kh", "k"]},
                    {"name": "b", "pivot": [0, 1], "rows": [".c k"]}]})"),
                                 "t.sheet.json");
    ASSERT_TRUE(sheet) << sheet.error();
    ASSERT_EQ(sheet->sprites.size(), 2u);
    const Sprite& a = sheet->sprites[0];
    const Sprite& b = sheet->sprites[1];
    EXPECT_EQ(a.name, "a");
    // One clear column follows each sprite: a fills columns 0 and 1, so b starts at 3, and its
    // four columns plus their gap make the atlas 8 wide.
    EXPECT_EQ((std::array{a.x, a.width, a.height, b.x, b.width, b.height}), (std::array{0, 2, 2, 3, 4, 1}));
    // Sprite a takes the sheet's pivot, while b's own pivot replaces it.
    EXPECT_EQ(a.pivot.y, 0);
    EXPECT_EQ(b.pivot.x, 0);
    EXPECT_EQ(b.pivot.y, 1);
    EXPECT_EQ(b.pixelsPerUnit, 16);
    EXPECT_EQ(b.index, 1);
    EXPECT_EQ(sheet->atlasWidth, 8);
    EXPECT_EQ(sheet->atlasHeight, 2);
    // Pixels run row by row, 8 to a row, so px[8] is the left end of a's second row and px[6] is
    // the k at b's column 3. Colours are packed as RGBA, with alpha FF when the key gives none.
    const auto& px = sheet->pixels;
    EXPECT_EQ(px[0], 0x102030FFu);
    EXPECT_EQ(px[1], 0xFF000080u);
    EXPECT_EQ(px[8], 0x102030FFu);
    EXPECT_EQ(px[9], 0u);  // a row shorter than the sprite is clear at its end
    EXPECT_EQ(px[6], 0x102030FFu);
    EXPECT_EQ(px[3] | px[4] | px[5] | px[2], 0u);
}

// Indexes in a place count from 0, so sprites[0].rows[1] is the first sprite's second row. 1e39 is
// valid JSON but beyond a float's range of about 3.4e38, so it is refused just as 0 is.
TEST(SpriteSheetDataTest, DamagedSheetsNameThePlaceAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"([1, 2])", "root: a sheet must be a JSON object"},
        {R"({"palette": {}})", "sprites: expected a list"},
        {R"({"sprites": {}})", "sprites: expected a list"},
        {R"({"pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit: expected a positive number"},
        {R"({"pixelsPerUnit": 1e39, "sprites": []})", "pixelsPerUnit: expected a positive number"},
        {R"({"pixelsPerUnit": "big", "sprites": []})", "pixelsPerUnit: expected a positive number"},
        {R"({"pivot": [0.5], "sprites": []})", "pivot: expected [x, y]"},
        {R"({"palette": [], "sprites": []})", "palette: expected an object of colour keys"},
        {R"({"palette": {"kk": "#000000"}, "sprites": []})",
         "palette.kk: expected one character mapped to \"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"palette": {"k": "#00000g"}, "sprites": []})",
         "palette.k: expected one character mapped to \"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"palette": {"k": 7}, "sprites": []})", "palette.k: expected a string"},
        {R"({"sprites": [{"rows": ["k"]}]})", "sprites[0]: a sprite needs a name"},
        {R"({"sprites": [{"name": "a", "rows": []}]})", "sprites[0].rows: expected rows of pixels"},
        {R"({"sprites": [{"name": "a", "rows": ["..", 3]}]})", "sprites[0].rows: every row must be a string"},
        {R"({"sprites": [{"name": "a", "rows": [""]}]})", "sprites[0].rows: sprite size out of range"},
        {R"({"sprites": [{"name": "a", "rows": ["."]}, {"name": "b", "pivot": [1, "x"], "rows": ["."]}]})",
         "sprites[1].pivot: expected [x, y]"},
        {R"({"sprites": [{"name": "a", "rows": ["..", ".x"]}]})",
         "sprites[0].rows[1]: colour key 'x' is not in the palette"},
    };
    for (const Case& c : cases) {
        // Each text parses as JSON, so the fault has to be found by the reader itself.
        auto result = ReadSpriteSheet(nlohmann::json::parse(c.text), "f.sheet.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error(), std::string("f.sheet.json: ") + c.error) << c.text;
    }
}

}  // namespace
}  // namespace vl
