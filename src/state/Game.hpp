#pragma once
#include <memory>

#include "state/Player.hpp"
#include "state/PlayerMeta.hpp"

namespace vl {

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

private:
    Game() = default;
};

}  // namespace vl
