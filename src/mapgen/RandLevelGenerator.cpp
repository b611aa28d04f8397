/*
 * Builds a random map in two passes over a board whose tiles the scene already holds. Start picks
 * the seed, difficulty, scenery and sprite lists from the current run; GenerateLevel then works
 * out a layout and keeps it in the members; ImplementLevel turns that layout into a plan and
 * applies it to tiles and new objects. The order matters, since each step reads what the one
 * before stored and both passes draw from the engine's one random source. Missing tiles, templates
 * and sprites are skipped, so an incomplete scene still gets the rest of its map.
 */
#include "mapgen/RandLevelGenerator.hpp"

#include "ai/QueenAI.hpp"
#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "events/TrapScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "rules/MapGenerator.hpp"
#include "state/Game.hpp"
#include "state/Stage.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// The pointers lead into the sheet that the resources hold, so they are good only while its sprite
// list stays in place. A sheet that is not found gives an empty list.
std::vector<const Sprite*> AllSprites(Resources& resources, const std::string& path) {
    std::vector<const Sprite*> sprites;
    if (const SpriteSheet* sheet = resources.Sheet(path))
        for (const Sprite& s : sheet->sprites)
            sprites.push_back(&s);
    return sprites;
}

// An index outside the list, negative ones included, gives null, which CreateOn answers by placing
// nothing.
const ObjectTemplate* Entry(const std::vector<const ObjectTemplate*>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

Vec2 CellPoint(Cell c) {
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
}

}  // namespace

void RandLevelGenerator::Start() {
    ViriObject = scene().Find("Viri");
    if (Game* game = Game::current.get()) {
        // Wrapping sum: a damaged save may hold any seed and map number.
        const auto seed =
            static_cast<std::uint32_t>(game->player.Seed) + static_cast<std::uint32_t>(game->player.MapNum);
        // The same seed and map number start the same sequence of draws: seed 10 on map 3 starts
        // from 13, as does seed 11 on map 2.
        engine().random().Seed(static_cast<std::int32_t>(seed));
    } else {
        // Started without a run, the map makes one with three units, so that the code below and
        // ImplementLevel have a player to read. The random source is not seeded on this path.
        Player& player = Game::Create().player;
        player.GameType = 1;  // the run this map stands in for is an adventure
        player.ClearVorlans();
        player.AddVorlans("ranger", 3);
        player.AddVorlans("knight", 4);
        player.AddVorlans("knight", 4);
    }
    const std::int64_t mapNum = Game::current->player.MapNum;
    // Whole-number division raises the level by one every five maps: maps 1 to 5 give 3, maps 6 to
    // 10 give 4.
    enemyPowerLevel = static_cast<std::int32_t>((mapNum - 1) / 5 + 3);
    // Scenery changes at multiples of five: maps 1 to 4 are forest, 5 to 9 plains, 10 to 14 forest
    // again.
    const bool forest = (mapNum / 5) % 2 == 0;
    // Replaces whatever density was set before Start.
    DoodadDensity = forest ? 4 : 1;
    MusicTrack = !SceneMusicTrack.empty() ? SceneMusicTrack : forest ? "Forest" : "Plains";
    if (Stage* stage = Stage::Of(scene())) stage->SetSceneMusic(scene(), MusicTrack);
    TileForestSprites = AllSprites(engine().resources(), forest ? ForestTilesPath : PlainsTilesPath);
    // If the plains sheet gives no sprites, the forest sheet stands in for it.
    if (TileForestSprites.empty()) TileForestSprites = AllSprites(engine().resources(), ForestTilesPath);
    TileWaterSprites = AllSprites(engine().resources(), WaterTilesPath);
}

void RandLevelGenerator::GenerateLevel() {
    // The two branches differ in kind, so this is a copy of the player, kept alive by the
    // reference until the method ends.
    const Player& player = Game::current ? Game::current->player : Player{};
    MapGenInputs inputs;
    inputs.mapNum = player.MapNum;
    inputs.rosterSize = static_cast<std::int32_t>(player.Vorlans.size());
    inputs.doodadDensity = DoodadDensity;
    // With no boss templates the generator is still told 5. A boss it then plans finds no entry in
    // the list and is not placed.
    inputs.bossTemplates = EnemyBosses.empty() ? 5 : static_cast<std::int32_t>(EnemyBosses.size());
    MapGenerator gen(engine().random(), inputs);
    gen.GenerateLevel();
    for (int i = 0; i < gen.restarts; ++i)
        engine().log().Write("Got Stuck.");

    // The generator is gone when this method returns, so ImplementLevel and AtTile work from these
    // copies.
    LayoutLayer = gen.LayoutLayer;
    InteractLayer = gen.InteractLayer;
    QStartPos = CellPoint(gen.QStartPos);
    BlackGuardPos = CellPoint(gen.BlackGuardPos);
    RoyalPath = gen.RoyalPath;
    ExitPos = gen.Exit;

    if (QueenAI* queen = queenAI.Get()) {
        queen->object().SetPosition(Vec3(BoardToWorld(QStartPos)));
        // Clearing first keeps a second call from adding the new path to the end of the old one.
        queen->ClearRoyalPath();
        for (Cell c : RoyalPath)
            if (TileScript* tile = TileAt(c)) queen->EnqueuePathTile(*tile);
    }
    if (TileScript* exit = TileAt(ExitPos)) SetExitTrigger(*exit);
}

// The trap is found by its name in the scene and watches the exit tile from here on. A scene
// without it simply gets no exit trigger.
void RandLevelGenerator::SetExitTrigger(TileScript& exit) {
    if (ObjectRef trap = scene().Find("WinTrap"))
        if (auto* trigger = trap->GetComponent<TrapScript>()) trigger->Tile = &exit;
}

void RandLevelGenerator::ImplementLevel() {
    BuildInputs in;
    // The list sizes tell the planner how many pictures and templates there are to choose from.
    in.shortDoodadSprites = static_cast<int>(ShortDoodadSprites.size());
    in.tallDoodadSprites = static_cast<int>(TallDoodadSprites.size());
    in.powerups = static_cast<int>(Powerups.size());
    in.enemies = static_cast<int>(Enemies.size());
    in.enemyPowerLevel = enemyPowerLevel;
    if (Game* game = Game::current.get())
        for (const VorlanInfo& v : game->player.Vorlans) {
            // The two lists run in parallel: the same index in both describes one unit.
            in.rosterClasses.push_back(v.Class);
            in.rosterPowers.push_back(v.Power);
        }
    // GenerateLevel made this position from a whole cell, so truncating gives that cell back
    // exactly.
    const Cell queenStart = TruncateToCell(QStartPos);
    const MapBuildPlan plan = PlanLevel(LayoutLayer, InteractLayer, queenStart, in, engine().random());
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (TileScript* tile = TileAt({x, y})) SetUpTile(*tile, plan.tiles[x][y]);
    for (const SpawnPlan& spawn : plan.spawns) {
        if (spawn.kind == SpawnPlan::Kind::Doodad)
            CreateDoodad(spawn);
        else
            SetUpInteractable(spawn);
    }
}

void RandLevelGenerator::RandomizeLevel() {
    GenerateLevel();
    ImplementLevel();
}

std::string RandLevelGenerator::AtTile(float x, float y) const {
    // The bounds are tested before the cast because -0.5 would otherwise truncate to column 0.
    // Within the board, 2.7 reads column 2.
    if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return "";
    const char code = LayoutLayer.At(static_cast<int>(x), static_cast<int>(y));
    return code == MapCode::kOffBoard ? "" : std::string(1, code);
}

// Gives null for a missing game master or board, a cell off the board, or an empty slot, so
// callers must test the result.
TileScript* RandLevelGenerator::TileAt(Cell c) const {
    const GameMaster* gm = GM.Get();
    const SimpleBoard* board = gm ? gm->Board.Get() : nullptr;
    return board && IsCellOnBoard(c.x, c.y) ? board->Tiles[c.x][c.y].Get() : nullptr;
}

void RandLevelGenerator::SetUpTile(TileScript& tile, const TilePlan& plan) {
    // An unset value in the plan leaves the tile as the scene has it. The camp mark is only ever
    // set here, not cleared.
    if (plan.walkable) tile.IsWalkable = *plan.walkable;
    if (plan.water) tile.IsWater = *plan.water;
    if (plan.camp) tile.IsCamp = true;
    if (!plan.picture) return;
    const auto& sheet =
        plan.picture->sheet == TilePicture::Sheet::Forest ? TileForestSprites : TileWaterSprites;
    // A negative index would become a huge number in this cast and be turned away by the size test
    // below.
    auto index = static_cast<std::size_t>(plan.picture->index);
    // Plain ground shows now and then one of the sheet's extra ground pictures, chosen by the
    // cell so that a map always looks the same, and a board does not look tiled.
    if (plan.picture->sheet == TilePicture::Sheet::Forest && index == 0 && sheet.size() > 8) {
        const Cell c = SimpleBoard::CellOf(tile);
        // Cell (0, 3) gives 453, remainder 5, and so picture 7; cell (2, 0) gives 146, remainder
        // 6, and picture 8; cell (1, 1) gives 255, remainder 3, and stays at 0. Picture 8 is why
        // the sheet must hold more than eight.
        const int v = (c.x * 73 + c.y * 151 + c.x * c.y * 31) % 7;
        index = v == 5 ? 7 : v == 6 ? 8 : 0;
    }
    // A sheet without that picture leaves the tile as the scene drew it.
    if (index >= sheet.size()) return;
    if (auto* renderer = tile.object().GetComponent<SpriteRenderer>()) renderer->sprite = sheet[index];
}

// Places a copy of the template at the tile's position plus the offset, always at depth 0. Without
// a template or a tile it returns an empty reference, which callers must expect.
ObjectRef RandLevelGenerator::CreateOn(const ObjectTemplate* objectTemplate, Cell cell, ObjectRef parent,
                                       Vec2 offset) {
    TileScript* tile = TileAt(cell);
    if (!objectTemplate || !tile) return {};
    const Vec3 at = tile->object().Position() + Vec3(offset);
    return scene().Instantiate(*objectTemplate, {at.x, at.y, 0}, parent);
}

// Gives the piece the drawing order of the tile it stands on. An empty piece is accepted, so the
// result of CreateOn can be passed straight in.
void RandLevelGenerator::TakeTileSortingOrder(ObjectRef piece, Cell cell) const {
    TileScript* tile = TileAt(cell);
    auto* tileSprite = tile ? tile->object().GetComponent<SpriteRenderer>() : nullptr;
    auto* sprite = piece ? piece->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    if (tileSprite && sprite) sprite->sortingOrder = tileSprite->sortingOrder;
}

void RandLevelGenerator::CreateDoodad(const SpawnPlan& spawn) {
    ObjectRef doodad = CreateOn(DoodadPrefab, spawn.cell, scene().Find("Doodads"));
    if (!doodad) return;
    TakeTileSortingOrder(doodad, spawn.cell);
    if (auto* script = doodad->GetComponent<DoodadScript>())
        script->MyHeight = spawn.tall ? HeightLvl::Tall : HeightLvl::Short;
    const auto& pictures = spawn.tall ? TallDoodadSprites : ShortDoodadSprites;
    // With an index outside the list the doodad keeps the picture of its prefab.
    if (spawn.index >= 0 && static_cast<std::size_t>(spawn.index) < pictures.size())
        if (auto* sprite = doodad->GetComponentInChildren<SpriteRenderer>(true))
            sprite->sprite = pictures[static_cast<std::size_t>(spawn.index)];
}

void RandLevelGenerator::SetUpInteractable(const SpawnPlan& spawn) {
    using Kind = SpawnPlan::Kind;
    // The plan sets only the strength here; what else the unit is comes from its template.
    auto unit = [&](const ObjectTemplate* t, ObjectRef parent) {
        ObjectRef o = CreateOn(t, spawn.cell, parent);
        if (auto* u = o ? o->GetComponent<UnitScript>() : nullptr) u->SetStr(spawn.str);
    };
    switch (spawn.kind) {
        case Kind::Treasure:
        case Kind::Powerup:
            TakeTileSortingOrder(CreateOn(Entry(Powerups, spawn.index), spawn.cell, {}), spawn.cell);
            break;
        case Kind::Camp:
            // The camp's picture sits at the centre of its four tiles.
            TakeTileSortingOrder(CreateOn(Entry(OtherPrefabs, 0), spawn.cell, {}, {0.5f, 0}), spawn.cell);
            break;
        case Kind::Challenge:
            if (ObjectRef challenge = CreateOn(Entry(ChallengePrefabs, 0), spawn.cell, {})) {
                TakeTileSortingOrder(challenge, spawn.cell);
                // The trap needs both links: without a tile it sees no occupant and never fires,
                // and without a game master it cannot hold the game.
                if (auto* trap = challenge->GetComponent<WaterTrap>()) {
                    trap->GM = GM;
                    trap->Tile = TileAt(spawn.cell);
                }
            }
            break;
        case Kind::Enemy:
            unit(Entry(Enemies, spawn.index), ViriObject);
            break;
        case Kind::Boss:
            unit(Entry(EnemyBosses, spawn.index), ViriObject);
            break;
        case Kind::Blackguard:
            // This kind takes the first boss template whatever index the plan holds, unlike the
            // case above.
            unit(Entry(EnemyBosses, 0), ViriObject);
            break;
        case Kind::Vorlan:
            unit(Entry(PlayerUnits, spawn.index), scene().Find("Viri"));
            break;
        case Kind::Doodad:
            // ImplementLevel sends doodads straight to CreateDoodad; a plan that comes here
            // instead gets the same result.
            CreateDoodad(spawn);
            break;
    }
}

void RandLevelGenerator::Describe(ComponentType& type) {
    // The sprite lists, enemy power level and chosen music track are not registered, because Start
    // works them out for each map.
    type.Field("GM", &RandLevelGenerator::GM)
        .Field("queenAI", &RandLevelGenerator::queenAI)
        .Field("DoodadDensity", &RandLevelGenerator::DoodadDensity)
        .Field("DoodadPrefab", &RandLevelGenerator::DoodadPrefab)
        .Field("Powerups", &RandLevelGenerator::Powerups)
        .Field("Enemies", &RandLevelGenerator::Enemies)
        .Field("EnemyBosses", &RandLevelGenerator::EnemyBosses)
        .Field("PlayerUnits", &RandLevelGenerator::PlayerUnits)
        .Field("OtherPrefabs", &RandLevelGenerator::OtherPrefabs)
        .Field("ChallengePrefabs", &RandLevelGenerator::ChallengePrefabs)
        .Field("ShortDoodadSprites", &RandLevelGenerator::ShortDoodadSprites)
        .Field("TallDoodadSprites", &RandLevelGenerator::TallDoodadSprites)
        .Field("ForestTilesPath", &RandLevelGenerator::ForestTilesPath)
        .Field("PlainsTilesPath", &RandLevelGenerator::PlainsTilesPath)
        .Field("SceneMusicTrack", &RandLevelGenerator::SceneMusicTrack)
        .Field("WaterTilesPath", &RandLevelGenerator::WaterTilesPath)
        .Method("RandomizeLevel", &RandLevelGenerator::RandomizeLevel);
}

}  // namespace vl
