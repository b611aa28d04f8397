// A pad reaches the game as the keys it stands for, whether its presses arrive as events (the
// desktop) or are read off its state every frame (the browser).
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/input/PadReader.hpp"

namespace vl {
namespace {

std::vector<Key> KeysOf(const Input& input) {
    std::vector<Key> keys;
    for (Key k : {Key::Enter, Key::Escape, Key::Menu, Key::Z, Key::I, Key::Tab, Key::Q, Key::C, Key::Up,
                  Key::Down, Key::Left, Key::Right})
        if (input.KeyDown(k)) keys.push_back(k);
    return keys;
}

TEST(PadInputTest, EachButtonIsTheKeyItStandsFor) {
    const struct {
        PadButton button;
        Key key;
    } kCases[] = {{PadButton::South, Key::Enter},    {PadButton::East, Key::Escape},
                  {PadButton::Start, Key::Menu},     {PadButton::West, Key::Z},
                  {PadButton::North, Key::I},        {PadButton::Back, Key::Tab},
                  {PadButton::LeftShoulder, Key::Q}, {PadButton::RightShoulder, Key::C},
                  {PadButton::Up, Key::Up},          {PadButton::Down, Key::Down},
                  {PadButton::Left, Key::Left},      {PadButton::Right, Key::Right}};
    Input input;
    for (const auto& c : kCases) {
        input.QueuePadButton(0, c.button);
        input.BeginFrame();
        EXPECT_EQ(KeysOf(input), std::vector<Key>{c.key}) << static_cast<int>(c.button);
        EXPECT_EQ(input.LastDevice(), InputDevice::Pad);
    }
    input.BeginFrame();
    EXPECT_TRUE(KeysOf(input).empty());
    // East and Start leave a page, as Escape does.
    input.QueuePadButton(0, PadButton::Start);
    input.BeginFrame();
    EXPECT_TRUE(input.BackDown());
}

TEST(PadInputTest, TheStickPressesAnArrowOncePerLeanWithRoomToWobble) {
    Input input;
    // {x, y} of the stick, then the arrow it presses in that frame (none: Enter stands for none).
    const struct {
        Vec2 stick;
        std::optional<Key> pressed;
    } kFrames[] = {
        {{0.2f, 0.1f}, {}},           // resting a little off centre
        {{0.1f, -0.6f}, Key::Up},     // up is negative, as on the screen
        {{0.0f, -1.0f}, {}},          // still up
        {{0.1f, -0.4f}, {}},          // eased back, not yet let go
        {{0.1f, -0.7f}, {}},          // so leaning again presses nothing
        {{0.0f, -0.2f}, {}},          // let go
        {{0.0f, -0.6f}, Key::Up},     // a new press
        {{0.8f, -0.3f}, Key::Right},  // swung round to the right: the stronger axis wins
        {{0.0f, 0.9f}, Key::Down},   {{-0.9f, 0.2f}, Key::Left},
    };
    for (const auto& f : kFrames) {
        input.QueuePadStick(1, f.stick);
        input.BeginFrame();
        const std::vector<Key> want = f.pressed ? std::vector<Key>{*f.pressed} : std::vector<Key>{};
        EXPECT_EQ(KeysOf(input), want) << f.stick.x << "," << f.stick.y;
    }
    // Unplugged while leaning left: plugged in again and leant left, it presses again.
    input.QueuePadGone(1);
    input.QueuePadStick(1, {-0.9f, 0});
    input.BeginFrame();
    EXPECT_EQ(KeysOf(input), std::vector<Key>{Key::Left});
    // Two pads lean on their own.
    input.QueuePadStick(2, {-0.9f, 0});
    input.BeginFrame();
    EXPECT_EQ(KeysOf(input), std::vector<Key>{Key::Left});
}

TEST(PadInputTest, TheLastDeviceFollowsWhatWasUsed) {
    Input input;
    EXPECT_EQ(input.LastDevice(), InputDevice::Pointer);
    input.QueueKeyDown(Key::Tab);
    input.BeginFrame();
    EXPECT_EQ(input.LastDevice(), InputDevice::Keyboard);
    input.QueuePadStick(0, {0.1f, 0.1f});  // a stick at rest says nothing of the player
    input.BeginFrame();
    EXPECT_EQ(input.LastDevice(), InputDevice::Keyboard);
    input.QueuePadButton(0, PadButton::South);
    input.BeginFrame();
    EXPECT_EQ(input.LastDevice(), InputDevice::Pad);
    input.QueueMouseMove({5, 5});
    input.BeginFrame();
    EXPECT_EQ(input.LastDevice(), InputDevice::Pointer);
}

// Escape, the phone's back or a pad's east button first put away the board's cursor; only then,
// or from a pad's Start, does the page's back (the menu) follow.
TEST(PadInputTest, BackStepsAwayFromTheBoardCursorBeforeTheMenu) {
    const struct {
        bool takesKeys;
        bool cursor;
        Key key;
        bool dismissed;
        bool back;
    } kCases[] = {
        {true, true, Key::Escape, true, false},  {true, true, Key::Back, true, false},
        {true, true, Key::Menu, false, true},    {true, false, Key::Escape, false, true},
        {false, true, Key::Escape, false, true},  // a paused board: the menu has the keys
    };
    for (const auto& c : kCases) {
        Input input;
        input.SetBoardCursor(c.takesKeys, c.cursor ? std::optional<Vec2>(Vec2{1, 2}) : std::nullopt);
        input.QueueKeyDown(c.key);
        input.BeginFrame();
        EXPECT_EQ(input.CursorDismissed(), c.dismissed) << static_cast<int>(c.key);
        EXPECT_EQ(input.BackDown(), c.back) << static_cast<int>(c.key);
        // A dismissed cursor taps nowhere.
        if (c.dismissed) {
            EXPECT_FALSE(input.TapAtCursor());
        }
    }
}

// Keys faster than the frames (a slow phone, a busy machine): on a board each one comes in a frame
// of its own, in order, so Enter taps where the jump before it put the cursor; in the menus a
// frame takes them all.
TEST(PadInputTest, OnABoardKeysOfOneFrameComeOneAFrameInTheirOrder) {
    for (bool board : {true, false}) {
        SCOPED_TRACE(board ? "board" : "menus");
        Input input;
        input.SetBoardCursor(board, std::nullopt);
        input.QueueKeyDown(Key::C);
        input.QueuePadButton(0, PadButton::South);
        input.QueueMouseMove({5, 5});
        input.QueueKeyDown(Key::Up);
        std::vector<std::vector<Key>> frames;
        for (int i = 0; i < 4; ++i) {
            input.BeginFrame();
            frames.push_back(input.KeysDown());
        }
        using K = std::vector<Key>;
        if (board)
            EXPECT_EQ(frames, (std::vector<K>{{Key::C}, {Key::Enter}, {Key::Up}, {}}));
        else
            EXPECT_EQ(frames, (std::vector<K>{{Key::C, Key::Enter, Key::Up}, {}, {}, {}}));
        EXPECT_EQ(input.MousePosition().x, 5);
    }
}

TEST(PadReaderTest, ALookPassesOnWhatChangedInTheStandardLayout) {
    Input input;
    PadReader reader;
    std::array<bool, 17> buttons{};
    std::array<double, 4> axes{};
    auto look = [&] {
        reader.Read(0, buttons, axes, input);
        input.BeginFrame();
        return KeysOf(input);
    };
    EXPECT_TRUE(look().empty());
    buttons[0] = true;  // A, held over three looks: one press
    EXPECT_EQ(look(), std::vector<Key>{Key::Enter});
    EXPECT_TRUE(look().empty());
    buttons[0] = false;
    buttons[9] = buttons[12] = true;  // Start and the d-pad's up together
    const std::vector<Key> both = look();
    EXPECT_EQ(both, (std::vector<Key>{Key::Menu, Key::Up}));
    buttons = {};
    buttons[6] = buttons[16] = true;  // a trigger and the home button do nothing
    EXPECT_TRUE(look().empty());
    buttons = {};
    axes[0] = 0.9;
    EXPECT_EQ(look(), std::vector<Key>{Key::Right});
    EXPECT_TRUE(look().empty());
    // A pad with fewer buttons and axes than the layout, or a broken axis, is read as far as it goes.
    const bool few[] = {false, true};
    const double broken[] = {std::numeric_limits<double>::quiet_NaN()};
    reader.Read(1, few, broken, input);
    input.BeginFrame();
    EXPECT_EQ(KeysOf(input), std::vector<Key>{Key::Escape});
    // A pad that went and came back with A held presses it, as a new pad does.
    reader.Gone(0, input);
    axes = {};
    buttons[0] = true;
    EXPECT_EQ(look(), (std::vector<Key>{Key::Enter}));
}

}  // namespace
}  // namespace vl
