// The steps of a map's script, each begun and polled as its trigger does.
#include "events/Effects.hpp"
#include "events/EventFixture.hpp"
#include "events/MapEndEffects.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/BGMPlayer.hpp"
#include "presentation/LevelLoader.hpp"
#include "state/SaveLoad.hpp"

namespace vl::test {
namespace {

// Effects are made here without a TrapScript to run them, so each test plays that part itself: it
// sets the fields, calls BeginTrap, then calls TrapComplete until it returns true, running frames
// in between where time must pass.
class EffectTest : public EventTest {
protected:
    template <class Effect>
    Effect& Make() {
        return engine->scene().CreateObject("Effect")->AddComponent<Effect>();
    }
    // The null stands for the triggering unit: these effects begin without one.
    TrapStart Start() { return {gm, nullptr}; }
    // A ring of knights around a cell, so that it has no free neighbour.
    void Surround(int bx, int by) {
        // The centre is skipped, so a test that needs it taken fills it separately. Cells off the
        // board are skipped too, which leaves three knights around a corner.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((dx || dy) && IsCellOnBoard(bx + dx, by + dy))
                    Put("Prefabs/Units/Knight", bx + dx, by + dy);
    }
};

TEST_F(EffectTest, ASpawnOntoItsOwnSideGoesToTheFirstFreeNeighbourOrIsLostWhenThereIsNone) {
    Put("Prefabs/Units/Knight", 3, 3);
    auto& spawn = Make<SpawnTrap>();
    spawn.PrefabUnit = engine->resources().Template("Prefabs/Units/Ranger");
    spawn.SpawnTile = &Tile(3, 3);
    spawn.BeginTrap(Start());
    // BeginTrap itself rewrites SpawnTile when the wanted cell is taken, so the new cell can be
    // read before the unit gets there.
    EXPECT_EQ(spawn.SpawnTile, &Tile(4, 4));
    while (!spawn.TrapComplete())
        Frames(1);
    EXPECT_EQ(Tile(4, 4).Occupant, spawn.unit.Object());

    Surround(0, 0);  // (1,0), (0,1), (1,1)
    Put("Prefabs/Units/Knight", 0, 0);
    auto& blocked = Make<SpawnTrap>();
    blocked.PrefabUnit = engine->resources().Template("Prefabs/Units/Ranger");
    blocked.SpawnTile = &Tile(0, 0);
    blocked.BeginTrap(Start());
    // With no free neighbour the step makes no unit, logs the reason and reports itself complete
    // at the first poll, so a script waiting on it can go on.
    EXPECT_FALSE(blocked.unit);
    EXPECT_TRUE(LogHas(*engine, "Unit was blocked."));
    EXPECT_TRUE(blocked.TrapComplete());
}

TEST_F(EffectTest, AStunnedSpawnKeepsItsStunThroughItsStartStep) {
    auto& spawn = Make<SpawnTrap>();
    spawn.PrefabUnit = engine->resources().Template("Prefabs/Units/Knight");
    spawn.SpawnTile = &Tile(2, 2);
    spawn.StartStunned = true;
    spawn.BeginTrap(Start());
    ASSERT_TRUE(spawn.unit);
    // No frame runs between BeginTrap and this check, so the stun has to be on the unit by the
    // time BeginTrap returns.
    EXPECT_TRUE(spawn.unit->HasStatus("stun"));
}

TEST_F(EffectTest, AnAmbushChargesToAFreeNeighbourAndOnlyItsArrivalRegistersIt) {
    Put("Prefabs/Enemies/Thug", 3, 3);
    ObjectRef hidden = engine->scene().Instantiate(*engine->resources().Template("Prefabs/Enemies/Assassin"),
                                                   Vec3(BoardToWorld({3, 6})));
    // Untagged until the ambush begins; BeginTrap is what gives it the EnemyUnit tag, as checked
    // below.
    hidden->SetTag("Untagged");
    Frames(1);
    auto& ambush = Make<AmbushTrap>();
    ambush.HiddenUnit = hidden;
    ambush.AmbushTile = &Tile(3, 3);
    ambush.Power = 2;
    // Waiting off the board, it is not drawn, banner and all; charging, it is.
    auto drawn = [&] {
        int n = 0;
        for (const SpriteRenderer* r : hidden->GetComponentsInChildren<SpriteRenderer>(true))
            n += r->enabled ? 1 : 0;
        return n;
    };
    // Counted before the ambush has had a frame. The frame that follows hides all the pictures,
    // and BeginTrap must bring back exactly this many.
    const int pictures = drawn();
    ASSERT_GT(pictures, 0);
    Frames(1);
    EXPECT_EQ(drawn(), 0);
    ambush.BeginTrap(Start());
    EXPECT_EQ(drawn(), pictures);
    EXPECT_EQ(ambush.AmbushTile, &Tile(4, 4));
    EXPECT_EQ(hidden->Tag(), "EnemyUnit");
    EXPECT_EQ(ambush.uScript->LastPose, "charge");
    // The unit joins the enemy list as the charge starts, but its tile stays without an occupant
    // until the charge ends. Code that runs in between sees a listed enemy that the board does not
    // yet hold.
    EXPECT_EQ(gm->EnemyUnits.back(), ambush.uScript);
    int frames = 0;
    while (!ambush.TrapComplete()) {
        EXPECT_FALSE(Tile(4, 4).Occupant);
        Frames(1);
        // Turns a charge that never ends into a failure instead of a hang.
        ASSERT_LT(++frames, 300);
    }
    EXPECT_EQ(Tile(4, 4).Occupant, hidden);
    EXPECT_EQ(ambush.uScript->LastPose, "idle");
    EXPECT_EQ(ambush.uScript->Str, 2);

    // Surrounded: the ambush is called off and its unit stays hidden.
    Surround(0, 0);
    Put("Prefabs/Units/Knight", 0, 0);
    ObjectRef second = engine->scene().Instantiate(*engine->resources().Template("Prefabs/Enemies/Thug"),
                                                   Vec3(BoardToWorld({0, 6})));
    second->SetTag("Untagged");
    auto& offCall = Make<AmbushTrap>();
    offCall.HiddenUnit = second;
    offCall.AmbushTile = &Tile(0, 0);
    offCall.BeginTrap(Start());
    EXPECT_TRUE(offCall.TrapComplete());
    EXPECT_EQ(second->Tag(), "Untagged");
}

TEST_F(EffectTest, TerrainChangesLeaveTheUnitsStanding) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 1, 1);
    auto& alter = Make<AlterTileTrap>();
    // One tile with a unit on it and one without: both change, and the unit keeps its place and
    // its pose even though its tile can no longer be walked on.
    alter.tiles = {&Tile(1, 1), &Tile(1, 2)};
    alter.IsWalkable = false;
    alter.IsWater = true;
    alter.BeginTrap({});
    EXPECT_TRUE(alter.TrapComplete());
    for (TileScript* t : {&Tile(1, 1), &Tile(1, 2)}) {
        EXPECT_FALSE(t->IsWalkable);
        EXPECT_TRUE(t->IsWater);
    }
    EXPECT_EQ(Tile(1, 1).Occupant, knight.objectRef());
    EXPECT_EQ(knight.LastPose, "idle");
}

TEST_F(EffectTest, KillsFreeTheTileAtOnceAndSpareTheKaren) {
    UnitScript& thug = Put("Prefabs/Enemies/Thug", 1, 1);
    UnitScript& karen = Put("Prefabs/Enemies/Karen", 2, 2);
    UnitScript& knight = Put("Prefabs/Units/Knight", 3, 3);
    auto& kill = Make<KillUnitTrap>();
    kill.tile = &Tile(3, 3);
    kill.Delay = 0.5f;
    kill.BeginTrap(Start());
    // The half-second Delay does not hold back the board: the tile is free and the unit marked as
    // soon as BeginTrap returns, before any frame has run.
    EXPECT_FALSE(Tile(3, 3).Occupant);
    EXPECT_TRUE(knight.Sepuku);
    auto& all = Make<KillAllEnemiesTrap>();
    all.TagToKill = "EnemyUnit";
    all.BeginTrap(Start());
    EXPECT_TRUE(thug.Sepuku);
    // Thug and Karen both come from the enemy prefabs, yet the sweep marks Thug and leaves Karen
    // unmarked and on her tile.
    EXPECT_FALSE(karen.Sepuku);
    EXPECT_EQ(Tile(2, 2).Occupant, karen.objectRef());
}

TEST_F(EffectTest, DelaysCountOnlyWhilePolled) {
    auto& none = Make<DelayTrap>();
    EXPECT_TRUE(none.TrapComplete());  // zero finishes in the frame it begins
    auto& wait = Make<DelayTrap>();
    wait.DelayTime = 0.5f;
    // These frames last longer than the half second asked for, but nobody polls during them. The
    // first poll afterwards still has the whole delay ahead of it, because the time is counted
    // inside TrapComplete.
    Frames(60);
    EXPECT_FALSE(wait.TrapComplete());
}

TEST_F(EffectTest, ATrackNameSwitchesTheMusicAndAnEmptyOneStopsIt) {
    auto& step = Make<PlayMusicTrig>();
    step.TrackToPlay = "Battle";
    step.BeginTrap({});
    EXPECT_TRUE(step.TrapComplete());  // no "BGM" object: nothing to do

    ObjectRef music = engine->scene().CreateObject("Music");
    // The step finds the player by this tag, and the track is a child object whose name matches
    // TrackToPlay.
    music->SetTag("BGM");
    auto& player = music->AddComponent<BGMPlayer>();
    engine->scene().CreateObject("Battle", music)->AddComponent<AudioSource>();
    Frames(1);
    step.BeginTrap({});
    EXPECT_TRUE(step.TrapComplete());
    EXPECT_EQ(player.CurrentTrack, "Battle");
    step.TrackToPlay.clear();
    // BeginTrap is not called again, so it is the poll that reads TrackToPlay and acts on it.
    EXPECT_TRUE(step.TrapComplete());
    EXPECT_EQ(player.CurrentTrack, "");
}

// Type 0 counts toward the story record and type 1 toward the adventure record. Winning map 9 of
// type 1 reaches map 10, which raises a best of 4 to 10, while winning map 4 leaves a best of 9
// alone. The second case reaches map 8 without marking the tutorial done, so being past map 3 is
// not enough to set that flag.
struct ProgressCase {
    int gameType, mapNum;
    int bestStory, bestAdventure;  // before
    int expectStory, expectAdventure;
    bool tutorialDone;
};

TEST_F(EffectTest, WinningCarriesTheSurvivorsAtFullStrengthAndRaisesTheBestMapsOnly) {
    const ProgressCase cases[] = {
        {0, 2, 0, 0, 3, 0, true},     // map 3 reached: the tutorial is done
        {0, 7, 12, 0, 12, 0, false},  // never lowered
        {1, 4, 0, 9, 0, 9, false},
        {1, 9, 0, 4, 0, 10, false},
    };
    UnitScript& knight = Put("Prefabs/Units/Knight", 1, 1);
    knight.SetStr(5);
    // The knight is left hurt, yet it must be saved with Power 5, the strength it was given, and
    // not with what the damage left.
    knight.TakeDamage(3);
    Put("Prefabs/Units/Ranger", 2, 2).SetStr(2);
    auto& win = Make<WinTrap>();
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.gameType << " map " << c.mapNum);
        Game& game = Game::Create();
        game.player.GameType = c.gameType;
        game.player.MapNum = c.mapNum;
        // This civilian has no unit on the board. The roster size of two below shows that saving
        // rebuilds the list from the units standing there instead of adding to it.
        game.player.AddVorlans("civilian", 1);
        game.playerMeta.BestStoryMap = c.bestStory;
        game.playerMeta.BestAdventureMap = c.bestAdventure;
        // Called directly to test the bookkeeping without the cheer and the change of scene, which
        // also lets one trap serve all the cases.
        win.SavePlayerProgress();
        EXPECT_EQ(game.player.MapNum, c.mapNum + 1);
        ASSERT_EQ(game.player.Vorlans.size(), 2u);
        EXPECT_EQ(game.player.Vorlans[0].Class, "knight");
        EXPECT_EQ(game.player.Vorlans[0].Power, 5);
        EXPECT_EQ(game.player.Vorlans[1].Class, "ranger");
        EXPECT_EQ(game.playerMeta.BestStoryMap, c.expectStory);
        EXPECT_EQ(game.playerMeta.BestAdventureMap, c.expectAdventure);
        EXPECT_EQ(game.playerMeta.CompletedTutorial, c.tutorialDone);
    }
}

TEST_F(EffectTest, ALongFrameStillCheersFirstAndAsksForTheNextMapAFrameLater) {
    ObjectRef queen = engine->scene().Instantiate(*engine->resources().Template("Prefabs/Units/Queen"),
                                                  Vec3(BoardToWorld({3, 3})));
    LevelLoader* loader = engine->scene().FindObjectOfType<LevelLoader>();
    loader->NextScene = "TestBoard";
    auto& win = Make<WinTrap>();
    Frames(1);
    win.BeginTrap(Start());
    EXPECT_TRUE(gm->IsPaused);
    // Set by hand with no frame run, so both polls see 2.5 seconds. The first may only start the
    // cheer, however much time has passed; leaving has to wait for the second, or a slow frame
    // would skip the cheer.
    engine->time().deltaTime = 2.5f;
    EXPECT_FALSE(win.TrapComplete());
    EXPECT_EQ(queen->GetComponent<UnitScript>()->LastPose, "cheer");
    EXPECT_FALSE(loader->IsLeaving());
    EXPECT_TRUE(win.TrapComplete());
    EXPECT_TRUE(loader->IsLeaving());
    EXPECT_EQ(Game::current->player.MapNum, 2);  // a game made for the purpose
}

TEST_F(EffectTest, WinningTheCampaignWritesTheSettingsAtOnceAndNeverFinishes) {
    auto& end = Make<WinGameTrap>();
    LevelLoader* loader = engine->scene().FindObjectOfType<LevelLoader>();
    ASSERT_TRUE(loader);
    end.levelLoader = loader->objectRef();
    loader->NextScene = "TestBoard";
    end.BeginTrap(Start());
    EXPECT_TRUE(gm->IsPaused);
    // Read back from storage before the first poll, so the win is kept even if the player quits
    // during the ending.
    EXPECT_TRUE(SaveLoad::LoadMeta(engine->storage()).CompletedCampaign);
    EXPECT_EQ(SaveLoad::LoadMeta(engine->storage()).BestStoryMap, 16);
    // Five seconds of polls. The step asks the loader to leave but never reports itself complete,
    // so a script waiting on it does not move on to a later step.
    for (int i = 0; i < 300; ++i) {
        engine->time().deltaTime = 1.0f / 60;
        EXPECT_FALSE(end.TrapComplete());
    }
    EXPECT_TRUE(loader->IsLeaving());
}

}  // namespace
}  // namespace vl::test
