#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {
namespace {

// A camera at the origin showing 10 units of height on 1280 × 720: 72 screen pixels per unit.
class DrawListTest : public ::testing::Test {
protected:
    // BuildDrawList is given nothing but the scene, so the camera has to be an object in it. The
    // sheet belongs to the fixture and does not come from the engine's resources.
    DrawListTest() {
        ObjectRef cam = scene.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = &cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        sheet.atlasWidth = 64;
        sheet.atlasHeight = 32;
        sheet.pixels.assign(64 * 32, 0xFFFFFFFFu);
        sheet.version = 7;
        // 32 × 16 pixels at 32 per unit: one unit wide, half high, anchored at its middle.
        sheet.sprites.push_back({"tile", &sheet, 0, 0, 32, 16, {0.5f, 0.5f}, 32, 0});
        // A figure standing on its feet.
        sheet.sprites.push_back({"figure", &sheet, 33, 0, 16, 32, {0.5f, 0}, 32, 1});
    }

    // The renderer keeps a pointer into sheet.sprites, so no sprite may be added to the sheet
    // after the first call: a growing vector would move the others. Changing a sprite in place is
    // fine and shows in each renderer that uses it.
    SpriteRenderer& Add(const std::string& name, int sprite, Vec2 at, int order = 0) {
        ObjectRef o = scene.CreateObject(name);
        o->SetLocalPosition(at);
        auto& r = o->AddComponent<SpriteRenderer>();
        r.sprite = &sheet.sprites[static_cast<std::size_t>(sprite)];
        r.sortingOrder = order;
        return r;
    }

    std::unique_ptr<Engine> engine = test::MakeEngine();
    // Bound through engine, so it has to be declared after it: members are initialised in the
    // order they are declared.
    Scene& scene = engine->scene();
    Camera* camera = nullptr;
    SpriteSheet sheet;
};

// The tolerance, a thousandth of a pixel, takes up float rounding only.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

// The objects are created out of drawing order on purpose. Only b stands off centre, so its x of
// 676 against 604 shows that it comes after a. The disabled renderer and the child of an inactive
// parent have the lowest order and would come first if they were drawn.
TEST_F(DrawListTest, OrdersBySortingOrderThenCreation) {
    Add("c", 0, {}, 2);
    Add("a", 0, {}, 0);
    Add("b", 0, {1, 0}, 0);
    Add("d", 0, {}, -1);
    Add("hidden", 0, {}, -5).enabled = false;
    ObjectRef parked = scene.CreateObject("parked");
    parked->SetActive(false);
    Add("inactive child", 0, {}, -5).object().SetParent(parked);

    DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 4u);
    // d (-1), then a and b (0) in creation order, then c (2).
    EXPECT_NEAR(list.items[0].dest.x, 640 - 36, 1e-3);
    EXPECT_NEAR(list.items[1].dest.x, 640 - 36, 1e-3);
    EXPECT_NEAR(list.items[2].dest.x, 640 + 72 - 36, 1e-3);
    EXPECT_EQ(list.background, camera->background);
}

// A mark made after the pieces, told to follow the tile, draws over the tile and under the piece
// standing there; two marks after the same tile keep their own creation order.
TEST_F(DrawListTest, ASpriteCanFollowAnotherOfItsOrder) {
    SpriteRenderer& tile = Add("tile", 0, {0, 0}, 3);
    Add("piece", 1, {0, 0}, 3).color = {1, 0, 0, 1};
    SpriteRenderer& first = Add("mark", 0, {2, 0}, 3);
    SpriteRenderer& second = Add("mark", 0, {4, 0}, 3);
    Add("behind", 0, {6, 0}, 2);
    first.drawsAfter = tile.object().Ref();
    second.drawsAfter = tile.object().Ref();
    const DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_NEAR(list.items[0].dest.x, 640 + 6 * 72 - 36, 1e-3);  // order 2 first
    EXPECT_NEAR(list.items[1].dest.x, 640 - 36, 1e-3);           // the tile
    EXPECT_NEAR(list.items[2].dest.x, 640 + 2 * 72 - 36, 1e-3);  // the marks, in their order
    EXPECT_NEAR(list.items[3].dest.x, 640 + 4 * 72 - 36, 1e-3);
    EXPECT_EQ(list.items[4].color, (Color{1, 0, 0, 1}));  // the piece over them
}

TEST_F(DrawListTest, PlacesSpritesByPivotAndCamera) {
    Add("tile", 0, {1, 1});
    Add("figure", 1, {-1, 0});
    camera->object().SetLocalPosition({1, 0, -10});  // the camera looks from x = 1
    // Seen from x = 1, the tile's centre is at (640, 288), so its 72 × 36 rectangle starts at
    // (604, 270). The figure is two units to the left, at 496, and 36 wide, so it starts at 478.
    DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 2u);
    // The tile's centre is one unit above the middle of the screen.
    ExpectRect(list.items[0].dest, 640 - 36, 360 - 72 - 18, 72, 36);
    EXPECT_EQ(list.items[0].srcW, 32);
    // The figure's feet are on its point: the rectangle ends there.
    ExpectRect(list.items[1].dest, 640 - 144 - 18, 360 - 72, 36, 72);
    EXPECT_FALSE(list.items[1].flipX);
    EXPECT_EQ(list.items[1].angle, 0);
}

TEST_F(DrawListTest, NegativeScaleMirrorsAboutThePivot) {
    Add("plain", 1, {0, 0});
    SpriteRenderer& mirrored = Add("mirrored", 1, {0, 0});
    mirrored.object().SetLocalScale({-1, 1, 1});
    // Both renderers share this sprite, so the new pivot applies to both although they were added
    // earlier. A quarter of 36 pixels is 9: the plain rectangle starts 9 left of 640, the mirrored
    // one 27.
    sheet.sprites[1].pivot = {0.25f, 0};  // off centre, so a wrong mirror shows
    DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& p = list.items[0];
    const DrawItem& m = list.items[1];
    EXPECT_FALSE(p.flipX);
    EXPECT_TRUE(m.flipX);
    // A mirrored sprite must be told by flipX alone and not also come out as a half turn.
    EXPECT_NEAR(m.angle, 0, 1e-3);
    // Plain: the pivot is a quarter in from the left; mirrored: a quarter in from the right.
    ExpectRect(p.dest, 640 - 9, 360 - 72, 36, 72);
    ExpectRect(m.dest, 640 - 27, 360 - 72, 36, 72);
    EXPECT_NEAR(m.dest.x + m.center.x, 640, 1e-3);
}

// Angles in the list run clockwise, against the world's counter-clockwise ones, so +90 becomes
// -90. The pivot must stay at the middle of the screen whatever the turn.
TEST_F(DrawListTest, RotationTurnsAboutThePivotClockwiseOnScreen) {
    SpriteRenderer& r = Add("turned", 1, {0, 0});
    r.object().SetLocalRotation(90);  // a quarter turn counter-clockwise in the world
    ObjectRef parent = scene.CreateObject("flipped parent");
    parent->SetLocalScale({-1, -1, 1});  // both axes: a half turn, not a mirror
    // Attached with false, the child takes on the parent's scale, which the half turn below
    // depends on.
    Add("child", 1, {0, 0}).object().SetParent(parent, false);
    DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_NEAR(list.items[0].angle, -90, 1e-3);
    EXPECT_NEAR(list.items[0].dest.x + list.items[0].center.x, 640, 1e-3);
    EXPECT_NEAR(list.items[0].dest.y + list.items[0].center.y, 360, 1e-3);
    EXPECT_FALSE(list.items[1].flipX);
    // 180 and -180 are the same turn, so the sign is left open.
    EXPECT_NEAR(std::fabs(list.items[1].angle), 180, 1e-3);
}

// The item points at the very sheet the sprite came from and holds no copy of its pixels, so the
// sheet must outlive the list.
TEST_F(DrawListTest, CarriesColourAndWhiteMaterial) {
    SpriteRenderer& r = Add("flash", 0, {});
    r.color = {1, 0.5f, 0.25f, 0.5f};
    r.material = Material::White;
    DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_TRUE(list.items[0].white);
    EXPECT_EQ(list.items[0].color, r.color);
    EXPECT_EQ(list.items[0].sheet, &sheet);
}

// The world sprite's order of 100 does not lift it above a canvas of order 0, since sorting orders
// count within the world or among canvases but not across the two. The top canvas is created
// first, so creation order alone would give the wrong result.
TEST_F(DrawListTest, InterfaceDrawsOverTheWorldByCanvasOrder) {
    Add("world", 0, {}, 100);
    auto canvas = [&](const std::string& name, int order) {
        ObjectRef c = scene.CreateObject(name);
        c->AddComponent<Canvas>().sortingOrder = order;
        return c;
    };
    ObjectRef top = canvas("top", 5);
    ObjectRef bottom = canvas("bottom", 0);
    ObjectRef panel = scene.CreateObject("panel", top);
    auto& rect = panel->AddComponent<UiRect>();
    // Anchor and pivot at zero put the panel in the top left corner, and one interface unit is one
    // pixel here, hence the rectangle 0, 0, 200, 50. An image with only a colour comes out as a
    // plain fill.
    rect.anchor = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {200, 50};
    panel->AddComponent<UiImage>().color = {0, 0, 1, 1};
    ObjectRef label = scene.CreateObject("label", bottom);
    label->AddComponent<UiRect>();
    auto& text = label->AddComponent<UiText>();
    text.text = "Finish";
    text.fontSize = 20;
    text.align = TextAlign::Right;

    DrawList list = BuildDrawList(scene);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "Finish");
    EXPECT_EQ(list.items[1].align, TextAlign::Right);
    EXPECT_NEAR(list.items[1].fontPixels, 20, 1e-3);
    EXPECT_EQ(list.items[2].kind, DrawItem::Kind::Fill);
    ExpectRect(list.items[2].dest, 0, 0, 200, 50);
    EXPECT_EQ(list.items[2].color, (Color{0, 0, 1, 1}));
}

// The button gives one item and the slider three, in that order, so the indexes below depend on
// the button being created first. At a value of 0.25 the fill covers 50 of the track's 200 pixels.
TEST_F(DrawListTest, ButtonShowsItsPressAndSliderItsValue) {
    ObjectRef c = scene.CreateObject("canvas");
    c->AddComponent<Canvas>();
    ObjectRef b = scene.CreateObject("button", c);
    b->AddComponent<UiRect>();
    b->AddComponent<UiImage>().color = {1, 1, 1, 1};
    auto& button = b->AddComponent<UiButton>();
    ObjectRef s = scene.CreateObject("slider", c);
    auto& sr = s->AddComponent<UiRect>();
    sr.size = {200, 20};
    auto& slider = s->AddComponent<UiSlider>();
    slider.value = 0.25f;

    const DrawList before = BuildDrawList(scene);
    button.Click();
    const DrawList pressed = BuildDrawList(scene);
    ASSERT_EQ(before.items.size(), 4u);  // button, slider track, fill, knob
    EXPECT_EQ(before.items[0].color, (Color{1, 1, 1, 1}));
    EXPECT_LT(pressed.items[0].color.r, 1.0f);
    EXPECT_FALSE(SamePicture(before, pressed));
    EXPECT_NEAR(before.items[2].dest.width, 50, 1e-3);  // a quarter of the track is filled
    // Lets the press run out, after which the picture must equal the one taken before the click.
    test::RunFrames(*engine, 30);
    EXPECT_TRUE(SamePicture(before, BuildDrawList(scene)));  // the press shows for a moment only
}

// The focus shows on any control as a gold frame with a dark edge, drawn after everything else on
// its canvas so the neighbour laid out next to it never covers it.
TEST_F(DrawListTest, TheFocusRingGoesAroundAnyControlAndOverItsNeighbours) {
    for (bool onSlider : {false, true}) {
        SCOPED_TRACE(onSlider ? "slider" : "button");
        ObjectRef c = scene.CreateObject("canvas");
        c->AddComponent<Canvas>();
        ObjectRef focused = scene.CreateObject("focused", c);
        auto& rect = focused->AddComponent<UiRect>();
        rect.anchor = rect.pivot = {0, 0};
        rect.offset = {100, 100};
        rect.size = {200, 80};
        if (onSlider)
            focused->AddComponent<UiSlider>().focused = true;
        else
            focused->AddComponent<UiButton>().focused = true;
        ObjectRef next = scene.CreateObject("next", c);
        auto& nextRect = next->AddComponent<UiRect>();
        nextRect.anchor = nextRect.pivot = {0, 0};
        nextRect.offset = {302, 100};  // just clear of the control, over where its ring stands
        nextRect.size = {200, 80};
        next->AddComponent<UiImage>().color = {0, 0, 1, 1};

        const DrawList list = BuildDrawList(scene);
        ASSERT_GE(list.items.size(), 9u);
        const std::size_t last = list.items.size() - 1;
        const std::size_t neighbour = last - 8;
        EXPECT_EQ(list.items[neighbour].color, (Color{0, 0, 1, 1}));
        const Color gold = list.items[last].color;
        const Color edge = list.items[neighbour + 1].color;
        EXPECT_GT(gold.r + gold.g, 1.6f);
        EXPECT_LT(edge.r + edge.g + edge.b, 0.5f);
        const Rect box = rect.ScreenRect();
        for (std::size_t i = neighbour + 1; i <= last; ++i) {
            const Rect& band = list.items[i].dest;
            const bool outside =
                band.x + band.width <= box.x + 0.01f || band.x >= box.x + box.width - 0.01f ||
                band.y + band.height <= box.y + 0.01f || band.y >= box.y + box.height - 0.01f;
            EXPECT_TRUE(outside) << i;
        }
        c->SetActive(false);  // out of the next round's picture
    }
}

// A caption keeps clear of its button's frame, is shown in the screen's language and, at a large
// text size, is broken and drawn only as large as its box allows.
TEST_F(DrawListTest, ACaptionIsLaidOutInsideItsButtonFrame) {
    ObjectRef c = scene.CreateObject("canvas");
    c->AddComponent<Canvas>();
    ObjectRef b = scene.CreateObject("button", c);
    b->AddComponent<UiRect>().size = {300, 84};
    b->AddComponent<UiImage>().sprite = &sheet.sprites[0];
    b->AddComponent<UiButton>();
    auto& text = b->AddComponent<UiText>();
    text.text = "Highlight Markings: Off";
    text.fontSize = 24;
    const DrawItem plain = BuildDrawList(scene).items.back();
    ASSERT_EQ(plain.kind, DrawItem::Kind::Text);
    EXPECT_TRUE(plain.laidOut);
    EXPECT_GT(plain.dest.x, 490);  // inside the frame of the button at 490..790
    EXPECT_LT(plain.dest.x + plain.dest.width, 790);
    EXPECT_EQ(plain.fontPixels, 24);

    engine->screen().textScale = 1.5f;
    const DrawItem large = BuildDrawList(scene).items.back();
    EXPECT_NE(large.text.find('\n'), std::string::npos);
    EXPECT_GT(large.fontPixels, 24);
    EXPECT_LE(large.fontPixels, 36);

    engine->screen().language = TextLanguage::Long;
    EXPECT_EQ(BuildDrawList(scene).items.back().text.rfind("Ĥíĝĥ", 0), 0u);
}

TEST_F(DrawListTest, NoCameraDrawsOnlyTheInterface) {
    Add("world", 0, {});
    scene.Destroy(camera->objectRef());
    // The list is checked once a frame has passed since Destroy, not straight after the call. The
    // scene has no canvas, so without the camera nothing is left to draw.
    test::RunFrames(*engine, 1);
    EXPECT_TRUE(BuildDrawList(scene).items.empty());
}

// Only a wholly opaque fill over the whole screen hides what is under it; the last such fill wins.
TEST(FirstShownItemTest, OnlyAnOpaqueFillOverTheWholeScreenHidesWhatIsUnderIt) {
    auto fill = [](Rect r, float alpha) {
        DrawItem item;
        item.kind = DrawItem::Kind::Fill;
        item.dest = r;
        item.color = {0, 0, 0, alpha};
        return item;
    };
    DrawItem picture;
    picture.dest = {-10, -10, 1300, 740};
    const DrawItem whole = fill({-1360, 0, 4000, 720}, 1);
    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        std::size_t first;
        bool covered;
    };
    const Case cases[] = {
        {"nothing over the picture", {picture}, 0, false},
        {"a fade at full black", {picture, picture, whole}, 2, true},
        {"a fade begun", {picture, fill({-1360, 0, 4000, 720}, 0.999f)}, 0, false},
        {"a fill a pixel short", {picture, fill({0, 0, 1280, 719}, 1)}, 0, false},
        {"a fill short on the left", {picture, fill({0.5f, 0, 1280, 720}, 1)}, 0, false},
        {"an opaque picture, not a fill", {whole, picture}, 0, true},
        {"the last of two", {whole, picture, whole, picture}, 2, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.items = c.items;
        const ShownItems shown = FirstShownItem(list, 1280, 720);
        EXPECT_EQ(shown.first, c.first) << c.what;
        EXPECT_EQ(shown.covered, c.covered) << c.what;
    }
}

}  // namespace
}  // namespace vl
