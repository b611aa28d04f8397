// The generated-map commands of the driver: the current scene's generator and its grids.
#include "mapgen/RandLevelGenerator.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// The outer array runs over x and each entry is one column, so a cell is read as layout[x][y], the
// same order as the [x, y] pairs of CellJson. Printed as text, the map therefore appears on its
// side.
ordered_json Columns(const MapGrid& grid) {
    ordered_json columns = ordered_json::array();
    for (int x = 0; x < kBoardSize; ++x)
        columns.push_back(grid.Column(x));
    return columns;
}

CommandResult Mapgen(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: mapgen");
    const auto* gen = s.engine().scene().FindObjectOfType<RandLevelGenerator>();
    if (!gen) return CommandResult::Fail("the scene has no map generator (load RandLevel)");
    ordered_json out;
    out["layout"] = Columns(gen->LayoutLayer);
    out["interact"] = Columns(gen->InteractLayer);
    // The two start positions pass through TruncateToCell before printing, while the exit and the
    // path's steps go to CellJson as they are.
    out["queenStart"] = CellJson(TruncateToCell(gen->QStartPos));
    out["blackguard"] = CellJson(TruncateToCell(gen->BlackGuardPos));
    // The steps are added in the order RoyalPath holds them; an empty path prints as an empty
    // array.
    ordered_json path = ordered_json::array();
    for (Cell c : gen->RoyalPath)
        path.push_back(CellJson(c));
    out["path"] = path;
    out["exit"] = CellJson(gen->ExitPos);
    out["doodadDensity"] = gen->DoodadDensity;
    out["enemyPowerLevel"] = gen->enemyPowerLevel;
    return CommandResult::Print(out);
}

}  // namespace

void AddMapgenCommands(CommandTable& table) {
    table.Add("mapgen", Mapgen);
}

}  // namespace vl
