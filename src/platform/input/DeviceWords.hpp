#pragma once
#include "platform/core/Phrase.hpp"
#include "platform/input/Input.hpp"

namespace vl {

// `said` with its key places filled by the keys or pad buttons of `device`: {confirm} (Enter, A),
// {back} (Escape, B), {jump} (C, the right shoulder), {move} (the arrows, the d-pad), {next} (Tab,
// Back), {takeback} (Z, X), {intents} (I, Y) and {menu} (Escape, Start). A pointer names no key:
// what it is shown reads as a keyboard's.
Phrase NamedForDevice(Phrase said, InputDevice device);

// Whether hints should name keys or buttons at all: not while the player taps or clicks.
inline bool NamesKeys(InputDevice device) {
    return device != InputDevice::Pointer;
}

}  // namespace vl
