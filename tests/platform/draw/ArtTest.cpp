#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestEngine.hpp"

namespace vl {
namespace {

const std::vector<std::string> kFigureSheets = {
    "civilianSheet", "knightSheet",   "knightSheet2",  "knightSheet3",    "rangerSheet",
    "dragoonSheet",  "dragoonSheet2", "duelistSheet",  "inquisitorSheet", "berserkerSheet",
    "queenSheet",    "thugSheet2",    "spearmanSheet", "assassinSheet",   "reaperSheet",
    "karenSheet",    "behemothSheet", "pilgrimSheet",  "priestSheet"};

// The rectangle of a sprite's solid pixels (the see-through ground shadow left out), in pixels
// from the sprite's top left.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Box SolidBox(const SpriteSheet& sheet, const Sprite& s) {
    Box b;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if ((sheet.pixels[static_cast<std::size_t>(s.y + y) * sheet.atlasWidth + s.x + x] & 0xFF) ==
                0xFF) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Every tile picture covers exactly the tile's diamond collider (1 × 0.5 units about its
// centre), so what a player sees is what a tap hits.
TEST(ArtTest, TileDiamondsMatchTheirColliders) {
    auto engine = test::MakeEngine();
    for (const char* path : {"Tiles/ForestTiles", "Tiles/WaterTiles", "Tiles/TownTiles", "Tiles/Highlight"}) {
        std::string why;
        const SpriteSheet* sheet = engine->resources().Sheet(path, &why);
        ASSERT_NE(sheet, nullptr) << why;
        for (const Sprite& s : sheet->sprites) {
            ASSERT_EQ(s.width / s.pixelsPerUnit, 1.0f) << s.name;
            ASSERT_EQ(s.height / s.pixelsPerUnit, 0.5f) << s.name;
            int wrong = 0;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const float lx = (x + 0.5f) / s.pixelsPerUnit - s.pivot.x * s.width / s.pixelsPerUnit;
                    const float ly =
                        (s.height - y - 0.5f) / s.pixelsPerUnit - s.pivot.y * s.height / s.pixelsPerUnit;
                    const bool inside = std::fabs(lx) / 0.5f + std::fabs(ly) / 0.25f <= 1.0f;
                    const std::uint32_t p =
                        sheet->pixels[static_cast<std::size_t>(s.y + y) * sheet->atlasWidth + s.x + x];
                    if (inside != ((p & 0xFF) != 0)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << s.name;
        }
    }
}

TEST(ArtTest, FiguresHaveEveryPose) {
    auto engine = test::MakeEngine();
    for (const std::string& name : kFigureSheets) {
        std::string why;
        const SpriteSheet* sheet = engine->resources().Sheet("Pieces/" + name, &why);
        ASSERT_NE(sheet, nullptr) << why;
        ASSERT_EQ(sheet->size(), 7u) << name;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(sheet->sprites[static_cast<std::size_t>(i)].name, name + "_" + std::to_string(i));
    }
    EXPECT_NE(engine->resources().SpriteByPath("Doodads/Rocks:0"), nullptr);
}

// A fallen figure lies across its tile, not upright, with its whole outline inside the picture
// and its lowest pixels by the feet's baseline, where the standing figure stood.
TEST(ArtTest, DeadPosesLieOnTheTile) {
    auto engine = test::MakeEngine();
    for (const std::string& name : kFigureSheets) {
        std::string why;
        const SpriteSheet* sheet = engine->resources().Sheet("Pieces/" + name, &why);
        ASSERT_NE(sheet, nullptr) << why;
        const Sprite& idle = sheet->sprites.at(0);
        const Sprite& dead = sheet->sprites.at(4);
        const Box standing = SolidBox(*sheet, idle);
        const Box lying = SolidBox(*sheet, dead);
        EXPECT_GT(lying.width(), lying.height()) << name;
        EXPECT_LT(lying.height(), standing.height()) << name;
        EXPECT_GT(lying.x0, 0) << name;
        EXPECT_GT(lying.y0, 0) << name;
        EXPECT_LT(lying.x1, dead.width - 1) << name;
        EXPECT_LT(lying.y1, dead.height - 1) << name;
        EXPECT_LE(std::abs(lying.y1 - standing.y1), 6) << name;
    }
}

// Every picture is drawn on the one shared palette, so a placeholder in colours of its own
// shows up here. The highlight and the intent marks are the exceptions: white masks the board
// tints per kind.
TEST(ArtTest, EverySheetUsesTheSharedPalette) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(VORLANS_DATA_DIR) / "resources";
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        const std::string file = entry.path().generic_string();
        if (!entry.is_regular_file() || !file.ends_with(".sheet.json")) continue;
        if (file.ends_with("Tiles/Highlight.sheet.json") || file.ends_with("Markers/Intents.sheet.json"))
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json sheet = nlohmann::json::parse(in, nullptr, false);
        EXPECT_EQ(sheet.value("palette", nlohmann::json()), "Palettes/Vorlans")
            << fs::relative(entry.path(), resources).generic_string();
    }
}

}  // namespace
}  // namespace vl
