#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

class Log;
class Storage;

// Accessibility and pace settings. They live in a file of their own, so the run and settings
// files keep their format; every default plays the game as it always has.
struct Options {
    // Each kind of highlight carries its own marking as well as its colour.
    bool HighlightMarkings = false;
    // Text is drawn this much larger: 1, 1.25 or 1.5.
    float TextScale = 1.0f;
    // No camera zooms and no screen flashes.
    bool ReducedMotion = false;
    // Animations play this much faster: 1, 2 or 4.
    std::int32_t AnimationSpeed = 1;
    // The enemy phase plays without its animations.
    bool SkipEnemyAnimations = false;
    // A tap during a dialogue finishes the sentence being typed before the next tap moves on.
    bool DialogueTapCompletesSentence = false;
    // Every enemy's intended tile and the Queen's next steps are shown on the board.
    bool ShowIntents = false;
    // A touch held on a red tile shows the fight's forecast; the fight then waits for a short tap.
    bool HoldForForecast = false;
    // The language texts are shown in ("de"; "en" for English); empty: the system's language.
    std::string Language;

    bool operator==(const Options&) const = default;

    static constexpr std::string_view FileName = "/VorlansOptions.json";

    // The saved options; defaults for a missing file, and for any value that is damaged or out of
    // range (why says what was refused).
    static Options Load(const Storage& storage, std::string* why = nullptr);
    // Replaces the file whole; a failure is logged and the old file stays.
    bool Save(Storage& storage, Log& log) const;

    std::string ToJson() const;
    static Options FromJson(std::string_view text, std::string* why = nullptr);
};

}  // namespace vl
