#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Phrase.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class TitleScreen;
class UiText;
struct Player;

// "Seed " and an adventure run's seed as the player types it (0 to 4294967295); empty for a story run.
Phrase SeedCaption(const Player& run);
// The seed that a string of typed digits names, or none when it is empty, not all digits, or
// beyond 32 bits.
std::optional<std::uint32_t> ParseSeed(std::string_view digits);

// Shows the current run's seed (the pause menu).
class SeedLabel : public Component {
public:
    void Update() override;
    static void Describe(ComponentType& type);
};

// The title screen's panel that starts a new adventure from a typed seed: ten digit keys, a key
// that takes the last digit back, start and back.
class SeedEntry : public Component {
public:
    Ref<TitleScreen> title;
    Ref<UiText> display;
    ObjectRef panel;

    void Update() override;
    void btnSeed_Click();  // opens the panel
    void btnDigit_Click(const std::string& digit);
    void btnErase_Click();
    void btnSeedStart_Click();
    void btnSeedBack_Click();  // closes it
    const std::string& Digits() const { return digits_; }

    static constexpr std::size_t MaxDigits = 10;
    static void Describe(ComponentType& type);

private:
    std::string digits_;
};

}  // namespace vl
