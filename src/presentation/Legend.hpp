#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class DialogueManager;
class GameMaster;
class UiRect;
class UiText;

// The colours of the intents, shared by the board's marks and the legend that explains them.
namespace IntentColor {
inline constexpr Color Move{1.0f, 0.62f, 0.15f, 0.9f};
inline constexpr Color Attack{1.0f, 0.25f, 0.2f, 1};
inline constexpr Color QueenStep{1.0f, 0.85f, 0.3f, 1};
}  // namespace IntentColor

// The intents' pictures on the ground (Markers/Intents).
namespace IntentMark {
inline constexpr const char* TrailDot = "Markers/Intents:0";
inline constexpr const char* Steps = "Markers/Intents:1";  // footprints without a turn
inline constexpr const char* Ring = "Markers/Intents:2";
inline constexpr const char* Strike = "Markers/Intents:3";
// Footprints with the turn, 1 to 9.
std::string StepsOnTurn(int turn);
}  // namespace IntentMark

// One marking the board can show, drawn as on the board, in the words a player uses.
struct LegendEntry {
    std::string marking;  // a tile highlight's colour word, or the name of a mark
    std::string sprite;   // the picture, as the board draws it with the markings setting off
    Color color;
    std::string words;
};
const std::vector<LegendEntry>& LegendEntries();
const LegendEntry* FindLegendEntry(const std::string& marking);
// The picture the board draws for an entry now (tile highlights change with the markings setting).
std::string LegendSprite(const LegendEntry& entry);

// Fills its object with one row per entry (a sample and its words), in `Columns` columns: `Count`
// entries from `First` (0: all the rest).
class LegendRows : public Component {
public:
    int Columns = 1;
    int First = 0;
    int Count = 0;
    float RowHeight = 46;
    float FontSize = 20;
    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

private:
    std::vector<std::pair<ObjectRef, float>> rows_;  // each row and its place in its column
    int perColumn_ = 0;
    float spacedFor_ = 1;
};

// The legend on a map: the pause menu's Legend button opens it over the menu; Close or Escape
// closes it.
// On tutorial maps a small card names each marking the first time it shows, without stopping play.
class Legend : public Component {
public:
    ObjectRef Panel;
    ObjectRef FirstTimeCard;
    ObjectRef FirstTimeSample;
    Ref<UiText> FirstTimeWords;

    static constexpr float CardSeconds = 6;

    void Start() override;
    void Update() override;
    void BtnLegend_Click();
    void BtnCloseLegend_Click();
    bool IsOpen() const;
    // Shows the first-time card for a marking, unless it has been shown before in this game.
    void ShowFirstTime(const std::string& marking);
    // The markings on show on the board now, by entry name.
    std::set<std::string> MarkingsOnShow() const;
    static void Describe(ComponentType& type);

private:
    // Puts the shown card where it covers nothing that matters and nothing lies over it.
    void PlaceCard();
    // The scene's dialogue box while it is open.
    const UiRect* DialogueBoxOnShow();

    Ref<GameMaster> gm_;
    Ref<DialogueManager> dialogue_;
    float cardFor_ = 0;
    bool tutorial_ = false;
};

}  // namespace vl
