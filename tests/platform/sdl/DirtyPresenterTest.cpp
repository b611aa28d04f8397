// The presenter for machines without a GPU redraws only what changed; what it shows must be what a
// full redraw of the same frame would show, to the pixel.
#ifdef VORLANS_HAS_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>

#include "TestEngine.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/sdl/SdlDirtyPresenter.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "presentation/CameraScript.hpp"

namespace vl {
namespace {

std::unique_ptr<SdlDirtyPresenter> Presenter(int w, int h) {
    auto made = SdlDirtyPresenter::InMemory(w, h, DefaultFontFile(VORLANS_DATA_DIR));
    EXPECT_TRUE(made.ok()) << made.error();
    return made ? std::move(*made) : nullptr;
}

// "" when both pictures are the same, else how many pixels differ and where the first is.
std::string Difference(const SdlDirtyPresenter& a, const SdlDirtyPresenter& b) {
    const auto pa = a.Pixels(), pb = b.Pixels();
    if (pa.size() != pb.size() || pa.empty()) return "different sizes";
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i] && count++ == 0) first = i;
    if (count == 0) return "";
    std::ostringstream out;
    out << count << " pixels differ, the first at " << first % a.Width() << "," << first / a.Width()
        << std::hex << ": " << pa[first] << " against " << pb[first];
    return out.str();
}

long long UpdatedArea(const SdlDirtyPresenter& p) {
    long long area = 0;
    for (const PixelRect& r : p.LastUpdated())
        area += r.Area();
    return area;
}

struct Size {
    int w, h;
};
// As large as the logical screen, smaller with bars above and below, larger with bars at the sides,
// and a phone's shape, much smaller with bars at the sides.
constexpr Size kOutputs[] = {{1280, 720}, {1000, 700}, {1700, 900}, {844, 390}};

TEST(DirtyPresenterTest, TheBoardRedrawnInPartsMatchesAFullRedraw) {
    for (const Size size : kOutputs) {
        auto engine = test::MakeEngine();
        ASSERT_TRUE(engine->LoadSceneNow("TestBoard"));
        test::RunFrames(*engine, 61);  // past the scene loader's fade-in
        auto partial = Presenter(size.w, size.h), full = Presenter(size.w, size.h);
        ASSERT_TRUE(partial && full);
        const Screen screen = engine->screen();
        std::unique_ptr<DrawList> shown;
        int partialFrames = 0;
        for (int frame = 0; frame < 12; ++frame) {
            test::RunFrames(*engine, 3);
            auto list = std::make_unique<DrawList>(BuildDrawList(engine->scene()));
            partial->Present(*list, shown.get(), screen.width, screen.height);
            full->Present(*list, nullptr, screen.width, screen.height);
            if (shown && !partial->LastUpdated().empty() &&
                UpdatedArea(*partial) * 4 < static_cast<long long>(size.w) * size.h)
                ++partialFrames;
            ASSERT_EQ(Difference(*partial, *full), "") << size.w << "x" << size.h << " frame " << frame;
            shown = std::move(list);
        }
        // The pulsing highlights change every frame, yet only a small part of the screen.
        EXPECT_GE(partialFrames, 10) << size.w << "x" << size.h;
    }
}

// A stretched background picture with a turned piece and a label moving over it: every dirty
// rectangle cuts through stretched, turned and lettered pixels.
TEST(DirtyPresenterTest, CutsThroughStretchedTurnedAndTextPicturesLeaveNoSeams) {
    SpriteSheet sheet;
    sheet.atlasWidth = 7;
    sheet.atlasHeight = 5;
    sheet.version = 4242;
    for (int i = 0; i < 35; ++i)  // every pixel its own colour, so any shift in sampling shows
        sheet.pixels.push_back(0xFF000000u >> (i % 3 * 8) | static_cast<std::uint32_t>(i * 7) << 8 | 0xFFu);
    auto sprite = [&](Rect dest, float angle) {
        DrawItem item;
        item.sheet = &sheet;
        item.srcW = 7;
        item.srcH = 5;
        item.dest = dest;
        item.center = {dest.width * 0.3f, dest.height * 0.6f};
        item.angle = angle;
        return item;
    };
    auto scene = [&](int step) {
        DrawList list;
        list.background = {0.1f, 0.2f, 0.3f, 1};
        list.items.push_back(sprite({100.3f, 50.7f, 1003.1f, 601.9f}, 0));
        DrawItem piece = sprite({300.0f + 37.3f * step, 200.0f + 11.1f * step, 70.5f, 50.2f}, 17.0f * step);
        piece.color = {1, 0.8f, 0.6f, 0.5f + 0.05f * step};
        list.items.push_back(piece);
        DrawItem mirrored = sprite({800.0f - 23.0f * step, 400, 33.3f, 21.1f}, 0);
        mirrored.flipX = true;
        mirrored.white = step % 2 == 1;
        list.items.push_back(mirrored);
        DrawItem label;
        label.kind = DrawItem::Kind::Text;
        label.text = "Turn " + std::to_string(step);
        label.fontPixels = 23.3f;
        label.dest = {500.0f + 5.5f * step, 100, 200, 40};
        label.color = {1, 1, 0.5f, 1};
        list.items.push_back(label);
        DrawItem fill;
        fill.kind = DrawItem::Kind::Fill;
        fill.dest = {900.5f, 600.25f - 7.0f * step, 40.5f, 30.5f};
        fill.color = {0, 1, 0, 0.4f};
        list.items.push_back(fill);
        return list;
    };
    for (const Size size : kOutputs) {
        auto partial = Presenter(size.w, size.h), full = Presenter(size.w, size.h);
        ASSERT_TRUE(partial && full);
        DrawList shown = scene(0);
        partial->Present(shown, nullptr, 1280, 720);
        for (int step = 1; step <= 6; ++step) {
            const DrawList list = scene(step);
            partial->Present(list, &shown, 1280, 720);
            EXPECT_LT(UpdatedArea(*partial) * 2, static_cast<long long>(size.w) * size.h);
            full->Present(list, nullptr, 1280, 720);
            ASSERT_EQ(Difference(*partial, *full), "") << size.w << "x" << size.h << " step " << step;
            shown = list;
        }
        // The same frame again draws and sends nothing.
        partial->Present(shown, &shown, 1280, 720);
        EXPECT_TRUE(partial->LastUpdated().empty());
    }
}

// Iso tiles like the board's, stretched to odd sizes at odd places, and a see-through cloud drifting
// behind them by fractions of a pixel: where the tiles hide it, nothing is drawn again.
TEST(DirtyPresenterTest, WhatOpaquePicturesHideIsNotRedrawn) {
    SpriteSheet sheet;
    sheet.atlasWidth = 52;
    sheet.atlasHeight = 16;
    sheet.version = 4343;
    sheet.pixels.assign(52 * 16, 0);
    for (int y = 0; y < 16; ++y) {
        // A diamond 32 wide and 16 tall, laid a little closer than edge to edge, as the board's are.
        const int half = y < 8 ? 2 * y + 2 : 2 * (15 - y) + 2;
        for (int x = 16 - half; x < 16 + half; ++x)
            sheet.pixels[y * 52 + x] = 0x30A040FFu + (static_cast<std::uint32_t>((x * 5 + y * 3) % 64) << 16);
        for (int x = 32; x < 52 && y < 8; ++x)  // the cloud, lighter at its edges
            sheet.pixels[y * 52 + x] = (x == 32 || x == 51 || y == 0 || y == 7) ? 0xFFFFFF80u : 0xF0F0F0FFu;
    }
    auto scene = [&](float cloudX, float cloudY) {
        DrawList list;
        list.background = {0.5f, 0.7f, 0.9f, 1};
        DrawItem cloud;
        cloud.sheet = &sheet;
        cloud.srcX = 32;
        cloud.srcW = 20;
        cloud.srcH = 8;
        cloud.dest = {cloudX, cloudY, 45.7f, 18.3f};
        cloud.color = {1, 1, 1, 0.85f};
        list.items.push_back(cloud);
        const float k = 2.283f;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                DrawItem tile;
                tile.sheet = &sheet;
                tile.srcW = 32;
                tile.srcH = 16;
                tile.dest = {500.37f + static_cast<float>(i - j) * 15 * k,
                             150.61f + static_cast<float>(i + j) * 7.5f * k, 32 * k, 16 * k};
                tile.flipX = (i + j) % 2 == 1;
                list.items.push_back(tile);
            }
        return list;
    };
    for (const Size size : kOutputs) {
        auto partial = Presenter(size.w, size.h), full = Presenter(size.w, size.h);
        ASSERT_TRUE(partial && full);
        // The cloud drifts from under the middle of the board out past its left corner.
        DrawList shown = scene(515, 232);
        partial->Present(shown, nullptr, 1280, 720);
        partial->Present(shown, nullptr, 1280, 720);  // every copy made and kept
        int hidden = 0;
        for (int step = 1; step <= 100; ++step) {
            const DrawList list = scene(515 - 2.1f * static_cast<float>(step), 232);
            partial->Present(list, &shown, 1280, 720);
            if (step <= 12 && partial->LastUpdated().empty()) ++hidden;
            full->Present(list, nullptr, 1280, 720);
            ASSERT_EQ(Difference(*partial, *full), "") << size.w << "x" << size.h << " step " << step;
            shown = list;
        }
        EXPECT_EQ(hidden, 12) << size.w << "x" << size.h;
    }
}

// Where one logical pixel is one output pixel, pictures go straight onto the output instead of
// through SDL's renderer. They must land where the renderer puts them, stretched, tinted, flashed
// white and cut by the edges as it does: only the rounding of see-through pixels may differ.
TEST(DirtyPresenterTest, PicturesDrawnStraightOntoTheOutputLookAsTheRendererDrawsThem) {
    SpriteSheet sheet;
    sheet.atlasWidth = 9;
    sheet.atlasHeight = 6;
    sheet.version = 4444;
    for (int i = 0; i < 54; ++i) {
        // Every pixel its own colour, the right third see-through, one corner clear.
        const std::uint32_t alpha = i % 9 == 0 && i < 18 ? 0 : i % 9 >= 6 ? 0x80 : 0xFF;
        sheet.pixels.push_back(static_cast<std::uint32_t>(i * 4) << 24 | (0xFFu - i * 3) << 16 |
                               static_cast<std::uint32_t>(i * 37 % 256) << 8 | alpha);
    }
    auto sprite = [&](Rect dest) {
        DrawItem item;
        item.sheet = &sheet;
        item.srcW = 9;
        item.srcH = 6;
        item.dest = dest;
        return item;
    };
    DrawList list;
    list.background = {0.2f, 0.3f, 0.4f, 1};
    list.items.push_back(sprite({10, 10, 9, 6}));                 // as it is
    list.items.push_back(sprite({40.6f, 20.3f, 20.25f, 13.5f}));  // stretched, between pixels
    DrawItem tinted = sprite({70.2f, 15.9f, 27, 18});
    tinted.color = {1, 0.8f, 0.6f, 0.55f};
    list.items.push_back(tinted);
    DrawItem flash = sprite({100.5f, 30.5f, 18, 12});
    flash.white = true;
    list.items.push_back(flash);
    DrawItem mirrored = sprite({130, 12.7f, 22.5f, 15});
    mirrored.flipX = true;
    list.items.push_back(mirrored);
    list.items.push_back(sprite({-7.4f, -3.6f, 20.25f, 13.5f}));  // cut by the left and top edges
    list.items.push_back(sprite({45, 25, 80, 30}));               // over the others
    constexpr int kW = 160, kH = 60;
    auto draw = [&](bool direct, const std::vector<PixelRect>* areas) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
        SDL_RenderSetLogicalSize(renderer, kW, kH);
        std::vector<std::uint32_t> pixels;
        {
            SdlRenderer drawer(renderer, DefaultFontFile(VORLANS_DATA_DIR));
            drawer.SetExactStretch(true);
            if (direct) drawer.SetDirectTarget(out);
            drawer.Draw(list);
            if (areas) {
                // What the areas hold is drawn again over a cleared picture.
                SDL_FillRect(out, nullptr, 0);
                drawer.DrawAreas(list, *areas);
            }
            SDL_RenderFlush(renderer);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    pixels.push_back(static_cast<const std::uint32_t*>(out->pixels)[y * out->pitch / 4 + x]);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(out);
        return pixels;
    };
    auto compare = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        ASSERT_EQ(a.size(), b.size());
        int worst = 0, differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b[i] >> shift) & 0xFF)));
            if ((a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF)) ++differing;
        }
        EXPECT_LE(worst, 3) << differing << " pixels differ";
    };
    compare(draw(true, nullptr), draw(false, nullptr));
    // Areas cutting through every picture.
    const std::vector<PixelRect> areas = {{0, 0, 47, 17}, {50, 18, 33, 40}, {101, 0, 40, 33}};
    const auto direct = draw(true, &areas), through = draw(false, &areas);
    compare(direct, through);
    // Outside the areas nothing was drawn.
    EXPECT_EQ(direct[59 * kW + 159] & 0xFFFFFF, 0u);
}

// Without the renderer's measure a text's extent is estimated; drawn with the game's font, every
// lit pixel of it, all its wrapped lines, must lie inside that estimate.
TEST(DirtyPresenterTest, EstimatedTextBoundsHoldEveryWrappedLine) {
    struct Case {
        const char* text;
        Rect box;
        float pixels;
        TextAlign align;
    };
    const Case cases[] = {
        {"Turn 12", {500, 100, 200, 40}, 20, TextAlign::Center},
        {"At times like these I am forced to employe men of the wood. They ask for little and complain "
         "about everything, but a bow is a bow.",
         {680, 440, 440, 120},
         24,
         TextAlign::Left},
        {"Dame Hilda rides a dragoon's horse. She leaps, like a knight in chess but with worse manners.",
         {170, 600, 940, 60},
         27,
         TextAlign::Left},
        {"First line\nSecond, longer line\n\nFourth", {300, 300, 500, 30}, 30, TextAlign::Right},
        {"Unbreakablewordthatisfarwiderthanitsbox", {600, 200, 60, 30}, 22, TextAlign::Center},
        {"ÉLAN ÂGE ÜBER Ñ — quite long accented capitals wrapped",
         {100, 500, 180, 20},
         36,
         TextAlign::Center},
    };
    auto p = Presenter(1280, 720);
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        DrawList list;
        list.background = {0, 0, 0, 1};
        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.text = c.text;
        text.dest = c.box;
        text.fontPixels = c.pixels;
        text.align = c.align;
        text.color = {1, 1, 1, 1};
        list.items.push_back(text);
        p->Present(list, nullptr, 1280, 720);
        const PixelRect bounds = ItemBounds(text);
        const auto pixels = p->Pixels();
        int lit = 0, outside = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                if (pixels[static_cast<std::size_t>(y) * 1280 + x] == 0x000000FFu) continue;
                ++lit;
                if (x < bounds.x || y < bounds.y || x >= bounds.x + bounds.width ||
                    y >= bounds.y + bounds.height)
                    ++outside;
            }
        EXPECT_GT(lit, 0) << c.text;
        EXPECT_EQ(outside, 0) << c.text;
    }
}

// A camera zoom draws every picture at a new size each frame. However long it goes on, what the
// renderer keeps stays within what one frame draws and a small budget for the frames before.
TEST(DirtyPresenterTest, ALongZoomKeepsItsCopiesWithinABound) {
    auto engine = test::MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("Story9"));
    test::RunFrames(*engine, 61);
    CameraScript* camera = engine->scene().FindObjectOfType<CameraScript>();
    ASSERT_TRUE(camera);
    auto p = Presenter(1280, 720);
    ASSERT_TRUE(p);
    const Screen screen = engine->screen();
    std::unique_ptr<DrawList> shown;
    long long most = 0;
    const Vec2 at = camera->object().Position().xy();
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 150 == 0) camera->ZoomTo(at + Vec2{0.3f, 0.5f}, frame % 300 == 0 ? 0.6f : 1.4f);
        if (frame % 150 == 75) camera->ResetZoom();
        test::RunFrames(*engine, 1);
        auto list = std::make_unique<DrawList>(BuildDrawList(engine->scene()));
        p->Present(*list, shown.get(), screen.width, screen.height);
        shown = std::move(list);
        most = std::max(most, p->KeptPixels());
        // Back at rest, the copies of the zoom are let go.
        if (frame % 150 == 149) {
            EXPECT_LT(p->KeptPixels(), 1280LL * 720 * 3 / 2) << "frame " << frame;
        }
    }
    // Zoomed in four times over, the frame alone needs about two and a half screens of copies.
    EXPECT_LT(most, 1280LL * 720 * 4);
}

TEST(DirtyPresenterTest, ANewScreenSizeOrListLengthRedrawsEverything) {
    auto p = Presenter(640, 360);
    ASSERT_TRUE(p);
    DrawList a;
    a.background = {1, 0, 0, 1};
    DrawItem fill;
    fill.kind = DrawItem::Kind::Fill;
    fill.dest = {10, 10, 20, 20};
    a.items.push_back(fill);
    p->Present(a, nullptr, 1280, 720);
    ASSERT_EQ(p->LastUpdated().size(), 1u);
    EXPECT_EQ(p->LastUpdated()[0], (PixelRect{0, 0, 640, 360}));
    DrawList b = a;
    b.items.push_back(fill);
    p->Present(b, &a, 1280, 720);
    EXPECT_EQ(UpdatedArea(*p), 640 * 360);
    p->Present(b, &b, 640, 480);  // a narrower shape: now with bars at the sides
    EXPECT_EQ(UpdatedArea(*p), 640 * 360);
    const auto px = p->Pixels();
    EXPECT_EQ(px[180 * 640 + 2], 0x000000FFu);    // the bar left of the view is black
    EXPECT_EQ(px[180 * 640 + 320], 0xFF0000FFu);  // the view shows the background
}

// A scene's first frame lies under its fade's full black: what is under it is skipped, and the
// screen shows exactly the black, bars and all, however much of another picture was there before.
TEST(DirtyPresenterTest, AScenesFirstFrameUnderItsFadeIsWhollyBlack) {
    auto engine = test::MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("TitleScreen"));
    test::RunFrames(*engine, 1, 0);
    const DrawList first = BuildDrawList(engine->scene());
    ASSERT_TRUE(FirstShownItem(first, 1280, 720).covered);
    test::RunFrames(*engine, 61);
    const DrawList later = BuildDrawList(engine->scene());
    DrawList black;
    for (const Size size : kOutputs) {
        auto shown = Presenter(size.w, size.h), expected = Presenter(size.w, size.h);
        ASSERT_TRUE(shown && expected);
        shown->Present(later, nullptr, 1280, 720);
        shown->Present(first, nullptr, 1280, 720);
        expected->Present(black, nullptr, 1280, 720);
        EXPECT_EQ(Difference(*shown, *expected), "") << size.w << "x" << size.h;
    }
}

}  // namespace
}  // namespace vl
#endif
