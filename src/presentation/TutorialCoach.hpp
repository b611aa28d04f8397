#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Phrase.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class DirectedPlay;
class GameMaster;
class UiRect;
class UiText;

// The tutorial's voice on every directed turn: a line over the board saying what to do and why,
// and, when a tap lands on any tile but the lit one, a short answer with a shake of the line.
class TutorialCoach : public Component {
public:
    // One line per entry of the map's directed script, in its order; an empty line shows nothing.
    std::vector<std::string> Hints;
    // The same lines for a player on keys or a pad, where a hint says "tap" (empty: the hint says
    // nothing of the device); their key places are filled with the device's keys or buttons.
    std::vector<std::string> KeyHints;
    // Answers to a tap off the lit tile, taken in turn.
    std::vector<std::string> WrongTapLines;
    ObjectRef Panel;
    Ref<UiText> HintText;

    // Seconds of the player's own time, whatever the animation speed.
    static constexpr float AnswerSeconds = 2.5f;
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakePixels = 12;

    void Start() override;
    void Update() override;

    // The script entry whose turn is on offer, or -1 (no turn, or the script has run out).
    std::int32_t CurrentEntry() const { return entry_; }
    std::int32_t WrongTaps() const { return wrongTaps_; }
    // The hint of a script entry as the player of `device` reads it.
    Phrase HintFor(std::size_t entry, InputDevice device) const;
    // How far the line stands from its place now, in reference pixels (the shake).
    float ShakeOffset() const;

    static void Describe(ComponentType& type);

private:
    void FollowTurns(const GameMaster& gm, const DirectedPlay& director);
    bool TapMissedTheLitTile() const;
    void Answer();
    void Show(bool shown);

    Ref<GameMaster> gm_;
    std::int32_t entry_ = -1;
    std::int32_t counterAtOffer_ = 0;
    bool wasWaiting_ = false;
    bool armed_ = false;  // the turn was on offer and nothing held it last frame
    std::int32_t wrongTaps_ = 0;
    float answerLeft_ = 0;
    float shakeLeft_ = 0;
    float baseOffsetX_ = 0;
    Ref<UiRect> panelRect_;
};

}  // namespace vl
