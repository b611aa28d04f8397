/*
 * Lets the player type an adventure seed and shows the seed of a run. While its panel is on,
 * SeedEntry turns key presses into the same handlers the pad's buttons use, so typing and clicking
 * change one shared string of digits. ParseSeed judges that string both for the display and for
 * the start, which hands the number to TitleScreen.
 */
#include "presentation/SeedEntry.hpp"

#include <algorithm>
#include <charconv>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/DeviceWords.hpp"
#include "presentation/ShowHide.hpp"
#include "presentation/TitleScreen.hpp"
#include "state/Game.hpp"

namespace vl {

Phrase SeedCaption(const Player& run) {
    if (run.GameType != 1) return {};
    // The run file keeps the seed as a signed 32-bit number; the player reads and types it unsigned.
    return Phrase(Tr("Seed {seed}")).WithShown("seed", std::to_string(static_cast<std::uint32_t>(run.Seed)));
}

std::optional<std::uint32_t> ParseSeed(std::string_view digits) {
    // The length limit also keeps the parse below from overflowing: ten digits reach at most
    // 9999999999, which fits in 64 bits.
    if (digits.empty() || digits.size() > SeedEntry::MaxDigits) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // 4294967295 passes and 4294967296 does not, though both have ten digits.
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void SeedLabel::Update() {
    auto* text = object().GetComponent<UiText>();
    if (!text) return;
    text->Show(Game::current && Game::current->hasRun ? SeedCaption(Game::current->player) : Phrase());
}

void SeedLabel::Describe(ComponentType&) {}

void SeedEntry::Update() {
    if (ShownSelf(panel)) {
        const Input& input = engine().input();
        for (Key key : input.KeysDown())
            if (const std::optional<int> digit = DigitOf(key)) btnDigit_Click(std::to_string(*digit));
        if (input.KeyDown(Key::Backspace)) btnErase_Click();
        // Typed digits start with Enter, unless the keys have a button of the pad in hand.
        const std::vector<FocusStop> stops = FocusOrder(scene());
        const bool focused = std::any_of(stops.begin(), stops.end(), [](const FocusStop& f) {
            const auto* b = dynamic_cast<const UiButton*>(f.control);
            return b && b->focused;
        });
        if (input.KeyDown(Key::Enter) && !focused) btnSeedStart_Click();
        if (input.BackDown()) btnSeedBack_Click();
    }
    UiText* shown = display.Get();
    if (!shown) return;
    const InputDevice device = engine().input().LastDevice();
    if (digits_.empty() && device == InputDevice::Pad)
        shown->Show(NamedForDevice(Tr("Pick the digits with {move} and {confirm}"), device));
    else if (digits_.empty())
        shown->text = Tr("Type a seed");
    else if (!ParseSeed(digits_))
        shown->Show(Phrase(Tr("{seed} is too large")).WithShown("seed", digits_));
    else
        shown->text = digits_;
}

void SeedEntry::btnSeed_Click() {
    // Closing the panel leaves the digits in place, so they are cleared here for each opening.
    digits_.clear();
    SetShown(panel, true);
}

void SeedEntry::btnDigit_Click(const std::string& digit) {
    // An eleventh digit is dropped silently. Ten digits may still be beyond 32 bits; the display
    // then says so and the start does nothing.
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9' || digits_.size() >= MaxDigits) return;
    // "0" followed by "5" becomes "5", and "0" followed by "0" stays "0".
    if (digits_ == "0") digits_.clear();  // no leading zeros
    digits_ += digit;
}

void SeedEntry::btnErase_Click() {
    if (!digits_.empty()) digits_.pop_back();
}

void SeedEntry::btnSeedStart_Click() {
    const std::optional<std::uint32_t> seed = ParseSeed(digits_);
    TitleScreen* screen = title.Get();
    if (!seed || !screen) return;
    // The cast keeps the bits: 4294967295 is passed on as -1, and SeedCaption casts it back for
    // display.
    screen->StartAdventure(static_cast<std::int32_t>(*seed));
}

void SeedEntry::btnSeedBack_Click() {
    SetShown(panel, false);
}

// The typed digits are not registered, only the references and the click handlers.
void SeedEntry::Describe(ComponentType& type) {
    type.Field("title", &SeedEntry::title)
        .Field("display", &SeedEntry::display)
        .Field("panel", &SeedEntry::panel)
        .Method("btnSeed_Click", &SeedEntry::btnSeed_Click)
        .Method("btnDigit_Click", &SeedEntry::btnDigit_Click)
        .Method("btnErase_Click", &SeedEntry::btnErase_Click)
        .Method("btnSeedStart_Click", &SeedEntry::btnSeedStart_Click)
        .Method("btnSeedBack_Click", &SeedEntry::btnSeedBack_Click);
}

}  // namespace vl
