/*
 * Checks the description of a map scene and reports what it finds as faults and warnings, each led
 * by the place it concerns. One recursive walk over the objects first collects tiles, obstacles,
 * pieces, ids and the components that matter into a single set of facts. Triggers are then read
 * from scripts and from trap components into one common form. The checks that follow share those
 * facts, the triggers, the Queen's path and the cells the script opens, so they depend on running
 * in a fixed order. The scene itself is only read.
 */
#include "events/MapCheck.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "events/MapScript.hpp"
#include "platform/data/Resources.hpp"
#include "platform/data/SceneData.hpp"
#include "rules/BoardPoint.hpp"
#include "rules/UnitClasses.hpp"

namespace vl {

using nlohmann::json;

namespace {

// How far from the board a scripted point may lie: the board and the ground around it on screen.
constexpr float kPointReach = 10;
// The fault texts in CheckStep spell these limits out, such as "seconds from 0 to 60", so a
// changed limit needs its text changed as well. Only kMaxRoster is put into its message from the
// constant.
constexpr float kMaxSeconds = 60;
constexpr float kMaxSpeed = 100;
constexpr int kMaxPower = 9;
constexpr int kMaxTurns = 99;
constexpr int kMaxRoster = 100;

// "Untagged" is left out on purpose: CheckPieces accepts that tag too, but treats such a unit as
// waiting off the board and asks no cell of it.
const std::set<std::string, std::less<>> kSideTags{std::string(kPlayerUnit), std::string(kEnemyUnit),
                                                   std::string(kNeutralUnit), std::string(kQueen)};

// Numbers go through the JSON writer so that they look as they would in a scene file: x 2 and y
// 3.5 give "(2.0, 3.5)".
std::string PointText(Vec2 p) {
    auto number = [](float v) { return nlohmann::json(v).dump(); };
    return "(" + number(p.x) + ", " + number(p.y) + ")";
}
// Looks at the object's own components only; HasBelow takes in the children as well. A component
// whose type is null matches no name.
bool Has(const ObjectDesc& o, std::string_view type) {
    return std::any_of(o.components.begin(), o.components.end(),
                       [&](const ComponentDesc& c) { return c.type && c.type->Name() == type; });
}
bool HasBelow(const ObjectDesc& o, std::string_view type) {
    return Has(o, type) || std::any_of(o.children.begin(), o.children.end(),
                                       [&](const ObjectDesc& c) { return HasBelow(c, type); });
}
// Returns the first match as a pointer into the scene, good only as long as the scene description
// lives.
const ComponentDesc* Component(const ObjectDesc& o, std::string_view type) {
    for (const ComponentDesc& c : o.components)
        if (c.type && c.type->Name() == type) return &c;
    return nullptr;
}
// A field as written: the component's own value or none.
const json* Field(const ComponentDesc& c, const char* key) {
    auto it = c.fields.find(key);
    return it == c.fields.end() ? nullptr : &*it;
}
// Reads a reference written as {"ref": "id"}. A missing field or another shape gives an empty
// string, which CellOfId then finds nowhere, because Gather stores no empty ids.
std::string RefOf(const ComponentDesc& c, const char* key) {
    const json* v = Field(c, key);
    if (v && v->is_object() && v->contains("ref") && (*v)["ref"].is_string())
        return (*v)["ref"].get<std::string>();
    return {};
}

// A board cell from a world position, when the position is the cell's centre.
std::optional<Cell> ExactCell(Vec2 world) {
    const Vec2 b = WorldToBoard(world);
    const float rx = std::round(b.x), ry = std::round(b.y);
    // Each axis may be off by up to 0.01 of a cell: a board x of 2.005 counts as column 2, while
    // 2.02 is between cells and gives none.
    if (std::fabs(b.x - rx) > 0.01f || std::fabs(b.y - ry) > 0.01f) return std::nullopt;
    // Written as a negated "in range" test so that a NaN coordinate, which passes the comparison
    // above, is turned away here before the cast to int.
    if (!(rx >= 0 && rx < kBoardSize && ry >= 0 && ry < kBoardSize)) return std::nullopt;
    return Cell{static_cast<int>(rx), static_cast<int>(ry)};
}

// The defaults describe a cell nobody has laid a tile on: exists stays false until Gather meets a
// TileScript centred there.
struct Tile {
    bool exists = false;
    bool walkable = true;
    bool water = false;
    std::string where;
};

// Gather fills this by position in a braced list, so the order of the fields matters. An empty
// unitClass means the scene wrote none, and an empty cell means the piece stands off the cell
// centres or off the board.
struct Piece {
    const ObjectDesc* desc = nullptr;
    std::string where, tag, unitClass, id;
    Vec2 world;
    std::optional<Cell> cell;
};

// A trigger as the checks see it: the script's own, or one written as components.
struct Trigger {
    std::string where;
    Cell at;
    std::string by;
    bool floods = false;
    bool wins = false;
    // ReadTriggers also fills this struct by position, from where to steps. A field added before
    // steps would shift those values.
    std::vector<ScriptStep> steps;  // of a script's trigger only
    bool watchesCell = true;        // false: it fires after a directed turn, wherever units stand
};

// What the checks need of the scene, gathered in one walk over its objects.
struct MapFacts {
    std::string file;
    std::array<Tile, kBoardSize * kBoardSize> tiles;
    bool anyTile = false;
    std::map<std::string, const ObjectDesc*> ids;
    std::map<std::string, Vec2> idWorld;
    std::vector<std::pair<Cell, std::string>> obstacles;  // cell, where
    std::map<std::string, Cell> obstacleIds;
    std::vector<Piece> pieces;
    const ObjectDesc* gameMaster = nullptr;
    std::string gameMasterWhere;
    const ComponentDesc* queenAi = nullptr;
    std::vector<const ComponentDesc*> loaders;
    std::vector<const ComponentDesc*> scripts;
    std::vector<std::pair<const ObjectDesc*, Vec2>> trapObjects;

    // Cells are stored column by column, at x * kBoardSize + y, with no range check: the caller
    // must pass a cell that lies on the board.
    Tile& At(Cell c) { return tiles[static_cast<std::size_t>(c.x * kBoardSize + c.y)]; }
    const Tile& At(Cell c) const { return tiles[static_cast<std::size_t>(c.x * kBoardSize + c.y)]; }
    bool Walkable(Cell c) const { return At(c).exists && At(c).walkable; }
    const std::string* ObstacleOn(Cell c) const {
        for (const auto& [cell, where] : obstacles)
            if (cell == c) return &where;
        return nullptr;
    }
    // Gives none both for an unknown id and for an object that does not sit on a cell's centre.
    std::optional<Cell> CellOfId(const std::string& id) const {
        auto it = idWorld.find(id);
        return it == idWorld.end() ? std::nullopt : ExactCell(it->second);
    }
};

// Positions are relative to the parent, so the world position is summed on the way down: a child
// at (1, 0) under a parent at (2, 3) is at (3, 3).
void Gather(const ObjectDesc& o, Vec2 parent, MapFacts& f) {
    const Vec2 world = parent + o.position.xy();
    // The first object with an id keeps it, so a later duplicate changes neither the object nor
    // the position looked up by that id.
    if (!o.localId.empty() && !f.ids.count(o.localId)) {
        f.ids[o.localId] = &o;
        f.idWorld[o.localId] = world;
    }
    if (const ComponentDesc* t = Component(o, "TileScript")) {
        if (const std::optional<Cell> c = ExactCell(world)) {
            Tile& tile = f.At(*c);
            tile.exists = f.anyTile = true;
            const json* walkable = Field(*t, "IsWalkable");
            const json* water = Field(*t, "IsWater");
            // A tile is walkable unless the scene says false in so many words. A missing
            // IsWalkable, or one that is not a boolean, leaves it walkable, while water needs an
            // explicit true.
            tile.walkable = !(walkable && walkable->is_boolean() && !walkable->get<bool>());
            tile.water = water && water->is_boolean() && water->get<bool>();
            tile.where = o.where;
        }
    }
    if (Has(o, "DoodadScript"))
        if (const std::optional<Cell> c = ExactCell(world)) {
            // The list keeps obstacles without an id too, since they still block their cell. The
            // id map serves "destroy" steps that name the obstacle.
            f.obstacles.emplace_back(*c, o.where);
            if (!o.localId.empty()) f.obstacleIds[o.localId] = *c;
        }
    if (const ComponentDesc* u = Component(o, "UnitScript")) {
        Piece p{&o, o.where, o.tag, "", o.localId, world, ExactCell(world)};
        if (const json* c = Field(*u, "unitClass"); c && c->is_string()) p.unitClass = c->get<std::string>();
        f.pieces.push_back(p);
    }
    // The first GameMaster found is kept, whereas for QueenAI below the last one found wins.
    if (Has(o, "GameMaster") && !f.gameMaster) {
        f.gameMaster = &o;
        f.gameMasterWhere = Component(o, "GameMaster")->where;
    }
    if (const ComponentDesc* q = Component(o, "QueenAI")) f.queenAi = q;
    if (const ComponentDesc* l = Component(o, "LevelLoader")) f.loaders.push_back(l);
    if (const ComponentDesc* s = Component(o, "MapScript")) f.scripts.push_back(s);
    if (Has(o, "TrapScript") || Has(o, "WaterTrap")) f.trapObjects.emplace_back(&o, world);
    // Children get this object's world position as their parent, not the parent this call was
    // given.
    for (const ObjectDesc& child : o.children)
        Gather(child, world, f);
}

class Checker {
public:
    Checker(const SceneDesc& scene, Resources& resources, SceneFindings& out)
        : scene_(scene), resources_(resources), out_(out) {}

    // The order matters. CheckPieces asks the triggers which units are ambushers, and
    // CheckTriggers needs the path and the opened cells that CheckPath works out.
    void Run() {
        f_.file = scene_.file;
        for (const ObjectDesc& o : scene_.objects)
            Gather(o, {}, f_);
        // A scene without a GameMaster is not treated as a map and yields no findings at all.
        if (!f_.gameMaster) return;
        ReadTriggers();
        CheckPieces();
        CheckPath();
        CheckStarts();
        CheckTriggers();
        CheckLoaders();
    }

private:
    void Fault(const std::string& where, const std::string& why) {
        out_.faults.push_back(where + ": " + why);
    }
    void Warn(const std::string& where, const std::string& why) {
        out_.warnings.push_back(where + ": " + why);
    }

    // Why a cell cannot take a unit standing on it, or empty.
    std::string Blocked(Cell c) const {
        // A scene with no tile on any cell is not judged by its ground, so every cell counts as
        // free there. The string returned otherwise is the reason, ready to be put after a colon.
        if (!f_.anyTile) return {};
        const Tile& t = f_.At(c);
        if (!t.exists) return "there is no tile on " + CellText(c);
        // The tile is judged as the scene lays it; cells opened later by a script step are looked
        // at in MayStand and CheckPath instead.
        if (!t.walkable) return CellText(c) + (t.water ? " is deep water" : " cannot be walked on");
        if (f_.ObstacleOn(c)) return "an obstacle stands on " + CellText(c);
        return {};
    }

    void ReadTriggers() {
        for (const ComponentDesc* script : f_.scripts) {
            const json* list = Field(*script, "triggers");
            if (!list || !list->is_array()) continue;
            LoadContext ctx;
            ctx.resources = &resources_;
            ctx.validateOnly = true;
            // References in a trigger are tested against the ids of the whole scene, so Gather
            // must have finished before any trigger is read.
            ctx.hasId = [this](const std::string& id) { return f_.ids.count(id) > 0; };
            for (std::size_t i = 0; i < list->size(); ++i) {
                ScriptTrigger t;
                // The index still counts the skipped entry, so the places named in later findings
                // match the file: the third entry is triggers[2] even if the second could not be
                // read.
                if (!FieldCodec<ScriptTrigger>::Read((*list)[i], t, ctx)) continue;  // reported by the reader
                Trigger mine{script->where + ".triggers[" + std::to_string(i) + "]",
                             t.at,
                             t.by,
                             t.floods,
                             false,
                             std::move(t.steps)};
                // Reading t here is fine although its steps were moved away just above, as
                // afterTurn was not touched by that move.
                mine.watchesCell = t.afterTurn == 0;
                for (const ScriptStep& s : mine.steps)
                    mine.wins = mine.wins || s.verb == "win" || s.verb == "winGame";
                CheckRoster(mine.where, (*list)[i]);
                triggers_.push_back(std::move(mine));
            }
        }
        // Triggers written as components watch the tile they name.
        for (const auto& [o, world] : f_.trapObjects) {
            const ComponentDesc* c = Component(*o, "TrapScript");
            // An object that carries both components is read as a TrapScript, and so not as a
            // flood.
            const bool floods = !c;
            if (!c) c = Component(*o, "WaterTrap");
            const std::optional<Cell> at = f_.CellOfId(RefOf(*c, "Tile"));
            if (!at) continue;  // set when the map is built
            // These are the tags assumed when TagToActivate is not written: a flood answers to
            // PlayerUnit, another trap to Queen.
            Trigger t{c->where, *at, floods ? "PlayerUnit" : "Queen", floods, false, {}};
            if (const json* tag = Field(*c, "TagToActivate"); tag && tag->is_string())
                t.by = tag->get<std::string>();
            // The effects of a trap sit on its direct children, so that is where a win is looked
            // for. The steps stay empty, which means CheckStep has nothing to do for such a
            // trigger.
            for (const ObjectDesc& child : o->children)
                t.wins = t.wins || Has(child, "WinTrap") || Has(child, "WinGameTrap");
            triggers_.push_back(std::move(t));
        }
    }

    // Works on the raw JSON, so the finding can name the exact key. Both ends are allowed: 0 and
    // 100 pass, -1 and 101 are faults.
    void CheckRoster(const std::string& where, const json& trigger) {
        for (const char* key : {"rosterBelow", "rosterAbove"})
            if (trigger.contains(key) && trigger[key].is_number_integer()) {
                // Read as 64 bits so that a number too large for an int is compared as written and
                // not cut down into the allowed range first.
                const auto v = trigger[key].get<std::int64_t>();
                if (v < 0 || v > kMaxRoster)
                    Fault(where + "." + key, "a roster size from 0 to " + std::to_string(kMaxRoster));
            }
    }

    void CheckPieces() {
        // Maps each occupied cell to the first piece found on it. With three pieces on one cell,
        // the second and third each get a fault that names the first.
        std::map<std::pair<int, int>, std::string> taken;
        for (const Piece& p : f_.pieces) {
            if (!p.unitClass.empty() && !FindUnitClass(p.unitClass))
                Fault(p.where, "no class is called \"" + p.unitClass + "\"");
            if (p.tag != "Untagged" && !kSideTags.count(p.tag))
                Fault(p.where,
                      "a unit's tag is PlayerUnit, EnemyUnit, NeutralUnit, Queen or Untagged (waiting for an "
                      "ambush), not \"" +
                          p.tag + "\"");
            // Covers Untagged and any unknown tag. The rest of the loop is skipped, because a unit
            // without a side is not held to standing on a cell.
            if (!kSideTags.count(p.tag)) {
                if (!Ambushed(p.id))
                    Warn(p.where, "an untagged unit takes no part unless an \"ambush\" step sends it in");
                continue;
            }
            if (!p.cell) {
                Fault(p.where, "a piece stands on a board cell, not at " + PointText(p.world) +
                                   " (give \"cell\": [bx, by], or \"pos\" as a cell's world position)");
                continue;
            }
            if (const std::string why = Blocked(*p.cell); !why.empty())
                Fault(p.where, "the piece cannot stand here: " + why);
            auto [it, fresh] = taken.emplace(std::pair{p.cell->x, p.cell->y}, p.where);
            if (!fresh)
                Fault(p.where,
                      "another piece already stands on " + CellText(*p.cell) + " (" + it->second + ")");
        }
    }

    bool Ambushed(const std::string& id) const {
        // A unit without an id cannot be named by a step, so it can never be called in.
        if (id.empty()) return false;
        for (const Trigger& t : triggers_)
            for (const ScriptStep& s : t.steps)
                if (s.verb == "ambush" && s.values.at("ambush").text == id) return true;
        return false;
    }

    const Piece* Queen() const {
        for (const Piece& p : f_.pieces)
            if (p.tag == "Queen") return &p;
        return nullptr;
    }

    // The royal path in walking order, her own cell first; empty when the scene lays none.
    std::vector<Cell> ReadPath() {
        const Piece* queen = Queen();
        if (!queen || !queen->cell || !f_.queenAi) return {};
        std::vector<Cell> path{*queen->cell};
        const std::string where = f_.queenAi->where;
        // Cells from PathTiles come first and those from Path are added after them, so a scene
        // that writes both gets one joined path. References that lead to no cell are passed over
        // without a finding.
        if (const json* tiles = Field(*f_.queenAi, "PathTiles"); tiles && tiles->is_array())
            for (const json& t : *tiles)
                if (t.is_object() && t.contains("ref") && t["ref"].is_string()) {
                    if (const std::optional<Cell> c = f_.CellOfId(t["ref"].get<std::string>()))
                        path.push_back(*c);
                }
        if (const json* cells = Field(*f_.queenAi, "Path"); cells && cells->is_array())
            for (std::size_t i = 0; i < cells->size(); ++i) {
                const json& c = (*cells)[i];
                const std::string at = where + ".Path[" + std::to_string(i) + "]";
                // Entries of the wrong shape are skipped, but a proper pair off the board or
                // between cells ends the reading: [2.0, 3.0] is taken, [2.5, 3] is a fault.
                if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number()) continue;
                const double x = c[0].get<double>(), y = c[1].get<double>();
                if (x != std::floor(x) || y != std::floor(y) || !(x >= 0 && x < kBoardSize) ||
                    !(y >= 0 && y < kBoardSize)) {
                    // The bounds in this text are written by hand and have to follow kBoardSize.
                    Fault(at, "a path cell is a whole board cell from [0, 0] to [6, 6]");
                    // Nothing is kept of a path with a bad cell, so its remaining cells do not
                    // cause a string of follow-up faults about steps and ends.
                    return {};
                }
                path.push_back({static_cast<int>(x), static_cast<int>(y)});
            }
        return path;
    }

    // The cells a step of the script makes walkable or clears of their obstacle: a gate on the
    // path the Queen waits at, ground a unit may reach later.
    void ReadOpenings() {
        for (const Trigger& t : triggers_)
            for (const ScriptStep& s : t.steps) {
                // at() throws if the step has no value under its own verb, so a step has to keep
                // its main value there. The other checks of steps rely on the same rule.
                const ScriptValue& main = s.values.at(s.verb);
                const ScriptValue* walkable = Value(s, "walkable");
                // A terrain step without "walkable" counts as opening its cells, which matches the
                // test for closing steps in CheckStep.
                if (s.verb == "terrain" && (!walkable || walkable->flag))
                    for (Cell c : main.cells)
                        opened_.insert({c.x, c.y});
                // An obstacle can be removed through its cell or through its id; both end up as a
                // cleared cell. Whether the step runs in time for whoever needs the cell is not
                // looked at.
                if (s.verb == "destroy" && main.isCell) cleared_.insert({main.cell.x, main.cell.y});
                if (s.verb == "destroy" && f_.obstacleIds.count(main.text)) {
                    const Cell c = f_.obstacleIds.at(main.text);
                    cleared_.insert({c.x, c.y});
                }
            }
    }

    // Whether a unit may ever stand on the cell, the script's openings counted.
    bool MayStand(Cell c) const {
        const Tile& t = f_.At(c);
        // Both conditions must hold: a walkable cell under an obstacle needs a "destroy" step, and
        // an unwalkable cell with an obstacle needs a "terrain" step as well. Without a tile the
        // answer is false in any case.
        return t.exists && (t.walkable || opened_.count({c.x, c.y})) &&
               (!f_.ObstacleOn(c) || cleared_.count({c.x, c.y}));
    }

    // The cells units of a side may come to: from where they stand, start or arrive, by steps to
    // any neighbour or a rider's hop.
    std::set<std::pair<int, int>> Reach(const std::string& side) const {
        std::vector<Cell> open;
        for (const Piece& p : f_.pieces)
            if (p.tag == side && p.cell) open.push_back(*p.cell);
        if (side == kPlayerUnit)
            for (Cell c : starts_)
                open.push_back(c);
        for (const Trigger& t : triggers_)
            for (const ScriptStep& s : t.steps) {
                const ScriptValue* to = Value(s, "to");
                if (!to || (s.verb != "spawn" && s.verb != "ambush" && s.verb != "reinforce")) continue;
                // An arriving unit counts as an enemy unless "side" says otherwise, and for a
                // spawn the tag of the template's root object overrides both.
                std::string arrives = std::string(kEnemyUnit);
                if (const ScriptValue* v = Value(s, "side")) arrives = v->text;
                const ScriptValue& main = s.values.at(s.verb);
                if (s.verb == "spawn" && main.objectTemplate) arrives = main.objectTemplate->root.tag;
                if (arrives == side) open.push_back(to->cell);
            }
        std::set<std::pair<int, int>> seen;
        while (!open.empty()) {
            const Cell c = open.back();
            open.pop_back();
            // A cell is expanded only once, which is what ends the loop. The test for the board
            // also covers arrival cells taken straight from the steps.
            if (!IsCellOnBoard(c.x, c.y) || !seen.insert({c.x, c.y}).second) continue;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const bool step = std::abs(dx) <= 1 && std::abs(dy) <= 1;
                    // The product is 2 only for moves of one by two: (1, 2) and (-2, 1) pass,
                    // while (2, 2) gives 4 and (2, 0) gives 0. Cells in between are not looked at,
                    // so a hop crosses obstacles.
                    const bool hop = std::abs(dx * dy) == 2;
                    const Cell n{c.x + dx, c.y + dy};
                    if ((step || hop) && IsCellOnBoard(n.x, n.y) && MayStand(n)) open.push_back(n);
                }
        }
        return seen;
    }

    void CheckPath() {
        // Must come before any early return, because MayStand needs the openings even on a map
        // without a path.
        ReadOpenings();
        path_ = ReadPath();
        if (path_.size() < 2) return;
        const std::string where = f_.queenAi->where + ".Path";
        // Starts at the second cell, since the Queen's own cell is already covered by CheckPieces.
        for (std::size_t i = 1; i < path_.size(); ++i) {
            const Cell a = path_[i - 1], b = path_[i];
            // The sum is 1 only for side neighbours: [2, 3] to [2, 4] gives 1, the diagonal to [3,
            // 4] gives 2. A Path that repeats the Queen's own cell at its start gives 0 and is a
            // fault too.
            if (std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) {
                Fault(where, "the royal path steps from " + CellText(a) + " to " + CellText(b) +
                                 ", which do not share a side");
                // One broken step ends the check, so cells further along are not reported until it
                // is mended.
                return;
            }
            if (!f_.anyTile) continue;
            const Tile& tile = f_.At(b);
            if (!tile.exists)
                Fault(where, "the Queen cannot walk her path: there is no tile on " + CellText(b));
            else if (!tile.walkable && !opened_.count({b.x, b.y}))
                Fault(where, "the Queen cannot walk her path: " + CellText(b) +
                                 (tile.water ? " is deep water" : " cannot be walked on") +
                                 " and no step opens it");
            else if (f_.ObstacleOn(b) && !cleared_.count({b.x, b.y}))
                Fault(where, "the Queen cannot walk her path: an obstacle stands on " + CellText(b) +
                                 " and no step removes it");
        }
    }

    // Where on her path the Queen stands when a trigger of hers fires; none for other triggers.
    std::optional<std::size_t> PathIndexOf(const Trigger& t) const {
        if (t.by != "Queen") return std::nullopt;
        // Finds the first visit, so on a path that crosses itself the Queen counts as standing at
        // the earlier of the two places.
        auto it = std::find(path_.begin(), path_.end(), t.at);
        if (it == path_.end()) return std::nullopt;
        return static_cast<std::size_t>(it - path_.begin());
    }
    // Whether a path cell lies still ahead of the Queen when the trigger fires.
    bool AheadOfQueen(Cell c, const Trigger& t) const {
        auto it = std::find(path_.begin(), path_.end(), c);
        if (it == path_.end()) return false;
        const std::size_t cell = static_cast<std::size_t>(it - path_.begin());
        const std::optional<std::size_t> queen = PathIndexOf(t);
        // With path cells 0 to 4 and a Queen's trigger on cell 2, cells 3 and 4 are ahead. For
        // another side's trigger nobody knows how far she has come, so every cell but her first
        // counts as ahead.
        return queen ? cell > *queen : cell > 0;
    }

    bool OnPath(Cell c) const { return std::find(path_.begin(), path_.end(), c) != path_.end(); }

    void CheckStarts() {
        const ComponentDesc* gm = Component(*f_.gameMaster, "GameMaster");
        const std::string initializerId = RefOf(*gm, "levelInitializer");
        // Without an initializer in the scene there are no start tiles to check, and soldiers
        // placed in the scene get no warning.
        if (initializerId.empty() || !f_.ids.count(initializerId)) return;
        const ComponentDesc* init = Component(*f_.ids[initializerId], "LevelInitializer");
        if (!init) return;
        for (const Piece& p : f_.pieces)
            if (p.tag == "PlayerUnit")
                Warn(p.where,
                     "this soldier is taken off: on a map with a LevelInitializer the soldiers come from the "
                     "roster, onto its start tiles");
        // Start tiles seen so far, kept in the order of the keys, so that the later of two equal
        // ones gets the fault.
        std::vector<Cell> seen;
        for (const char* key : {"Unit1StartTile", "Unit2StartTile", "Unit3StartTile"}) {
            const std::string id = RefOf(*init, key);
            if (id.empty()) continue;
            const std::string at = init->where + "." + key;
            const std::optional<Cell> c = f_.CellOfId(id);
            if (!c) {
                Fault(at, "\"" + id + "\" is not a tile of the board");
                continue;
            }
            if (const std::string why = Blocked(*c); !why.empty())
                Fault(at, "a soldier cannot arrive: " + why);
            // Soldiers placed in the scene are passed over here because, as the warning above
            // says, they are taken off. A piece without a cell never equals c, which is always set
            // by now.
            for (const Piece& p : f_.pieces)
                if (p.cell == c && p.tag != "PlayerUnit")
                    Fault(at, "a soldier cannot arrive: a piece stands on " + CellText(*c));
            if (std::find(seen.begin(), seen.end(), *c) != seen.end())
                Fault(at, "two start tiles on " + CellText(*c));
            seen.push_back(*c);
        }
    }

    void CheckTriggers() {
        // Without a path there is no end to win on, so the last check is switched off from the
        // start. That also keeps its use of queenAi and path_.back() from running on a null
        // pointer or an empty path.
        bool queenWinsAtEnd = path_.size() < 2;
        for (const Trigger& t : triggers_) {
            const std::string at = t.where + ".at";
            if (f_.anyTile && t.watchesCell) {
                const Tile& tile = f_.At(t.at);
                if (!tile.exists)
                    Fault(at, "there is no tile on " + CellText(t.at));
                else if (!tile.walkable)
                    Fault(at, "the trigger can never fire: no unit stands on " + CellText(t.at) +
                                  (tile.water ? ", deep water" : ", which cannot be walked on"));
                else if (f_.ObstacleOn(t.at))
                    Fault(at, "the trigger can never fire: an obstacle stands on " + CellText(t.at));
            }
            if (t.floods && AheadOfQueen(t.at, t))
                Fault(at, "the flood on " + CellText(t.at) + " would cut the Queen's royal path");
            if (t.wins && t.by == "Queen" && path_.size() >= 2) {
                // One winning trigger on the last cell is enough. Winning triggers of the Queen's
                // elsewhere on the board are still reported one by one.
                if (t.at == path_.back())
                    queenWinsAtEnd = true;
                else
                    Fault(at, "the map's win is on " + CellText(t.at) + ", but the royal path ends on " +
                                  CellText(path_.back()));
            } else if (t.by == "Queen" && t.watchesCell && path_.size() >= 2 && !OnPath(t.at)) {
                Warn(at, "the Queen never steps on " + CellText(t.at) + ": it is off her royal path");
            } else if (t.by != "Queen" && t.watchesCell && f_.anyTile && MayStand(t.at)) {
                // Reach is worked out once for each tag and kept, which holds because pieces,
                // triggers and openings no longer change at this stage.
                auto reach = reach_.find(t.by);
                if (reach == reach_.end()) reach = reach_.emplace(t.by, Reach(t.by)).first;
                if (!reach->second.count({t.at.x, t.at.y}))
                    Warn(at, "no unit tagged " + t.by + " can come to " + CellText(t.at));
            }
            for (std::size_t k = 0; k < t.steps.size(); ++k) {
                const std::string where = t.where + ".do[" + std::to_string(k) + "]";
                // Only the step directly before is looked at, so a win followed by two steps gives
                // one warning, on the first of them.
                if (k > 0 && (t.steps[k - 1].verb == "win" || t.steps[k - 1].verb == "winGame"))
                    Warn(where, "a step after \"" + t.steps[k - 1].verb +
                                    "\" runs while the next map is on its way");
                CheckStep(t.steps[k], where, t);
            }
        }
        if (!queenWinsAtEnd)
            Fault(f_.queenAi->where + ".Path", "the royal path ends on " + CellText(path_.back()) +
                                                   ", but no trigger of the Queen's wins the map there");
    }

    const ScriptValue* Value(const ScriptStep& s, const char* key) const {
        auto it = s.values.find(key);
        return it == s.values.end() ? nullptr : &it->second;
    }

    void Range(const ScriptStep& s, const char* key, const std::string& where, double low, double high,
               const char* what) {
        const ScriptValue* v = Value(s, key);
        if (!v) return;
        // Power and turns are held in the integer member of the value, the other ranged keys in
        // the floating one; a new integer key has to be added here or the wrong member is
        // compared.
        const bool whole = key == std::string_view("power") || key == std::string_view("turns");
        const double x = whole ? v->whole : v->number;
        // Both ends are allowed, and the negated form also rejects a NaN. A key that was not
        // written has already passed above.
        if (!(x >= low && x <= high)) Fault(where + "." + key, what);
    }

    void Point(const ScriptStep& s, const char* key, const std::string& where) {
        const ScriptValue* v = Value(s, key);
        // The two axes are tested apart, so the allowed area is a square: with a reach of 10 both
        // x and y run from -7 to 13.
        if (v && (std::fabs(v->point.x - 3) > kPointReach || std::fabs(v->point.y - 3) > kPointReach))
            Fault(where + "." + key, "a board point within " + std::to_string(static_cast<int>(kPointReach)) +
                                         " of the board's middle [3, 3]");
    }

    // A unit sent onto a cell: the cell takes it, and it comes over free ground.
    void Arrival(const ScriptStep& s, const std::string& where, const char* verb) {
        const ScriptValue* to = Value(s, "to");
        if (!to) return;
        if (const std::string why = Blocked(to->cell); !why.empty())
            Fault(where + ".to", std::string("the ") + verb + " cannot arrive: " + why);
    }

    void CheckStep(const ScriptStep& s, const std::string& where, const Trigger& t) {
        const std::string& verb = s.verb;
        const ScriptValue& main = s.values.at(verb);
        for (const char* key : {"power"})
            Range(s, key, where, 1, kMaxPower, "a strength from 1 to 9");
        for (const char* key : {"delay"})
            Range(s, key, where, 0, kMaxSeconds, "seconds from 0 to 60");
        if (verb == "wait" && !(main.number >= 0 && main.number <= kMaxSeconds))
            Fault(where + ".wait", "seconds from 0 to 60");
        if (verb == "win" && !main.flag)
            Fault(where + ".win", "\"win\" takes true (leave the step out for no win)");
        if (verb == "winGame") Point(s, "winGame", where);
        if (verb == "move") {
            Range(s, "speed", where, 0.01, kMaxSpeed, "a speed from 0.01 to 100 board units a second");
            Point(s, "to", where);
        }
        if (verb == "spawn") {
            Point(s, "from", where);
            Arrival(s, where, "unit");
            // Only the template's root object counts here, whereas the audio source of a sound may
            // sit on any of its children.
            if (main.objectTemplate && !Has(main.objectTemplate->root, "UnitScript"))
                Fault(where + ".spawn", "the template \"" + main.objectTemplate->path + "\" is not a unit");
        }
        if (verb == "sound" && main.objectTemplate && !HasBelow(main.objectTemplate->root, "AudioSource"))
            Fault(where + ".sound", "the template \"" + main.objectTemplate->path + "\" has no audio source");
        if (verb == "reinforce") {
            Range(s, "turns", where, 1, kMaxTurns, "a number of turns from 1 to 99");
            if (!FindUnitClass(main.text))
                Fault(where + ".reinforce", "no class is called \"" + main.text + "\"");
            Arrival(s, where, "reinforcement");
            if (const ScriptValue* to = Value(s, "to")) {
                const ScriptValue* from = Value(s, "from");
                const std::string side = from ? from->text : "N";
                // The cell next to the goal on the side the unit comes from. For "to" [3, 4], N
                // gives [3, 5] and E gives [4, 4]; any side other than N, S or E is taken as west.
                const Cell d = side == "N"   ? Cell{0, 1}
                               : side == "S" ? Cell{0, -1}
                               : side == "E" ? Cell{1, 0}
                                             : Cell{-1, 0};
                const Cell approach{to->cell.x + d.x, to->cell.y + d.y};
                // A goal on the edge has its approach off the board, where there is nothing to
                // test. On the board only an obstacle counts against the approach, not water or a
                // missing tile.
                if (IsCellOnBoard(approach.x, approach.y) && f_.ObstacleOn(approach))
                    Fault(where + ".from", "the reinforcement would come in from " + side +
                                               " through the obstacle on " + CellText(approach));
            }
        }
        if (verb == "ambush") {
            Arrival(s, where, "ambusher");
            auto it = f_.ids.find(main.text);
            if (it != f_.ids.end() && it->second->tag != "Untagged")
                Fault(where + ".ambush",
                      "the unit \"" + main.text + "\" has the tag " + it->second->tag +
                          ": an ambusher waits off the board untagged and takes its side as it "
                          "charges");
        }
        if (verb == "terrain") {
            const ScriptValue* walkable = Value(s, "walkable");
            if (!walkable || walkable->flag) return;
            // Closing a cell the Queen has already left, or the one she stands on as her own
            // trigger fires, is allowed; only cells still ahead of her are faults.
            for (Cell c : main.cells)
                if (AheadOfQueen(c, t))
                    Fault(where + ".terrain",
                          "the step makes " + CellText(c) + " of the Queen's royal path unwalkable");
        }
        if (verb == "destroy" && !main.isCell) {
            auto it = f_.ids.find(main.text);
            if (it == f_.ids.end()) return;
            for (const char* keeps : {"SimpleBoard", "GameMaster", "LevelLoader", "TileScript", "MapScript",
                                      "UnitAction", "Camera"})
                if (Has(*it->second, keeps))
                    Fault(where + ".destroy",
                          "the map cannot go on without \"" + main.text + "\" (its " + keeps + ")");
        }
    }

    void CheckLoaders() {
        // Looks at all triggers, whoever sets them off, so a win by a soldier's trigger needs a
        // next scene as well.
        const bool wins =
            std::any_of(triggers_.begin(), triggers_.end(), [](const Trigger& t) { return t.wins; });
        for (const ComponentDesc* loader : f_.loaders) {
            const json* next = Field(*loader, "NextScene");
            const std::string name = next && next->is_string() ? next->get<std::string>() : "";
            if (name.empty()) {
                // An empty NextScene is a fault only on a map that can be won, but a name that is
                // written must exist either way.
                if (wins) Fault(loader->where, "the map can be won but its LevelLoader names no NextScene");
                continue;
            }
            if (!resources_.HasScene(name))
                Fault(loader->where + ".NextScene", "no scene is called \"" + name + "\"");
        }
    }

    const SceneDesc& scene_;
    Resources& resources_;
    SceneFindings& out_;
    MapFacts f_;
    std::vector<Trigger> triggers_;
    std::vector<Cell> path_;
    std::vector<Cell> starts_;
    std::set<std::pair<int, int>> opened_, cleared_;
    std::map<std::string, std::set<std::pair<int, int>>> reach_;
};

}  // namespace

// Findings are added behind whatever the lists already hold. The Checker keeps references to all
// three arguments and lives only for this call.
void CheckMapScene(const SceneDesc& scene, Resources& resources, SceneFindings& findings) {
    Checker(scene, resources, findings).Run();
}

}  // namespace vl
