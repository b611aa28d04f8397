/*
 * Records a map's moves and gives back those of a handed-over record. Replayed moves pass through
 * Record too, which rebuilds record_ from empty and advances next_; nothing is written until none
 * are left.
 */
#include "turns/MapKeeper.hpp"

#include "platform/storage/Storage.hpp"
#include "state/Game.hpp"

namespace vl {

void MapKeeper::Begin(const std::string& scene, Game* game, Storage& storage) {
    active_ = game != nullptr;
    cycle = 0;
    replay_.clear();
    next_ = 0;
    replaying_ = false;
    record_ = MapInPlay{};
    record_.scene = scene;
    if (!game) return;
    record_.run = game->player;
    std::optional<MapInPlay> handed = std::move(game->resumeMap);
    // Moving from an optional leaves it engaged, so the reset is what makes the record serve only
    // once.
    game->resumeMap.reset();
    game->takingBack = false;
    if (handed && handed->scene == scene && MapInPlay::SameRun(handed->run, game->player)) {
        replay_ = std::move(handed->moves);
        replaying_ = !replay_.empty();
        return;
    }
    MapInPlay::Clear(storage);
}

void MapKeeper::Record(MapMove move) {
    if (!active_) return;
    if (MovesLeft()) ++next_;
    record_.moves.push_back(move);
}

void MapKeeper::AtWait(Storage& storage, Log& log) {
    if (!active_) return;
    if (replaying_ && MovesLeft()) return;
    replaying_ = false;
    if (record_.Write(storage, log)) storage.Flush();
}

std::size_t MapKeeper::MovesThisPhase() const {
    std::size_t n = 0;
    // Counting stops at the first older move: cycles 1, 2, 2 give 2 during cycle 2.
    for (auto it = record_.moves.rbegin(); it != record_.moves.rend() && it->cycle == cycle; ++it)
        ++n;
    return n;
}

MapInPlay MapKeeper::WithoutLast() const {
    MapInPlay r = record_;
    if (!r.moves.empty()) r.moves.pop_back();
    return r;
}

}  // namespace vl
