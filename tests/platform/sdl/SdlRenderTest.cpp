// The SDL drawing and mixing, run without a display: software rendering into memory.
#ifdef VORLANS_HAS_SDL
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "TestEngine.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/draw/PngReadForTests.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace vl {
namespace {

std::uint32_t Rgb(std::uint32_t rgba) {
    return rgba >> 8;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift = 8; shift <= 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::unique_ptr<SdlOffscreen> Picture(int w, int h) {
    auto made = SdlOffscreen::Create(w, h, DefaultFontFile(VORLANS_DATA_DIR));
    EXPECT_TRUE(made.ok()) << made.error();
    return made ? std::move(*made) : nullptr;
}

TEST(SdlRenderTest, BoardShotShowsEveryTileWhereTheCameraSaysAndTapsHitIt) {
    auto engine = test::MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("TestBoard"));
    test::RunFrames(*engine, 61);  // past the scene loader's fade-in
    // Only the tiles: units, highlights and doodads would cover tile centres.
    std::vector<SceneObject*> tiles;
    engine->scene().ForEachObject([&](SceneObject& o) {
        if (o.CompareTag("Tile"))
            tiles.push_back(&o);
        else if (auto* r = o.GetComponent<SpriteRenderer>())
            r->enabled = false;
    });
    ASSERT_EQ(tiles.size(), 49u);
    auto canvas = Picture(1280, 720);
    ASSERT_TRUE(canvas);
    canvas->Draw(*engine);
    const auto file = std::filesystem::temp_directory_path() /
                      ("vorlans-board-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(canvas->WritePng(file), "");
    const test::DecodedPng shot = test::DecodePng(ReadFile(file));
    std::filesystem::remove(file);
    ASSERT_EQ(shot.error, "");
    ASSERT_EQ(shot.width, 1280);

    const Camera* camera = Camera::Main(engine->scene());
    ASSERT_NE(camera, nullptr);
    for (SceneObject* tile : tiles) {
        const auto* r = tile->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite);
        const Sprite& s = *r->sprite;
        // The colour the art has at the diamond's middle.
        const std::uint32_t art =
            s.sheet->pixels[static_cast<std::size_t>(s.y + s.height / 2) * s.sheet->atlasWidth + s.x +
                            s.width / 2];
        const Vec2 at = camera->WorldToScreen(tile->Position().xy());
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < 1280 && y < 720) << tile->Name();
        EXPECT_TRUE(Near(shot.At(x, y), art))
            << tile->Name() << std::hex << " shot " << shot.At(x, y) << " art " << art;
        // A tap there lands on this tile's diamond and no other.
        const auto hits = OverlapPointAll(engine->scene(), camera->ScreenToWorld({at.x + 0.5f, at.y + 0.5f}));
        ASSERT_EQ(hits.size(), 1u) << tile->Name();
        EXPECT_EQ(&hits[0]->object(), tile);
    }
    const Color bg = camera->background;
    const std::uint32_t expected = (static_cast<std::uint32_t>(std::lround(bg.r * 255)) << 24) |
                                   (static_cast<std::uint32_t>(std::lround(bg.g * 255)) << 16) |
                                   (static_cast<std::uint32_t>(std::lround(bg.b * 255)) << 8) | 0xFF;
    EXPECT_TRUE(Near(shot.At(2, 2), expected));  // off the board
}

// A 4 × 2 sprite, red on the left half and blue on the right, half clear in its bottom row.
struct TwoColourScene {
    std::unique_ptr<Engine> engine = test::MakeEngine();
    SpriteSheet sheet;
    SpriteRenderer* renderer = nullptr;
    TwoColourScene() {
        ObjectRef cam = engine->scene().CreateObject("Camera");
        cam->AddComponent<Camera>().orthographicSize = 1;  // 8 × 8 picture: 4 pixels per unit
        sheet.atlasWidth = 4;
        sheet.atlasHeight = 2;
        sheet.pixels = {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF, 0, 0, 0x0000FFFF, 0x0000FFFF};
        sheet.version = 99;
        sheet.sprites.push_back({"s", &sheet, 0, 0, 4, 2, {0.5f, 0.5f}, 4, 0});
        ObjectRef o = engine->scene().CreateObject("sprite");
        renderer = &o->AddComponent<SpriteRenderer>();
        renderer->sprite = &sheet.sprites[0];
    }
};

TEST(SdlRenderTest, ColourWhiteMaterialAndMirroring) {
    struct Case {
        const char* name;
        Color color;
        Material material;
        float scaleX;
        std::uint32_t left, right;  // the top row's first and last pixel, RGB
    };
    const Case cases[] = {
        {"as drawn", {1, 1, 1, 1}, Material::Default, 1, 0xFF0000, 0x0000FF},
        {"mirrored", {1, 1, 1, 1}, Material::Default, -1, 0x0000FF, 0xFF0000},
        {"white flash", {1, 1, 1, 1}, Material::White, 1, 0xFFFFFF, 0xFFFFFF},
        {"tinted", {0.5f, 1, 1, 1}, Material::Default, 1, 0x800000, 0x0000FF},
        {"half clear over black", {1, 1, 1, 0.5f}, Material::Default, 1, 0x800000, 0x000080},
    };
    for (const Case& c : cases) {
        TwoColourScene s;
        Camera::Main(s.engine->scene())->background = {0, 0, 0, 1};
        s.engine->screen() = {8, 8};
        s.renderer->color = c.color;
        s.renderer->material = c.material;
        s.renderer->object().SetLocalScale({c.scaleX, 1, 1});
        auto canvas = Picture(16, 16);  // twice the logical screen: every pixel is doubled
        ASSERT_TRUE(canvas);
        canvas->Draw(*s.engine);
        const auto px = canvas->Pixels();
        auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * 16 + x]; };
        // The sprite covers logical (2..6, 3..5): pixels (4..12, 6..10) of the picture.
        EXPECT_TRUE(Near(Rgb(at(4, 6)) << 8, c.left << 8)) << c.name << std::hex << " " << at(4, 6);
        EXPECT_TRUE(Near(Rgb(at(11, 7)) << 8, c.right << 8)) << c.name << std::hex << " " << at(11, 7);
        EXPECT_EQ(Rgb(at(3, 6)), 0u) << c.name;  // just outside stays background
    }
    // The clear corner of the bottom row stays clear, even as a white silhouette.
    TwoColourScene s;
    Camera::Main(s.engine->scene())->background = {0, 0, 0, 1};
    s.engine->screen() = {8, 8};
    s.renderer->material = Material::White;
    auto canvas = Picture(8, 8);
    ASSERT_TRUE(canvas);
    canvas->Draw(*s.engine);
    EXPECT_EQ(Rgb(canvas->Pixels()[4 * 8 + 2]), 0u);
    EXPECT_EQ(Rgb(canvas->Pixels()[4 * 8 + 5]), 0xFFFFFFu);
}

// A picture is copied over what is behind it only where not one of its pixels lets that through:
// see-through or holed, it is blended. One canvas draws every case in turn, so what it
// learnt about one part of the sheet must not carry over to another.
TEST(SdlRenderTest, OnlyWhollyOpaquePicturesOverwriteWhatIsBehind) {
    TwoColourScene s;
    s.sheet.sprites.push_back({"blue", &s.sheet, 2, 0, 2, 2, {0.5f, 0.5f}, 4, 1});  // the opaque right half
    Camera::Main(s.engine->scene())->background = {0, 1, 0, 1};
    s.engine->screen() = {8, 8};
    struct Case {
        const char* name;
        int sprite;
        float alpha;
        int x, y;  // a pixel of the 16 × 16 picture, every logical pixel doubled
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {"opaque", 1, 1, 8, 8, 0x0000FF},
        {"see-through", 1, 0.5f, 8, 8, 0x008080},
        {"holed, from the same sheet", 0, 1, 4, 9, 0x00FF00},
    };
    auto canvas = Picture(16, 16);
    ASSERT_TRUE(canvas);
    for (const Case& c : cases) {
        s.renderer->sprite = &s.sheet.sprites[static_cast<std::size_t>(c.sprite)];
        s.renderer->color = {1, 1, 1, c.alpha};
        canvas->Draw(*s.engine);
        const std::uint32_t got = Rgb(canvas->Pixels()[static_cast<std::size_t>(c.y) * 16 + c.x]);
        EXPECT_TRUE(Near(got << 8, c.rgb << 8)) << c.name << std::hex << " " << got;
    }
}

TEST(SdlRenderTest, LetterboxesOtherShapes) {
    TwoColourScene s;
    Camera::Main(s.engine->scene())->background = {0, 1, 0, 1};
    s.engine->screen() = {16, 9};
    auto canvas = Picture(32, 32);  // square: bars above and below the 32 × 18 view
    ASSERT_TRUE(canvas);
    canvas->Draw(*s.engine);
    const auto px = canvas->Pixels();
    EXPECT_EQ(Rgb(px[1 * 32 + 1]), 0u);          // the bar is black
    EXPECT_EQ(Rgb(px[16 * 32 + 1]), 0x00FF00u);  // the view shows the camera's background
    EXPECT_EQ(Rgb(px[30 * 32 + 1]), 0u);
}

TEST(SdlRenderTest, TextsAreDrawnInTheirColourAndPlace) {
    auto engine = test::MakeEngine();
    engine->scene().CreateObject("Camera").Get()->AddComponent<Camera>().background = {0, 0, 0, 1};
    ObjectRef canvas = engine->scene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    ObjectRef label = engine->scene().CreateObject("Label", canvas);
    auto& rect = label->AddComponent<UiRect>();
    rect.anchor = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {400, 100};
    auto& text = label->AddComponent<UiText>();
    text.text = "Finish";
    text.fontSize = 60;
    text.color = {1, 0, 0, 1};
    text.align = TextAlign::Left;
    auto picture = Picture(1280, 720);
    ASSERT_TRUE(picture);
    picture->Draw(*engine);
    const auto px = picture->Pixels();
    int red = 0, elsewhere = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const std::uint32_t p = Rgb(px[static_cast<std::size_t>(y) * 1280 + x]);
            if (p == 0) continue;
            if (x < 400 && y < 100 && (p & 0x00FFFF) == 0)
                ++red;
            else
                ++elsewhere;
        }
    EXPECT_GT(red, 300);  // the letters are there, left-aligned in their box
    EXPECT_EQ(elsewhere, 0);
    int leftmost = 1280;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (Rgb(px[static_cast<std::size_t>(y) * 1280 + x]) != 0) leftmost = std::min(leftmost, x);
    EXPECT_LT(leftmost, 20);
}

std::unique_ptr<AudioClip> Constant(float value, std::size_t length) {
    auto clip = std::make_unique<AudioClip>();
    clip->samples.assign(length, value);
    clip->duration = static_cast<float>(length) / clip->sampleRate;
    return clip;
}

TEST(SdlAudioTest, MixesVoicesWithTheirVolumesAndLoops) {
    SdlAudio audio(false);
    auto a = Constant(0.5f, 100), b = Constant(0.25f, 50), loop = Constant(0.1f, 10);
    const auto va = audio.Play(*a, 1, false);
    const auto vb = audio.Play(*b, 0.5f, false);
    const auto vl = audio.Play(*loop, 1, true);
    EXPECT_TRUE(va != vb && vb != vl && va != 0);
    std::vector<float> out(2 * 150);
    audio.Mix(out.data(), 150);
    EXPECT_NEAR(out[0], 0.5f + 0.125f + 0.1f, 1e-5);
    EXPECT_NEAR(out[1], out[0], 1e-6);  // the same on both sides
    EXPECT_NEAR(out[2 * 60], 0.6f, 1e-5);
    EXPECT_NEAR(out[2 * 120], 0.1f, 1e-5);  // only the loop is left
    audio.Advance(0);
    EXPECT_FALSE(audio.IsPlaying(va));
    EXPECT_FALSE(audio.IsPlaying(vb));
    EXPECT_TRUE(audio.IsPlaying(vl));
    audio.SetVolume(vl, 0.5f);
    audio.Mix(out.data(), 1);
    EXPECT_NEAR(out[0], 0.05f, 1e-5);
    audio.Stop(vl);
    EXPECT_FALSE(audio.IsPlaying(vl));
    audio.Mix(out.data(), 1);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(SdlAudioTest, LoudCrowdsFoldInsteadOfClipping) {
    SdlAudio audio(false);
    auto loud = Constant(0.9f, 10);
    for (int i = 0; i < 8; ++i)
        audio.Play(*loud, 1, false);
    std::vector<float> out(2);
    audio.Mix(out.data(), 1);
    EXPECT_GT(out[0], 0.95f);
    EXPECT_LE(out[0], 1.0f);
}

TEST(SdlAudioTest, WithoutADeviceVoicesStillEndInTime) {
    SdlAudio audio(false);
    auto clip = Constant(0.5f, 4410);  // 0.1 s
    const auto v = audio.Play(*clip, 1, false);
    audio.Advance(0.05f);
    EXPECT_TRUE(audio.IsPlaying(v));
    audio.Advance(0.06f);
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST(SdlAudioTest, ARecipeIsSynthesisedAwayFromThePlayingThreadAndSoundsOnceReady) {
    SdlAudio audio(false);
    AudioClip clip;
    clip.recipe = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
        R"({"tones": [{"wave": "triangle", "freq": 220, "length": 0.5}], "volume": 0.5})"));
    const auto expected = RenderRecipe(*clip.recipe, clip.sampleRate);
    ASSERT_TRUE(expected);
    const auto voice = audio.Play(clip, 1, false);
    EXPECT_TRUE(audio.IsPlaying(voice));  // waiting for its samples counts as playing
    std::vector<float> out(2 * 256);
    for (int tries = 0; tries < 5000 && std::all_of(out.begin(), out.end(), [](float x) { return x == 0; });
         ++tries) {
        audio.Mix(out.data(), 256);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::size_t i = 0; i < 256; ++i)
        ASSERT_NEAR(out[2 * i], expected->samples[i], 1e-6) << i;

    // Quitting does not wait for clips still queued behind the one being made.
    AudioClip longer;
    longer.recipe = std::make_shared<const nlohmann::json>(
        nlohmann::json::parse(R"({"tones": [{"freq": 110, "length": 30}]})"));
    std::vector<AudioClip> queued(20, longer);
    for (const AudioClip& c : queued)
        audio.Play(c, 1, true);
}

// A long looping track sounds before it is all made: the voice plays each sample in order,
// waits in place whenever it catches up with the synthesis, and comes round only at the real end.
TEST(SdlAudioTest, ALongTrackStreamsInOrderAndLoopsAtItsEnd) {
    SdlAudio audio(false);
    AudioClip clip;
    clip.recipe = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
        R"({"loop": true, "tracks": [{"wave": "saw", "bpm": 120, "notes": "C4 E4 G4 C5 G4 E4 C4 -",
                                       "volume": 0.3, "sustain": 1}]})"));
    const auto expected = RenderRecipe(*clip.recipe, clip.sampleRate);
    ASSERT_TRUE(expected);
    const std::vector<float>& want = expected->samples;
    const auto voice = audio.Play(clip, 1, true);
    std::size_t heard = 0;  // samples heard in order, counted over the loops
    std::vector<float> out(2 * 64);
    for (int block = 0; block < 200000 && heard < want.size() + 5000; ++block) {
        audio.Mix(out.data(), 64);
        bool waited = false;
        for (std::size_t i = 0; i < 64; ++i) {
            const float sample = out[2 * i], next = want[heard % want.size()];
            if (sample == 0 && next != 0) {
                waited = true;  // caught up with the synthesis
                continue;
            }
            ASSERT_NEAR(sample, next, 1e-6) << "sample " << heard;
            ++heard;
        }
        if (waited) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_GE(heard, want.size() + 5000) << "the track never played through";
    EXPECT_TRUE(audio.IsPlaying(voice));

    // Without a device, time moves a voice on no further than what is made.
    AudioClip once;
    once.recipe = std::make_shared<const nlohmann::json>(
        nlohmann::json::parse(R"({"tones": [{"wave": "sine", "freq": 330, "length": 4}]})"));
    const auto v = audio.Play(once, 1, false);
    audio.Advance(30);
    EXPECT_TRUE(audio.IsPlaying(v)) << "a voice ended at the edge of what was made";
    for (int i = 0; i < 5000 && audio.IsPlaying(v); ++i) {
        audio.Advance(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(audio.IsPlaying(v));
}

// A clip whose voices stopped before it was made stays half made, and the synthesis sleeps until
// a voice wants more of it.
TEST(SdlAudioTest, TheSynthesisSleepsUntilAVoiceWantsMore) {
    SdlAudio audio(false);
    AudioClip clip;
    clip.recipe = std::make_shared<const nlohmann::json>(
        nlohmann::json::parse(R"({"tones": [{"wave": "sine", "freq": 330, "length": 3}]})"));
    audio.Stop(audio.Play(clip, 1, false));
    auto settled = [&] {
        for (int tries = 0; tries < 100; ++tries) {
            const std::size_t rounds = audio.SynthesisRounds();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (rounds > 0 && audio.SynthesisRounds() == rounds) return rounds;
        }
        return std::size_t{0};
    };
    const std::size_t rounds = settled();
    ASSERT_GT(rounds, 0u) << "the synthesis never rests";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(audio.SynthesisRounds(), rounds) << "the synthesis woke with nothing to make";

    // Played again, the clip is made on from where it stopped, through to its end.
    const auto voice = audio.Play(clip, 1, false);
    for (int i = 0; i < 5000 && audio.IsPlaying(voice); ++i) {
        audio.Advance(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(audio.IsPlaying(voice)) << "the rest of the clip was never made";
}

// Held back while the game's first frame is drawn, the synthesis makes nothing; resumed, it makes
// the clips played meanwhile.
TEST(SdlAudioTest, HeldSynthesisWaitsUntilResumed) {
    SdlAudio audio(false);
    audio.HoldSynthesis();
    AudioClip clip;
    clip.recipe = std::make_shared<const nlohmann::json>(
        nlohmann::json::parse(R"({"tones": [{"wave": "square", "freq": 440, "length": 0.2}]})"));
    const auto voice = audio.Play(clip, 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(audio.SynthesisRounds(), 0u);
    audio.Advance(1);
    EXPECT_TRUE(audio.IsPlaying(voice)) << "a voice ended without its clip made";
    audio.ResumeSynthesis();
    for (int i = 0; i < 5000 && audio.IsPlaying(voice); ++i) {
        audio.Advance(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(audio.IsPlaying(voice)) << "the clip was never made";
}

TEST(SdlRenderTest, SimShotWritesTheRenderedFrame) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string id = std::to_string(::getpid());
    const auto file = dir / ("vorlans-sim-shot-" + id + ".png"),
               script = dir / ("vorlans-sim-shot-" + id + ".txt");
    std::ofstream(script) << "load TestBoard\nframes 2\nshot " << file.string() << "\n";
    const std::string command =
        std::string(VORLANS_SIM_PATH) + " --render 320x180 " + script.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const test::DecodedPng shot = test::DecodePng(ReadFile(file));
    std::filesystem::remove(file);
    std::filesystem::remove(script);
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 180);
    EXPECT_NE(shot.At(160, 90), shot.At(2, 2));  // the board is in the middle, not background
}

}  // namespace
}  // namespace vl
#endif
