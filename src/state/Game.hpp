#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "state/MapInPlay.hpp"
#include "state/Options.hpp"
#include "state/Player.hpp"
#include "state/PlayerMeta.hpp"

namespace vl {

// How the last map was lost, for the game-over screen: the class of the unit that struck the
// Queen, the map (game type and number) and the turn.
struct MapLoss {
    std::string attackerClass;
    std::int32_t gameType = 0;
    std::int32_t mapNum = 0;
    std::int32_t turn = 0;
};

// Everything that outlives a scene. There is one current game, reached through Game::current.
class Game {
public:
    // The current game: empty at start, set by Create. The only global of the game. Code reaches
    // the records through it each time rather than keeping a reference, since Create replaces it.
    static std::unique_ptr<Game> current;

    // Makes a game with default records and makes it the current one, dropping any earlier one.
    static Game& Create();

    Player player;
    PlayerMeta playerMeta;
    // False while there is no run to continue: the title screen found no saved run at start and
    // none has been started or loaded since. `player` then holds a new run's defaults.
    bool hasRun = true;
    // Accessibility and pace, from their own file.
    Options options;
    // The run file was damaged when the game started and the backup took its place; the title
    // screen tells the player once.
    bool restoredFromBackup = false;
    // Neither the run file nor its backup could be read at start; the title screen says so once.
    bool runLost = false;
    // A save failed (full or read-only storage) since the player was last told.
    bool saveFailed = false;
    // Set when a map is lost; never saved.
    std::optional<MapLoss> lastLoss;
    // The markings the tutorial's legend card has named in this game.
    std::set<std::string> legendShown;
    // A map coming back where it stood (Continue, Take back), handed to the map's turn controller.
    std::optional<MapInPlay> resumeMap;
    // The map is entered again to take a move back: the save files are not written again.
    bool takingBack = false;

private:
    Game() = default;
};

// The options in force: the current game's, or the defaults without one.
const Options& CurrentOptions();

}  // namespace vl
