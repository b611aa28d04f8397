#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/BattleOutcome.hpp"
#include "rules/Intents.hpp"

namespace vl {

class Camera;
class ComponentType;
class GameMaster;
class TileScript;
struct Sprite;

// The player's aids over a board, on the interface canvas: the enemies' intents and the Queen's
// next steps (toggled by a button and the I key), a fight's forecast while a red tile is hovered
// or held, and the pace of play. They show what the deciding code would decide and change nothing.
class BoardAids : public Component {
public:
    ObjectRef ForecastPanel;
    Ref<UiText> ForecastAttacker;
    Ref<UiText> ForecastDefender;
    Ref<UiText> ForecastNote;
    Ref<UiText> IntentsCaption;  // the toggle's caption
    // Caps on the toggle and on Take back naming their key or pad button (hidden for a pointer).
    Ref<UiText> IntentsKey;
    Ref<UiText> TakeBackKey;
    ObjectRef TakeBackButton;  // shown while a move of the phase in play can be taken back
    Ref<UiText> SaveNotice;    // a short line while a save has just failed
    static constexpr float SaveNoticeSeconds = 5;

    // Enemy animations play this much faster with the skip on: every step lands in its frame.
    static constexpr float SkipTimeScale = 1000;

    void Start() override;
    void Update() override;

    void BtnIntents_Click();
    // The last move of the player's phase undone (also Z or Backspace).
    void BtnTakeBack_Click();
    bool IntentsShown() const;
    // The fight shown in the forecast panel, if one is.
    const std::optional<BattleOutcome>& ShownForecast() const { return forecast_; }
    // The plan the markers show (empty while hidden).
    const IntentPlan& ShownIntents() const { return plan_; }

    static void Describe(ComponentType& type);

private:
    GameMaster* TurnController();
    void ShowKeyCaps(InputDevice device);
    void ApplyPace(GameMaster& gm);
    TileScript* ForecastTile(GameMaster& gm);
    void ShowForecast(GameMaster& gm, const Camera& camera);
    void PlaceForecastPanel(std::vector<Rect> keepClear);
    Rect CellScreenRect(const Camera& camera, Cell cell) const;
    void ShowIntents(const GameMaster& gm, const Camera& camera);

    // Markers are pooled objects on the canvas, placed over board cells each frame.
    void Mark(const Camera& camera, Vec2 world, Vec2 size, const Sprite* sprite, Color color,
              const std::string& text = {}, float fontSize = 0, Color textColor = {});
    void Label(const Camera& camera, Vec2 world, const std::string& text, Color color, float fontSize = 24);
    // Marks on the ground are pooled world sprites, under the pieces.
    void Ground(Cell cell, Vec2 world, const char* sprite, Color color);
    void Trail(Cell from, Cell to, Color color);
    // Where a cell's words go: its front tip, below the figure standing on it.
    static Vec2 FrontOf(Cell cell);
    void HideUnusedMarks();

    void ShowSaveNotice();
    float noticeFor_ = 0;

    Ref<GameMaster> gm_;
    std::vector<ObjectRef> marks_;
    std::size_t used_ = 0;
    std::vector<ObjectRef> ground_;
    std::size_t groundUsed_ = 0;
    Vec2 lastMouse_;
    bool mouseMoved_ = false;
    std::optional<BattleOutcome> forecast_;
    IntentPlan plan_;
};

}  // namespace vl
