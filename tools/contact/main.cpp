// vorlans-contact: a contact sheet of every sprite in the game's data, as the game loads it.
//
//   vorlans-contact [--scale N] [--only PREFIX] OUT.png
//
// One row per sheet (in path order), its sprites side by side on a pale cell; the legend of
// rows goes to standard output.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/draw/PngWriter.hpp"

namespace fs = std::filesystem;

namespace {

// Turns files into the names the resource loader takes: "a/b.sheet.json" under the resources
// folder becomes "a/b". An empty prefix matches every sheet.
std::vector<std::string> SheetPaths(const fs::path& resources, const std::string& only) {
    std::vector<std::string> paths;
    const std::string ending = ".sheet.json";
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        const std::string rel = fs::relative(entry.path(), resources).generic_string();
        if (rel.size() > ending.size() && rel.ends_with(ending)) {
            std::string path = rel.substr(0, rel.size() - ending.size());
            if (path.starts_with(only)) paths.push_back(path);
        }
    }
    // Directory iteration has no specified order, so sorting is what makes the rows come out the
    // same each time.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Puts one RGBA pixel, alpha in the low byte, over another that is taken as opaque. The weights a
// and 255 - a sum to 255, so a channel never spills into its neighbour: 200 over 100 at alpha 128
// gives (200 * 128 + 100 * 127) / 255 = 150.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over) {
    const std::uint32_t a = over & 0xFF;
    if (a == 0xFF) return over;
    if (a == 0) return under;
    auto mix = [&](int shift) {
        const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        return ((o * a + u * (255 - a)) / 255) << shift;
    };
    return mix(24) | mix(16) | mix(8) | 0xFF;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 3;
    std::string only, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Text that is not a number reads as 0 and is clamped to a scale of 1.
        if (arg == "--scale" && i + 1 < argc)
            scale = std::clamp(std::atoi(argv[++i]), 1, 16);
        else if (arg == "--only" && i + 1 < argc)
            only = argv[++i];
        else
            out = arg;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vorlans-contact [--scale N] [--only PREFIX] OUT.png\n");
        return 2;
    }
    vl::EngineOptions options;
    options.registerComponents = vl::RegisterGameComponents;
    vl::Engine engine(std::move(options));
    const fs::path resources = engine.resources().DataDir() / "resources";

    struct Row {
        std::string path;
        // Borrowed from the engine's resources, so the engine must stay alive while the rows are
        // in use.
        const vl::SpriteSheet* sheet;
        int height;
    };
    std::vector<Row> rows;
    int width = 0, height = 0;
    constexpr int kGap = 2;
    for (const std::string& path : SheetPaths(resources, only)) {
        std::string why;
        const vl::SpriteSheet* sheet = engine.resources().Sheet(path, &why);
        // A sheet that fails to load is reported and left out; the others are still drawn.
        if (!sheet) {
            std::fprintf(stderr, "%s\n", why.c_str());
            continue;
        }
        // Sizes here are unscaled pixels. Sprites 10 and 6 wide need 2 + 12 + 8 = 22, which counts
        // a gap on both outer sides.
        int w = kGap, h = 0;
        for (const vl::Sprite& s : sheet->sprites) {
            w += s.width + kGap;
            h = std::max(h, s.height);
        }
        rows.push_back({path, sheet, h + 2 * kGap});
        width = std::max(width, w);
        height += h + 2 * kGap;
    }
    if (rows.empty()) {
        std::fprintf(stderr, "no sheets\n");
        return 1;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * scale) * height * scale, 0x8fc9e8FF);
    int top = 0;
    for (const Row& row : rows) {
        // The legend gives the row's top in the finished image, hence the multiplication by the
        // scale.
        std::printf("%5d  %s (%zu)\n", top * scale, row.path.c_str(), row.sheet->size());
        int left = kGap;
        for (const vl::Sprite& s : row.sheet->sprites) {
            for (int y = 0; y < row.height - 2 * kGap; ++y)
                for (int x = 0; x < s.width; ++x) {
                    // Rows beyond a shorter sprite's height must not read the atlas, where other
                    // sprites' pixels may lie; they are skipped below and keep the background.
                    const bool inSprite = y < s.height;
                    // A checkerboard of 4-pixel squares shows through transparent parts: at (5,
                    // 2), 1 + 0 is odd and picks the first colour.
                    const std::uint32_t cell = ((x / 4 + y / 4) % 2) ? 0xd8e6efFF : 0xcbdde9FF;
                    const std::uint32_t p =
                        inSprite
                            ? row.sheet->pixels[static_cast<std::size_t>(s.y + y) * row.sheet->atlasWidth +
                                                s.x + x]
                            : 0;
                    const std::uint32_t c = Blend(inSprite ? cell : 0x8fc9e8FF, p);
                    // Sprites stand on a common bottom line. With an inner height of 20 and a
                    // sprite 12 high, the offset is 8, so its last row lands at top + 21, just
                    // above the lower gap.
                    const int py = top + kGap + (row.height - 2 * kGap - s.height) + y;
                    if (!inSprite) continue;
                    // Each source pixel becomes a scale by scale block: at scale 3, sheet position
                    // (5, 2) fills columns 15 to 17 and rows 6 to 8.
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            pixels[static_cast<std::size_t>(py * scale + dy) * width * scale +
                                   (left + x) * scale + dx] = c;
                }
            left += s.width + kGap;
        }
        top += row.height;
    }
    const std::string error = vl::WritePng(out, width * scale, height * scale, pixels);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
