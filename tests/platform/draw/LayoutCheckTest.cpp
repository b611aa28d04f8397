/*
 * Builds small interface scenes and checks which faults CheckLayout reports for them. PanelFixture
 * makes an engine, a canvas and a framed panel; a test adds labels and buttons to it and then
 * compares Problems, the reports as plain strings, with the full expected list. Comparing whole
 * lists means an unexpected extra fault fails a test just as a missing one does. Every case builds
 * a new fixture, so nothing carries over from the one before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestEngine.hpp"
#include "platform/draw/LayoutCheck.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {
namespace {

// A 1280 × 720 screen with a canvas and a framed panel of 600 × 400 in its middle; the panel's
// picture is 40 × 32 pixels with a 4-pixel frame, so its page is 480 × 300 (less a small margin).
struct PanelFixture {
    // The engine is set by its member initialiser before this body runs, so scene() can be used
    // here. The sprite points back to the fixture's own sheet.
    PanelFixture() {
        sheet.atlasWidth = 40;
        sheet.atlasHeight = 32;
        sheet.pixels.assign(40 * 32, 0xFFFFFFFFu);
        sheet.sprites.push_back({"Panel_0", &sheet, 0, 0, 40, 32, {0.5f, 0.5f}, 32, 0});
        canvas = scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = Element("Panel", canvas, {0, 0}, {600, 400});
        panel->AddComponent<UiImage>().sprite = &sheet.sprites[0];
    }
    Scene& scene() { return engine->scene(); }
    ObjectRef Element(const std::string& name, ObjectRef parent, Vec2 offset, Vec2 size) {
        ObjectRef o = scene().CreateObject(name, parent);
        auto& r = o->AddComponent<UiRect>();
        r.offset = offset;
        r.size = size;
        return o;
    }
    ObjectRef Label(const std::string& name, const std::string& text, Vec2 offset, Vec2 size,
                    float font = 28) {
        ObjectRef o = Element(name, panel, offset, size);
        auto& t = o->AddComponent<UiText>();
        t.text = text;
        t.fontSize = font;
        return o;
    }
    ObjectRef Button(const std::string& name, Vec2 offset, Vec2 size = {200, 84}) {
        ObjectRef o = Element(name, panel, offset, size);
        o->AddComponent<UiButton>();
        return o;
    }
    // Joins the object's path and the problem with a space, as in "Panel/Tiny leaves its box",
    // keeping the order in which they were reported.
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (const LayoutFault& f : CheckLayout(scene()))
            out.push_back(f.object + " " + f.problem);
        return out;
    }

    std::unique_ptr<Engine> engine = test::MakeEngine();
    SpriteSheet sheet;
    ObjectRef canvas, panel;
};

TEST(LayoutCheckTest, APanelLaidOutWithRoomHasNoFaults) {
    PanelFixture t;
    // Measured from the panel's middle, the title spans -138 to -82 and the buttons -62 to 22 and
    // 38 to 122, so there are gaps of 20 and 16 and all stay within the page's 150 either way.
    t.Label("Title", "Paused", {0, -110}, {440, 56}, 48);
    t.Button("BtnBack", {0, -20});
    t.Button("BtnMainMenu", {0, 80});
    EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST(LayoutCheckTest, EachKindOfFaultIsReportedWithItsObject) {
    struct Case {
        std::function<void(PanelFixture&)> build;
        std::string problem;
    };
    const Case cases[] = {
        {[](PanelFixture& t) {
             // Fifteen characters at 60 pixels have no chance in a box of 60 × 40.
             t.Label("Tiny", "Load Saved Game", {0, 0}, {60, 40}, 60);
         },
         "Panel/Tiny leaves its box"},
        {[](PanelFixture& t) {
             t.Label("Note", "Seed 42", {0, 0}, {300, 40}, 18);
         },
         "Panel/Note is smaller than 12 CSS pixels on a phone"},
        {[](PanelFixture& t) {
             // The default button of 200 × 84 passes the size check, as the test above shows; 72
             // high does not.
             t.Button("BtnDigit", {0, 0}, {140, 72});
         },
         "Panel/BtnDigit is smaller than 44 x 44 CSS pixels on a phone"},
        {[](PanelFixture& t) {
             // The button spans -2 to 82 and the label's middle is at 10, so the words run across
             // the button's edge.
             t.Button("BtnSkip", {0, 40});
             t.Label("Question", "Skip it this time?", {0, 10}, {400, 60}, 34);
         },
         "Panel/Question covers Panel/BtnSkip"},
        {[](PanelFixture& t) {
             // The button reaches 182, still inside the panel's outer half height of 200 but past
             // the page's 150, so it is the frame that limits it.
             t.Button("BtnStart", {0, 140});
         },
         "Panel/BtnStart leaves its panel"},
        {[](PanelFixture& t) {
             // The buttons span -160 to 40 and -40 to 160 and share 80 pixels. The pair is
             // reported once, not once from each side.
             t.Button("BtnLeft", {-60, 0});
             t.Button("BtnRight", {60, 0});
         },
         "Panel/BtnLeft covers Panel/BtnRight"},
        {[](PanelFixture& t) {
             // The box on the higher canvas is 300 × 100 and hides the whole 200 × 84 button.
             t.Button("BtnMenu", {0, 0});
             ObjectRef top = t.scene().CreateObject("Top");
             top->AddComponent<Canvas>().sortingOrder = 20;
             t.Element("Box", top, {0, 0}, {300, 100})->AddComponent<UiImage>();
         },
         "Panel/BtnMenu is under Top/Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        PanelFixture t;
        c.build(t);
        // The fixture's own panel and canvas must add no fault, or the single expected entry would
        // not match.
        EXPECT_EQ(t.Problems(), std::vector<std::string>{c.problem});
    }
}

// A button's picture as the game's: 52 x 10 pixels, a dark frame round a light face, and a nail a
// little in from each end, here `nail` pixels from the edge.
SpriteSheet ButtonSheet(int nail) {
    SpriteSheet sheet;
    sheet.atlasWidth = 52;
    sheet.atlasHeight = 10;
    constexpr std::uint32_t kFrame = 0x202020FFu, kFace = 0xC0A080FFu, kNail = 0x606060FFu;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 52; ++x) {
            const bool edge = x == 0 || y == 0 || x == 51 || y == 9;
            // Nails are two pixels high and mirrored: nail = 4 puts them at x = 4 and 47, nail =
            // 20 at 20 and 31, where a caption runs.
            const bool isNail = (y == 3 || y == 4) && (x == nail || x == 51 - nail);
            sheet.pixels.push_back(edge ? kFrame : isNail ? kNail : kFace);
        }
    sheet.sprites.push_back({"Button_0", &sheet, 0, 0, 52, 10, {0.5f, 0.5f}, 32, 0});
    return sheet;
}

TEST(LayoutCheckTest, ACaptionKeepsOffItsButtonsFrameAndNails) {
    struct Case {
        const char* what;
        int nail;
        const char* caption;
        float textScale;
        bool covers;
    };
    // The first two cases keep the nails near the ends, where even a long word at one and a half
    // times the text size must stay clear of them. The last moves them inwards to show that the
    // check does notice a caption over a nail.
    const Case cases[] = {
        {"a short caption", 4, "Back", 1, false},
        {"a word shrunk to fill its button, at a large text size", 4, "Hauptmenü", 1.5f, false},
        {"nails set further in than any caption keeps clear of", 20, "Load Saved Game", 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelFixture t;
        const SpriteSheet sheet = ButtonSheet(c.nail);
        // Set before Problems is called, since the caption's size and line breaks depend on it.
        t.engine->screen().textScale = c.textScale;
        ObjectRef button = t.Button("BtnLoad", {0, 0}, {300, 84});
        button->AddComponent<UiImage>().sprite = &sheet.sprites[0];
        auto& text = button->AddComponent<UiText>();
        text.text = c.caption;
        text.fontSize = 34;
        const std::vector<std::string> expected =
            c.covers ? std::vector<std::string>{"Panel/BtnLoad covers its button's frame"}
                     : std::vector<std::string>{};
        EXPECT_EQ(t.Problems(), expected);
    }
}

}  // namespace
}  // namespace vl
