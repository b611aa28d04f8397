#include "presentation/PhaseSign.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

std::string PhaseSign::CaptionFor(const std::string& phase) {
    if (phase == "player") return Tr("Your move");
    if (phase == "enemy") return Tr("The enemy moves");
    if (phase == "queen") return Tr("The Queen walks");
    if (phase == "neutral") return Tr("Bystanders move");
    return {};
}

void PhaseSign::Update() {
    if (!gm_) gm_ = scene().FindObjectOfType<GameMaster>();
    const GameMaster* gm = gm_.Get();
    if (!gm) {
        SetShown(Sign, false);
        return;
    }
    NoteLoss(*gm);
    const Time& time = engine().time();
    const float real = time.timeScale > 0 ? time.deltaTime / time.timeScale : time.deltaTime;
    const std::string& phase = gm->WhoseTurn;
    if (phase != seen_) {
        if (phase == "player" && (seen_.empty() || seen_ == "neutral" || seen_ == "queen")) ++turn_;
        seen_ = phase;
        seenFor_ = 0;
    } else {
        seenFor_ += real;
    }
    // The player's turn shows as soon as a tap is awaited; a skipped enemy phase never shows.
    const bool skipped = seen_ == "enemy" && CurrentOptions().SkipEnemyAnimations;
    const bool settled = seenFor_ >= SettleSeconds || (seen_ == "player" && gm->WaitingOnPlayer);
    if (settled && !skipped && shown_ != seen_) {
        shown_ = seen_;
        if (UiText* t = Caption.Get()) t->text = CaptionFor(shown_);
        nudge_ = CurrentOptions().ReducedMotion ? 0 : NudgeSeconds;
    }
    SetShown(Sign, !shown_.empty());
    // The nudge: the sign dips and settles back, quicker at a faster pace.
    SceneObject* sign = Sign.Get();
    auto* rect = sign ? sign->GetComponent<UiRect>() : nullptr;
    if (!rect) return;
    if (!baseKnown_) {
        baseY_ = rect->offset.y;
        baseKnown_ = true;
    }
    nudge_ = std::max(0.0f, nudge_ - time.deltaTime);
    const float t = nudge_ / NudgeSeconds;  // 1 at the start, 0 at rest
    rect->offset.y = baseY_ + 6 * std::sin(t * 3.14159265f);
}

// The game-over step pauses the map and points the loader at the game-over screen while the unit
// that struck the Queen is still the one acting.
void PhaseSign::NoteLoss(const GameMaster& gm) {
    if (lossNoted_ || !gm.IsPaused || !Game::current) return;
    if (!loader_) loader_ = ComponentOf<LevelLoader>(scene().Find("LevelLoader"));
    const LevelLoader* loader = loader_.Get();
    if (!loader || loader->NextScene != "GameOver") return;
    lossNoted_ = true;
    const UnitAction* action = gm.unitAction.Get();
    const UnitScript* attacker = action ? action->Actor.Get() : nullptr;
    const Player& run = Game::current->player;
    Game::current->lastLoss =
        MapLoss{attacker ? attacker->unitClass : std::string(), run.GameType, run.MapNum, turn_};
}

void PhaseSign::Describe(ComponentType& type) {
    type.Field("Sign", &PhaseSign::Sign).Field("Caption", &PhaseSign::Caption);
}

}  // namespace vl
