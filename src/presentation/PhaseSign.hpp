#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class GameMaster;
class LevelLoader;
class UiRect;
class UiText;

// A small sign in the corner of the board that says whose turn it is: the player's move, the
// enemy's, the Queen's walk or the neutral units'. A phase that is over before the eye could read
// it (neutrals with nothing to do) is left out rather than flickered, and so is an enemy phase
// played without its animations; the player's turn shows the moment a tap is awaited. A new
// phase gives the sign a short nudge, quicker at a faster pace, which reduced motion leaves out.
// It also counts the turns and, when the Queen is struck, notes by whom for the game-over screen.
class PhaseSign : public Component {
public:
    ObjectRef Sign;
    Ref<UiText> Caption;

    // A phase must last this long (in real seconds, whatever the pace) to be shown.
    static constexpr float SettleSeconds = 0.12f;
    static constexpr float NudgeSeconds = 0.35f;

    void Update() override;
    static void Describe(ComponentType& type);

    // The sign's words for a phase of the turn cycle.
    static std::string CaptionFor(const std::string& phase);
    // The phase on show ("" before any), and the turn: 1 on the map's first player phase, one
    // more at each later one.
    const std::string& ShownPhase() const { return shown_; }
    std::int32_t Turn() const { return turn_; }

private:
    void NoteLoss(const GameMaster& gm);

    Ref<GameMaster> gm_;
    Ref<LevelLoader> loader_;
    bool lossNoted_ = false;
    std::string seen_;  // the phase the turn controller is in
    std::string shown_;
    float seenFor_ = 0;  // real seconds in `seen_`
    float nudge_ = 0;    // seconds left of the nudge
    std::int32_t turn_ = 0;
    bool baseKnown_ = false;
    float baseY_ = 0;
};

}  // namespace vl
