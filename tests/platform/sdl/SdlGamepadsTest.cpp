// A pad plugged in, played and pulled out, through SDL's own controller layer: a virtual pad
// stands in for a real one.
#ifdef VORLANS_HAS_SDL
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.hpp"
#include "platform/sdl/SdlGamepads.hpp"

namespace vl {
namespace {

class SdlGamepadsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        pads_ = std::make_unique<SdlGamepads>();
    }
    void TearDown() override {
        pads_.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Plugs in a pad of the usual layout; its device index, or -1.
    int PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    // Hands every queued event to the pads, then starts a frame.
    void Frame() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            pads_->Handle(e, input_);
        input_.BeginFrame();
    }
    std::unique_ptr<SdlGamepads> pads_;
    Input input_;
};

TEST_F(SdlGamepadsTest, APadPluggedInDuringPlayPressesKeysUntilItGoes) {
    const int device = PlugIn();
    ASSERT_GE(device, 0) << SDL_GetError();
    Frame();
    ASSERT_EQ(pads_->Open(), 1);
    // Virtual pads are driven through the joystick under the controller.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    Frame();
    EXPECT_TRUE(input_.KeyDown(Key::Enter));
    EXPECT_EQ(input_.LastDevice(), InputDevice::Pad);
    Frame();  // still held: pressed once
    EXPECT_FALSE(input_.KeyDown(Key::Enter));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    Frame();
    EXPECT_TRUE(input_.KeyDown(Key::Escape));
    EXPECT_TRUE(input_.KeyDown(Key::Left));
    EXPECT_FALSE(input_.KeyDown(Key::Enter));

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -30000);
    Frame();
    EXPECT_TRUE(input_.KeyDown(Key::Up));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Frame();
    EXPECT_EQ(pads_->Open(), 0);
}

TEST_F(SdlGamepadsTest, APadAlreadyPluggedInIsOpenedAtTheFirstLook) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    pads_.reset();
    const int device = PlugIn();
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the pad's arrival was heard by no one
    pads_ = std::make_unique<SdlGamepads>();
    Frame();
    EXPECT_EQ(pads_->Open(), 1);
    SDL_JoystickDetachVirtual(device);
    Frame();
    EXPECT_EQ(pads_->Open(), 0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace vl
#endif
