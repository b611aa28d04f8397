#include "state/Game.hpp"

namespace vl {

std::unique_ptr<Game> Game::current;

Game& Game::Create() {
    current.reset(new Game());
    return *current;
}

}  // namespace vl
