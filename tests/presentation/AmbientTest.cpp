#include <gtest/gtest.h>

#include <cmath>

#include "TestEngine.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/BackgroundClouds.hpp"
#include "presentation/Widgets.hpp"
#include "state/Game.hpp"
#include "state/GlobalLookup.hpp"

namespace vl::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class AmbientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the engine is made, so that nothing built there sees a game left by an
        // earlier test.
        Game::current.reset();
        engine = MakeEngine();
    }
    void TearDown() override { Game::current.reset(); }
    // The board's camera: at (3, 0) with the normal size it sees x from about -0.73 to 6.73.
    void BoardCamera() {
        ObjectRef o = engine->scene().CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->SetPosition({3, 0, -10});
        // This is half the height of the view. At 16:9 half the width is 2.1 * 16 / 9 = 3.73,
        // which gives 3 - 3.73 and 3 + 3.73 as the edges.
        o->AddComponent<Camera>().orthographicSize = 2.1f;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(AmbientTest, ACloudPastTheLeftEdgeDriftsOnUntilUnseenThenComesBackFromTheRight) {
    BoardCamera();
    ObjectRef o = engine->scene().CreateObject("Clouds");
    auto& clouds = o->AddComponent<BackgroundClouds>();
    clouds.prefabCloud = engine->resources().Template("Prefabs/Background/Cloud");
    Sprite wide;  // one world unit wide, anchored in its middle
    wide.width = 64;
    wide.height = 16;
    wide.pixelsPerUnit = 64;
    clouds.cloudSprites = {&wide};
    clouds.NumberOfClouds = 1;
    engine->Step(kFrame);
    ASSERT_EQ(clouds.clouds.size(), 1u);
    SceneObject& cloud = clouds.clouds[0]->object();
    EXPECT_GE(cloud.Position().x, 1 - 0.01f);
    EXPECT_LE(cloud.Position().x, 8);

    cloud.SetPosition({0.05f, 1, 0});
    const float step = 0.25f;  // 0.05 units a frame
    // Shown on the view's nearest whole pixel: 4.2 units over 720 pixels.
    const float halfPixel = 2.1f / 720;
    RunFrames(*engine, 2, step);
    EXPECT_NEAR(cloud.Position().x, -0.05f, halfPixel);  // past zero but still in view
    // Its right edge leaves the view once x + 0.5 < -0.73.
    RunFrames(*engine, 23, step);
    EXPECT_NEAR(cloud.Position().x, -1.2f, halfPixel);
    engine->Step(step);
    EXPECT_GE(cloud.Position().x, 8.25f);
    EXPECT_LE(cloud.Position().x, 9.5f);
    EXPECT_EQ(clouds.clouds[0]->sprite, &wide);
}

// A cloud drifts a fraction of a pixel a frame; it is shown only on whole pixels of the view, so
// the picture changes only on the frames it reaches the next one, and keeps its speed.
TEST_F(AmbientTest, ACloudDriftsFromWholePixelToWholePixel) {
    BoardCamera();
    ObjectRef o = engine->scene().CreateObject("Clouds");
    auto& clouds = o->AddComponent<BackgroundClouds>();
    clouds.prefabCloud = engine->resources().Template("Prefabs/Background/Cloud");
    Sprite wide;
    wide.width = 64;
    wide.height = 16;
    wide.pixelsPerUnit = 64;
    clouds.cloudSprites = {&wide};
    clouds.NumberOfClouds = 1;
    clouds.cloudSpeed = 0.2f;
    engine->Step(kFrame);
    ASSERT_EQ(clouds.clouds.size(), 1u);
    SceneObject& cloud = clouds.clouds[0]->object();
    cloud.SetPosition({4, 1, 0});
    const float pixel = 4.2f / 720;
    const Camera* camera = Camera::Main(engine->scene());
    ASSERT_TRUE(camera);
    int moves = 0;
    float last = cloud.Position().x;
    for (int frame = 0; frame < 120; ++frame) {
        engine->Step(kFrame);
        const float x = cloud.Position().x;
        const float pixels = (x - 3) / pixel;  // from the camera's centre
        EXPECT_NEAR(pixels, std::round(pixels), 0.01f) << frame;
        if (x != last) ++moves;
        last = x;
    }
    // Two seconds at 0.2 units a second: 0.4 units, about 69 pixels, in as many steps.
    EXPECT_NEAR(4 - cloud.Position().x, 0.4f, pixel);
    EXPECT_NEAR(moves, 69, 2);
}

TEST_F(AmbientTest, TheMapTitleIsSetOnceAndTheDebugLineFollowsThePlayer) {
    auto texts = [&] {
        ObjectRef o = engine->scene().CreateObject("GUI");
        auto& title = engine->scene().CreateObject("Title", o)->AddComponent<UiText>();
        auto& debug = engine->scene().CreateObject("Debug", o)->AddComponent<UiText>();
        auto& gui = o->AddComponent<GUIScoreManager>();
        gui.txtMapNum = &title;
        gui.txtDebug = &debug;
        return std::pair<UiText*, UiText*>{&title, &debug};
    };
    auto [noTitle, noDebug] = texts();
    engine->Step(kFrame);
    EXPECT_EQ(noTitle->text, "Map: -Unknown-");

    Game& game = Game::Create();
    game.player.GameType = 1;
    game.player.MapNum = 4;
    auto [title, debug] = texts();
    game.player.debug = "seed 12";
    engine->Step(kFrame);
    EXPECT_EQ(title->text, English(GlobalLookup::MapName(1, 4)));
    EXPECT_EQ(debug->text, "seed 12");
    game.player.MapNum = 5;
    game.player.debug = "seed 13";
    engine->Step(kFrame);
    EXPECT_EQ(title->text, English(GlobalLookup::MapName(1, 4)));
    EXPECT_EQ(debug->text, "seed 13");
}

// A button showing a strength banner: its corners are clear, its middle opaque.
class ButtonTest : public AmbientTest {
protected:
    void SetUp() override {
        // The base SetUp makes the engine, so it has to run before anything is created in the
        // scene.
        AmbientTest::SetUp();
        ObjectRef canvas = engine->scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        button = engine->scene().CreateObject("Button", canvas);
        auto& rect = button->AddComponent<UiRect>();
        rect.anchor = {0, 0};
        rect.pivot = {0, 0};
        // With anchor and pivot at zero, the rectangle runs from 100 to 230 across and from 100 to
        // 260 in the other direction.
        rect.offset = {100, 100};
        rect.size = {130, 160};  // ten screen pixels a picture pixel
        image = &button->AddComponent<UiImage>();
        picture = engine->resources().SpriteByPath("Overlays/Banners:Blue_1");
        // A fatal failure in SetUp skips the test body, so the tests can rely on the picture being
        // there.
        ASSERT_NE(picture, nullptr);
        image->sprite = picture;
        clicker = &button->AddComponent<UiButton>();
        clicker->listeners.push_back([this] { ++clicks; });
    }
    // Press and release are each followed by a step, so the engine handles them in separate
    // frames, as with a real tap.
    void Tap(Vec2 at) {
        engine->input().QueueMouseDown(0, at);
        engine->Step(kFrame);
        engine->input().QueueMouseUp(0, at);
        engine->Step(kFrame);
    }
    ObjectRef button;
    UiImage* image = nullptr;
    UiButton* clicker = nullptr;
    const Sprite* picture = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapsOnTheClearPartsOfAnAlphaButtonPassThrough) {
    // The corner point is one screen pixel inside the rectangle, within the picture's outermost
    // pixel, which is clear. The middle is 100 + 130 / 2 and 100 + 160 / 2.
    const Vec2 corner{101, 101}, middle{165, 180};
    Tap(corner);
    EXPECT_EQ(clicks, 1);  // a plain button takes its whole rectangle
    button->AddComponent<AlphaButton>();
    // Gives the new component a frame to start before the next tap.
    engine->Step(kFrame);
    Tap(corner);
    EXPECT_EQ(clicks, 1);
    Tap(middle);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AVirButtonShowsItsSelectedPictureUntilATapElsewhere) {
    const Sprite* other = engine->resources().SpriteByPath("Overlays/Banners:Gold_1");
    auto& vir = button->AddComponent<VirButton>();
    vir.DefaultSprite = picture;
    vir.SelectedSprite = other;
    engine->Step(kFrame);
    Tap({165, 180});
    EXPECT_TRUE(vir.IsSelected());
    EXPECT_EQ(image->sprite, other);
    // This point lies outside the button, which ends at 230 and 260. A tap that hits nothing of
    // the button still has to clear its selection.
    Tap({600, 500});
    EXPECT_FALSE(vir.IsSelected());
    EXPECT_EQ(image->sprite, picture);
}

}  // namespace
}  // namespace vl::test
