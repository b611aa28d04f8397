/*
 * Checks how two successive draw lists are reduced to a few screen rectangles that must be painted
 * again. The fixture holds a base frame of six tiles; most tests copy it, alter the copy and hand
 * it to Diff, which compares it with the base. Tests that need another first frame call
 * FindDirtyRegions themselves, and two go straight to ItemBounds or MergeRects. Results are mostly
 * held between two limits: they must contain the changed pixels, and their area must stay small,
 * so that neither missing a change nor repainting too much passes.
 */
#include "platform/draw/DirtyRegions.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw/DrawList.hpp"
#include "platform/draw/OpaqueRows.hpp"
#include "platform/draw/Sprite.hpp"

namespace vl {
namespace {

// Exact equality is meant: if inner sticks out by a single pixel the intersection shrinks and no
// longer equals it.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return Intersection(outer, inner) == inner;
}

// The right and bottom edges are exclusive, so a rectangle at 0 with width 1280 covers x = 1279
// but not 1280.
bool CoveredBy(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    return false;
}

class DirtyRegionsTest : public ::testing::Test {
protected:
    // The tiles start at x = 100, 300 and so on to 1100 and are 64 wide, which leaves 136 pixels
    // between neighbours, so a change to one has no reason to be joined with the next.
    DirtyRegionsTest() {
        sheet.atlasWidth = 32;
        sheet.atlasHeight = 16;
        sheet.pixels.assign(32 * 16, 0xFFFFFFFFu);
        // A row of tiles across the middle of the screen, well apart.
        for (int i = 0; i < 6; ++i)
            list.items.push_back(Sprite({100.0f + 200 * i, 300}));
    }

    // Items keep a pointer to the fixture's sheet, not a copy. The centre is measured from the
    // corner of dest, so {32, 16} is the middle of the 64 × 32 rectangle.
    DrawItem Sprite(Vec2 at) const {
        DrawItem item;
        item.sheet = &sheet;
        item.srcW = 32;
        item.srcH = 16;
        item.dest = {at.x, at.y, 64, 32};
        item.center = {32, 16};
        return item;
    }

    // The fixture's list is always the earlier frame and the argument the later one.
    DirtyRegions Diff(const DrawList& after, int maxRects = 8) const {
        DirtyOptions options;
        options.maxRects = maxRects;
        return FindDirtyRegions(list, after, options);
    }

    SpriteSheet sheet;
    DrawList list;
};

TEST_F(DirtyRegionsTest, IdenticalListsLeaveNothingToDraw) {
    const DirtyRegions d = Diff(list);
    EXPECT_TRUE(d.Empty());
    EXPECT_FALSE(d.everything);
}

TEST_F(DirtyRegionsTest, AChangedColourRedrawsThatItemOnly) {
    DrawList after = list;
    after.items[2].color.a = 0.5f;
    const DirtyRegions d = Diff(after);
    ASSERT_EQ(d.rects.size(), 1u);
    // Item 2 starts at 100 + 2 × 200 = 500.
    EXPECT_TRUE(Contains(d.rects[0], {500, 300, 64, 32}));
    EXPECT_EQ(d.rects[0], ItemBounds(after.items[2]));
    // A pixel or so to spare for rounding, no more.
    EXPECT_LE(d.rects[0].Area(), 68 * 36);
}

TEST_F(DirtyRegionsTest, AMovedItemRedrawsWhereItWasAndWhereItIs) {
    DrawList after = list;
    after.items[0].dest.x = 700.5f;
    after.items[0].dest.y = 40.25f;
    const DirtyRegions d = Diff(after);
    ASSERT_FALSE(d.everything);
    // The new place has fractions: 700.5 + 64 ends at 764.5 and touches 65 columns, and 40.25 + 32
    // ends at 72.25 and touches 33 rows.
    for (const PixelRect& r : {PixelRect{100, 300, 64, 32}, PixelRect{700, 40, 65, 33}})
        EXPECT_TRUE(
            std::any_of(d.rects.begin(), d.rects.end(), [&](const PixelRect& p) { return Contains(p, r); }))
            << r.x << "," << r.y;
    // Far apart, the two stay separate rather than repainting everything between them.
    long long area = 0;
    for (const PixelRect& r : d.rects)
        area += r.Area();
    // The limit is 5600 pixels, while one rectangle round both places would take about 665 × 292,
    // or some 194,000.
    EXPECT_LT(area, 2 * 70 * 40);
}

TEST_F(DirtyRegionsTest, ARotatedItemCoversItsTurnedCorners) {
    struct Case {
        float angle;
        Vec2 center;  // relative to the rectangle
    };
    const Case cases[] = {{45, {32, 16}}, {90, {0, 0}}, {-30, {64, 32}}, {170, {10, 5}}};
    for (const Case& c : cases) {
        DrawItem item = Sprite({600, 300});
        item.angle = c.angle;
        item.center = c.center;
        const PixelRect b = ItemBounds(item);
        const float radians = c.angle * 3.14159265f / 180;
        const Vec2 pivot{600 + c.center.x, 300 + c.center.y};
        // Sample the rectangle's edges, turned clockwise on the screen about the pivot.
        for (float u = 0; u <= 1; u += 0.125f)
            for (const Vec2 p : {Vec2{600 + 64 * u, 300}, Vec2{600 + 64 * u, 332}, Vec2{600, 300 + 32 * u},
                                 Vec2{664, 300 + 32 * u}}) {
                // With y growing downwards the usual rotation formula turns clockwise: at 90
                // degrees about the top left corner, the offset (64, 0) becomes (0, 64), straight
                // below the pivot.
                const Vec2 r = p - pivot;
                const float x = pivot.x + r.x * std::cos(radians) - r.y * std::sin(radians);
                const float y = pivot.y + r.x * std::sin(radians) + r.y * std::cos(radians);
                EXPECT_TRUE(CoveredBy({b}, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))))
                    << c.angle << " at " << x << "," << y;
            }
        // A turned 64 × 32 box fits in at most its diagonal squared, plus the margins.
        EXPECT_LE(b.width, 80);
        // The diagonal of 64 × 32 is about 71.6, so 80 leaves roughly 8 pixels for rounding and
        // margins together.
        EXPECT_LE(b.height, 80);
    }
}

TEST_F(DirtyRegionsTest, DifferentCountsOrBackgroundRedrawEverything) {
    DrawList longer = list;
    longer.items.push_back(Sprite({10, 10}));
    // The first six items still match one to one, yet the extra one alone is enough to give up on
    // separate regions.
    EXPECT_TRUE(Diff(longer).everything);
    DrawList darker = list;
    darker.background = {0.1f, 0.1f, 0.1f, 1};
    EXPECT_TRUE(Diff(darker).everything);
}

TEST_F(DirtyRegionsTest, InvisibleItemsCostNothing) {
    DrawList before = list, after = list;
    before.items[1].color.a = 0;
    after.items[1].color.a = 0;
    // The item moves while its alpha is 0 in both frames, so neither the old place nor the new one
    // shows a difference.
    after.items[1].dest.x = 900;
    EXPECT_TRUE(FindDirtyRegions(before, after, {}).Empty());
    // Appearing, it needs only the place where it shows up.
    after.items[1].color.a = 1;
    // Only the later frame shows the item, so its old place at x = 300 must not be added to the
    // result.
    const DirtyRegions d = FindDirtyRegions(before, after, {});
    ASSERT_EQ(d.rects.size(), 1u);
    EXPECT_EQ(d.rects[0], ItemBounds(after.items[1]));
}

TEST_F(DirtyRegionsTest, ManyScatteredChangesMergeToTheCap) {
    DrawList before, after;
    // A grid of small flashes all over the screen: far more than the cap allows.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            DrawItem item;
            item.kind = DrawItem::Kind::Fill;
            item.dest = {20.0f + 125 * x, 20.0f + 115 * y, 8, 8};
            // The same item goes into both lists, first with its default colour and then with
            // alpha 0.5, so each of the 60 squares changes without moving.
            before.items.push_back(item);
            item.color.a = 0.5f;
            after.items.push_back(item);
        }
    // A cap of 1 forces all the squares into one rectangle; the larger caps leave a choice of what
    // to join, and the rules below must hold whichever way it is made.
    for (const int cap : {1, 3, 8}) {
        DirtyOptions options;
        options.maxRects = cap;
        const DirtyRegions d = FindDirtyRegions(before, after, options);
        ASSERT_FALSE(d.everything);
        EXPECT_GE(d.rects.size(), 1u);
        EXPECT_LE(d.rects.size(), static_cast<std::size_t>(cap));
        // The point tested is the middle of the 8 × 8 square, so merging may never drop a change
        // to meet the cap.
        for (const DrawItem& item : after.items)
            EXPECT_TRUE(
                CoveredBy(d.rects, static_cast<int>(item.dest.x) + 4, static_cast<int>(item.dest.y) + 4));
        for (std::size_t i = 0; i < d.rects.size(); ++i)
            for (std::size_t j = i + 1; j < d.rects.size(); ++j)
                EXPECT_FALSE(Overlaps(d.rects[i], d.rects[j]));  // no pixel is drawn twice
    }
}

TEST_F(DirtyRegionsTest, NearOrMostlyCoveringRectanglesBecomeOne) {
    struct Case {
        const char* name;
        std::vector<PixelRect> in;
        std::size_t count;
    };
    // The small mark is just 13 pixels above the wide change, but one rectangle round both would
    // be 434 × 232, about 20,000 pixels more than the two apart. In the chain the first two are 90
    // pixels apart until the third touches both, so a merge has to be weighed against the
    // rectangles already kept. A negative height counts as empty.
    const Case cases[] = {
        {"overlapping", {{0, 0, 50, 50}, {40, 40, 50, 50}}, 1},
        {"a few pixels apart", {{0, 0, 50, 50}, {55, 0, 50, 50}}, 1},
        {"far apart", {{0, 0, 50, 50}, {500, 400, 50, 50}}, 2},
        {"a small mark just above a wide change", {{0, 100, 434, 182}, {200, 50, 36, 37}}, 2},
        {"a chain joined by the last", {{0, 0, 10, 10}, {100, 0, 10, 10}, {5, 0, 100, 10}}, 1},
        {"empty ones", {{0, 0, 0, 10}, {3, 3, 10, -1}}, 0},
    };
    for (const Case& c : cases) {
        const auto out = MergeRects(c.in, 8, 16);
        EXPECT_EQ(out.size(), c.count) << c.name;
        for (const PixelRect& r : c.in) {
            // Empty inputs are dropped from the output, so there is nothing that could contain
            // them.
            if (r.Empty()) continue;
            // One output must hold the whole input; being covered piecemeal by several is not
            // enough.
            EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](const PixelRect& o) {
                return Contains(o, r);
            })) << c.name;
        }
    }
}

TEST_F(DirtyRegionsTest, RectanglesStayOnTheScreen) {
    DrawList after = list;
    // Only 24 × 12 pixels of this tile remain visible, and 30 × 20 of the one at the bottom right.
    after.items[0].dest = {-40, -20, 64, 32};    // hanging off the top left
    after.items[5].dest = {1250, 700, 64, 32};   // and the bottom right
    after.items[3].dest = {3000, 3000, 64, 32};  // wholly off the screen
    const DirtyRegions d = Diff(after);
    const PixelRect screen{0, 0, 1280, 720};
    ASSERT_FALSE(d.rects.empty());
    for (const PixelRect& r : d.rects)
        EXPECT_TRUE(Contains(screen, r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_TRUE(CoveredBy(d.rects, 0, 0));
    EXPECT_TRUE(CoveredBy(d.rects, 1279, 719));
    // The tile that left the screen still has to be erased from its old place, which began at 700,
    // 300.
    EXPECT_TRUE(CoveredBy(d.rects, 720, 310));  // where the third one was
}

// A card wholly opaque over the first tile, as the renderer would report it.
TEST_F(DirtyRegionsTest, OnlyUnchangedOpaquePicturesDrawnAfterAChangeHideIt) {
    // The card has a sheet of its own because the cover callback below tells it from the tiles by
    // that address.
    SpriteSheet cardSheet;
    // One run for each of the card's 80 rows, spanning its full width of 120. The callback hands
    // out a pointer to this vector, so it must outlive the calls that use the options.
    const std::vector<OpaqueRun> rows(80, OpaqueRun{0, 120});
    DrawItem card = Sprite({80, 280});
    card.sheet = &cardSheet;
    card.dest = {80, 280, 120, 80};
    DirtyOptions options;
    options.cover = [&](const DrawItem& item, OutputCover& out) {
        // False means the item offers no opaque rows, so the tiles never hide anything here.
        if (item.sheet != &cardSheet) return false;
        out = {static_cast<int>(item.dest.x), static_cast<int>(item.dest.y), &rows};
        return true;
    };
    struct Case {
        const char* name;
        bool cardFirst, cardMoves;
        Rect tile;        // where the first tile goes
        PixelRect shown;  // what is drawn again, when anything
    };
    // The card spans x 80 to 200 and y 280 to 360. A tile at y = 330 ends at 362, so two rows show
    // below the card, and the expected rectangle adds a pixel around them. The card that moves by
    // 1 covers x 80 to 201 over both frames, which with the same margin gives 79 to 202, a width
    // of 123.
    const Case cases[] = {
        {"wholly behind", false, false, {100, 300, 64, 32}, {}},
        {"out below it", false, false, {100, 330, 64, 32}, {99, 359, 66, 4}},
        {"behind a card that moves", false, true, {100, 300, 64, 32}, {79, 279, 123, 82}},
        {"under a card drawn before it", true, false, {100, 300, 64, 32}, {99, 299, 66, 34}},
    };
    for (const Case& c : cases) {
        DrawList before = list, after = list;
        before.items.insert(c.cardFirst ? before.items.begin() : before.items.end(), card);
        after.items = before.items;
        // Putting the card in front shifts the first tile to index 1; at the end the card is item
        // 6 and the tile stays at 0.
        const std::size_t tile = c.cardFirst ? 1 : 0, cardAt = c.cardFirst ? 0 : before.items.size() - 1;
        after.items[tile].dest = c.tile;
        // In three cases the tile does not move, so the colour is what makes it a changed item.
        after.items[tile].color.g = 0.5f;
        if (c.cardMoves) after.items[cardAt].dest.x += 1;
        const DirtyRegions d = FindDirtyRegions(before, after, options);
        ASSERT_FALSE(d.everything) << c.name;
        if (c.shown.Empty()) {
            EXPECT_TRUE(d.rects.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(d.rects.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(d.rects[0], c.shown)) << c.name;
        // This is the area of the expected rectangle grown by one more pixel on each side: (w +
        // 2)(h + 2) = wh + 2(w + h) + 4. For 66 × 4 that is 68 × 6 = 408.
        EXPECT_LE(d.rects[0].Area(), c.shown.Area() + 2 * (c.shown.width + c.shown.height) + 4) << c.name;
    }
}

TEST_F(DirtyRegionsTest, TextsAreBoundedByTheirAlignmentAndLength) {
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Turn 12";
    text.fontPixels = 20;
    text.dest = {500, 100, 40, 30};  // a box too narrow for the words
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        text.align = align;
        const PixelRect b = ItemBounds(text);
        // Seven characters of up to an em each, placed as the renderer would place them.
        const int left = align == TextAlign::Left ? 500 : align == TextAlign::Right ? 540 - 140 : 520 - 70;
        // Seven characters at 20 pixels make 140, so the words may span 500 to 640 when left
        // aligned, 450 to 590 when centred and 400 to 540 when right aligned, well outside the
        // 40-pixel box. Rows 103 to 127 are centred on the box's middle at 115.
        EXPECT_TRUE(Contains(b, {left, 103, 140, 24})) << static_cast<int>(align);
    }
}

}  // namespace
}  // namespace vl
