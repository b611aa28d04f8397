/*
 * Holds the current game and hands out its options, with defaults before one exists.
 */
#include "state/Game.hpp"

namespace vl {

std::unique_ptr<Game> Game::current;

Game& Game::Create() {
    current.reset(new Game());
    return *current;
}

const Options& CurrentOptions() {
    static const Options defaults;
    return Game::current ? Game::current->options : defaults;
}

}  // namespace vl
