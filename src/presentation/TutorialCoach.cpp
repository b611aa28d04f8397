/*
 * Shows the hint for the tutorial turn on offer and answers taps on the wrong tile. Each Update
 * counts down the answer and shake timers, lets FollowTurns find the current script entry, judges
 * the tap, and then sets the panel's visibility, text and offset. The entry number indexes the
 * director's script and the hints alike, so those lists must keep the same order.
 */
#include "presentation/TutorialCoach.hpp"

#include <cmath>
#include <numbers>

#include "board/DirectedPlay.hpp"
#include "board/TileScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/DeviceWords.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "state/Options.hpp"
#include "turns/GameMaster.hpp"

namespace vl {

void TutorialCoach::Start() {
    gm_ = scene().FindObjectOfType<GameMaster>();
    if (SceneObject* panel = Panel.Get()) {
        panelRect_ = panel->GetComponent<UiRect>();
        // The resting place is kept so that Update can set base plus shake each frame instead of
        // adding up offsets.
        if (UiRect* rect = panelRect_.Get()) baseOffsetX_ = rect->offset.x;
    }
    Show(false);
}

float TutorialCoach::ShakeOffset() const {
    if (shakeLeft_ <= 0) return 0;
    // Time since the shake began. At 0.025 of 0.4 seconds the sine is at its first peak and the
    // strength at 0.9375, so the panel stands 11.25 pixels off.
    const float t = ShakeSeconds - shakeLeft_;
    // Four swings that die away: a head shaken, not a screen quaking.
    return ShakePixels * (shakeLeft_ / ShakeSeconds) *
           std::sin(t / ShakeSeconds * 8 * std::numbers::pi_v<float>);
}

void TutorialCoach::Update() {
    GameMaster* gm = gm_.Get();
    DirectedPlay* director = gm ? gm->PlayDirector.Get() : nullptr;
    if (!gm || !director) {
        Show(false);
        return;
    }
    const Time& time = engine().time();
    // Undoes the time scale: at scale 2 a delta of 0.032 counts as 0.016 seconds. A scale of zero
    // cannot be divided by, so the delta is taken as it is.
    const float dt = time.timeScale > 0 ? time.deltaTime / time.timeScale : time.deltaTime;
    answerLeft_ = std::max(0.0f, answerLeft_ - dt);
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);

    // Runs after the countdown and before entry_ is read, as a new turn clears both timers and
    // picks the entry.
    FollowTurns(*gm, *director);
    const bool onOffer = gm->WaitingOnPlayer && gm->IsIdle() && entry_ >= 0;
    const auto& script = director->AllowedTileLocs;
    // An entry with a negative x is not directed: its hint still shows, but no tap is answered as
    // wrong.
    const bool directed = onOffer && static_cast<std::size_t>(entry_) < script.size() &&
                          script[static_cast<std::size_t>(entry_)].x >= 0;
    if (directed && armed_ && TapMissedTheLitTile()) Answer();
    // Set after the test above, so a tap in the very frame a turn comes on offer is not judged.
    armed_ = onOffer;

    const std::string* hint = onOffer && static_cast<std::size_t>(entry_) < Hints.size()
                                  ? &Hints[static_cast<std::size_t>(entry_)]
                                  : nullptr;
    const bool answering = answerLeft_ > 0 && directed && !WrongTapLines.empty();
    Show(answering || (hint && !hint->empty()));
    if (UiText* text = HintText.Get()) {
        if (answering)
            text->Show(WrongTapLines[static_cast<std::size_t>(wrongTaps_ - 1) % WrongTapLines.size()]);
        else if (hint)
            text->Show(HintFor(static_cast<std::size_t>(entry_), engine().input().LastDevice()));
    }
    if (UiRect* rect = panelRect_.Get()) rect->offset.x = baseOffsetX_ + ShakeOffset();
}

Phrase TutorialCoach::HintFor(std::size_t entry, InputDevice device) const {
    const bool keyed = NamesKeys(device) && entry < KeyHints.size() && !KeyHints[entry].empty();
    if (keyed) return NamedForDevice(KeyHints[entry], device);
    return entry < Hints.size() ? Phrase(Hints[entry]) : Phrase();
}

// A turn is offered when the game master starts waiting; the director hands out one entry per
// offered turn, so a counter that did not move means its script has run out.
void TutorialCoach::FollowTurns(const GameMaster& gm, const DirectedPlay& director) {
    if (gm.WaitingOnPlayer && !wasWaiting_) {
        // If the counter was 0 and is now 1, the entry is 0; if the next offer still finds 1, the
        // entry is -1.
        entry_ = director.TurnCounter != counterAtOffer_ ? director.TurnCounter - 1 : -1;
        counterAtOffer_ = director.TurnCounter;
        answerLeft_ = 0;
        shakeLeft_ = 0;
    }
    if (!gm.WaitingOnPlayer) entry_ = -1;
    wasWaiting_ = gm.WaitingOnPlayer;
}

// A tap on the board that found a tile, none of them the one on offer.
bool TutorialCoach::TapMissedTheLitTile() const {
    const std::optional<Vec2> tap = engine().input().WorldTapInView();
    if (!tap) return false;
    bool onATile = false;
    for (Collider2D* hit : OverlapPointAll(scene(), *tap)) {
        const auto* tile = hit->object().GetComponent<TileScript>();
        if (!tile) continue;
        // Colliders can overlap, so one selectable tile under the tap clears it, whatever other
        // tiles were hit before.
        if (tile->IsSelectable) return false;
        onATile = true;
    }
    return onATile;
}

void TutorialCoach::Answer() {
    ++wrongTaps_;
    answerLeft_ = AnswerSeconds;
    // With reduced motion the answer is still shown, only without the shake.
    shakeLeft_ = CurrentOptions().ReducedMotion ? 0 : ShakeSeconds;
}

void TutorialCoach::Show(bool shown) {
    if (ShownSelf(Panel) != shown) SetShown(Panel, shown);
}

void TutorialCoach::Describe(ComponentType& type) {
    type.Field("Hints", &TutorialCoach::Hints)
        .Field("KeyHints", &TutorialCoach::KeyHints)
        .Field("WrongTapLines", &TutorialCoach::WrongTapLines)
        .Field("Panel", &TutorialCoach::Panel)
        .Field("HintText", &TutorialCoach::HintText);
}

}  // namespace vl
