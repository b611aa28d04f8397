// The board's look: how opaque each tall obstacle is drawn now.
#include <cmath>

#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

CommandResult Scenery(SimSession& s, const CommandArgs&) {
    const SimpleBoard* board = SceneBoard(s.engine().scene());
    if (!board) return CommandResult::Fail("needs a board scene");
    ordered_json tall = ordered_json::array();
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const TileScript* tile = board->Tiles[x][y].Get();
            const SceneObject* piece = tile ? tile->Occupant.Get() : nullptr;
            if (!piece || !piece->CompareTag("Doodad")) continue;
            // Only a DoodadScript that says otherwise rules a piece out; one tagged Doodad without
            // that script is still listed as tall.
            if (const auto* d = piece->GetComponent<DoodadScript>(); d && d->MyHeight != HeightLvl::Tall)
                continue;
            const auto* sprite = piece->GetComponentInChildren<SpriteRenderer>();
            // A piece with no sprite on itself or its children has no opacity to report, so it is
            // left out instead of being given a made-up value.
            if (!sprite) continue;
            // Two decimals: enough to tell see-through from opaque and a fade under way.
            const double alpha = std::round(static_cast<double>(sprite->color.a) * 100) / 100;
            tall.push_back(ordered_json{{"cell", CellJson(Cell{x, y})}, {"alpha", alpha}});
        }
    return CommandResult::Print({{"tall", std::move(tall)}});
}

}  // namespace

void AddSceneryCommands(CommandTable& table) {
    table.Add("scenery", Scenery);
}

}  // namespace vl
