/*
 * Checks how a run and the settings pass between the game in memory and storage: saving, loading,
 * falling back to a backup, deleting, and picking the scene in which a continued run opens. Most
 * tests use a map of files in memory that they damage or make refuse writes, then compare bytes,
 * loaded records and log lines. The continue tests work on a whole engine, and one test uses a
 * real directory. Saving takes its data from the shared Game::current, so that is cleared between
 * tests. Each TakeNew returns only the lines logged since the previous call, which is why its
 * position in a test matters.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <map>

#include "TestEngine.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/DirectoryStorage.hpp"
#include "presentation/LevelLoader.hpp"
#include "state/Game.hpp"
#include "state/RecordCodec.hpp"
#include "state/SaveLoad.hpp"

namespace vl {
namespace {

// A data directory in memory that records what is asked of it and can refuse to write.
class FakeStorage : public Storage {
public:
    bool Exists(std::string_view name) const override { return files.count(std::string(name)) > 0; }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name,
                                                  std::size_t maxBytes) const override {
        auto it = files.find(std::string(name));
        // Too large and missing give the same empty result, so a caller cannot tell them apart
        // here. A file of exactly maxBytes is still read.
        if (it == files.end() || it->second.size() > maxBytes) return std::nullopt;
        return it->second;
    }
    bool Write(std::string_view name, std::span<const std::uint8_t> bytes) override {
        if (refuse == name) return false;
        files[std::string(name)].assign(bytes.begin(), bytes.end());
        return true;
    }
    bool Delete(std::string_view name) override {
        // Counts requests, refused ones included, so zero proves that nobody even asked.
        ++deletes;
        if (refuse == name) return false;
        // Erasing a name that is not there also counts as success.
        files.erase(std::string(name));
        return true;
    }
    std::string Location() const override { return "(test)"; }

    // Open to the tests, which plant, damage and compare bytes here without passing through Write
    // or its refusal.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files;
    std::string refuse;  // a name whose writes and deletions fail
    int deletes = 0;
};

// Held as std::string because the names serve as map keys and are assigned to the refuse field.
const std::string kRun(SaveLoad::SaveFileName);
const std::string kMeta(SaveLoad::SaveMetaFileName);

// Storage and log are new for each test, but Game::current is static and would carry a game from
// one test into the next.
class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override { Game::current.reset(); }
    void TearDown() override { Game::current.reset(); }

    FakeStorage storage;
    Log log;
};

TEST_F(SaveLoadTest, SaveWritesBothFilesAndLoadReadsThemBack) {
    Game& game = Game::Create();
    game.player.GameType = 1;
    game.player.MapNum = 12;
    game.player.AddVorlans("knight", 5);
    game.playerMeta.BestAdventureMap = 12;
    // The comparison after loading is exact, so the float must come back unchanged, not merely
    // close.
    game.playerMeta.SoundEffVol = 0.3f;

    EXPECT_TRUE(SaveLoad::Save(storage, log));
    EXPECT_TRUE(log.TakeNew().empty());
    // Compares whole bytes: the run file is the codec's output with nothing before or after it.
    EXPECT_EQ(storage.files.at(kRun), *RecordCodec::EncodePlayer(game.player));
    EXPECT_EQ(SaveLoad::LoadPlayer(storage), game.player);
    EXPECT_EQ(SaveLoad::LoadMeta(storage), game.playerMeta);
}

TEST_F(SaveLoadTest, SaveMetaWritesOnlyTheSettings) {
    Game::Create().playerMeta.CompletedCampaign = true;
    EXPECT_TRUE(SaveLoad::SaveMeta(storage, log));
    EXPECT_FALSE(storage.Exists(kRun));
    EXPECT_TRUE(SaveLoad::LoadMeta(storage).CompletedCampaign);
}

// SetUp left no current game, so both calls must fail before they touch the storage, and each logs
// its own line.
TEST_F(SaveLoadTest, SavingWithoutAGameWritesNothing) {
    EXPECT_FALSE(SaveLoad::Save(storage, log));
    EXPECT_FALSE(SaveLoad::SaveMeta(storage, log));
    EXPECT_TRUE(storage.files.empty());
    EXPECT_EQ(log.TakeNew(),
              (std::vector<std::string>{"Save Error: Game is null.", "Save Error: Game is null."}));
}

TEST_F(SaveLoadTest, AFailedWriteEndsTheSaveAndKeepsTheOldFile) {
    Game& game = Game::Create();
    ASSERT_TRUE(SaveLoad::Save(storage, log));
    const auto oldRun = storage.files.at(kRun);
    // Both records change, so a write that should not have happened would show up as different
    // bytes below.
    game.player.MapNum = 2;
    game.playerMeta.BestStoryMap = 2;

    storage.refuse = kRun;  // the settings are not written after a failed run file
    const auto oldMeta = storage.files.at(kMeta);
    EXPECT_FALSE(SaveLoad::Save(storage, log));
    EXPECT_EQ(storage.files.at(kRun), oldRun);
    EXPECT_EQ(storage.files.at(kMeta), oldMeta);
    // Taking the line here also clears it, so the count at the end covers the second failure
    // alone.
    ASSERT_EQ(log.TakeNew().size(), 1u);

    storage.refuse = kMeta;  // the run file already written stays
    EXPECT_FALSE(SaveLoad::Save(storage, log));
    // There is no rollback: the run is now at map 2 while the settings file still holds the older
    // record.
    EXPECT_EQ(SaveLoad::LoadPlayer(storage)->MapNum, 2);
    EXPECT_EQ(storage.files.at(kMeta), oldMeta);
    EXPECT_EQ(log.TakeNew().size(), 1u);
}

// The two loaders report failure differently: a run comes back as an empty optional, while
// settings fall back to a default record, so the caller always has something to use.
TEST_F(SaveLoadTest, MissingOrBadFilesReadAsNoRunAndDefaultSettings) {
    std::string why;
    EXPECT_FALSE(SaveLoad::LoadPlayer(storage, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(SaveLoad::LoadMeta(storage), PlayerMeta{});

    storage.files[kRun] = {0, 1, 2, 3};
    // These bytes decode well but hold the wrong record, so the reason has to name the type that
    // was expected.
    storage.files[kMeta] = *RecordCodec::EncodePlayer(Player{});  // a run where the settings belong
    EXPECT_FALSE(SaveLoad::LoadPlayer(storage));
    EXPECT_EQ(SaveLoad::LoadMeta(storage, &why), PlayerMeta{});
    EXPECT_NE(why.find("PlayerMeta"), std::string::npos) << why;

    // One byte past the codec's limit. A read bounded by that limit returns nothing, just as for a
    // missing file.
    storage.files[kRun].assign(NrbfLimits{}.maxBytes + 1, 0);  // too large to be read at all
    EXPECT_FALSE(SaveLoad::LoadPlayer(storage));
}

TEST_F(SaveLoadTest, DeleteRemovesBothAndDoesNothingWhenThereIsNothing) {
    SaveLoad::DeleteSavedData(storage);
    // Deletion looks for the files first; a blind delete would have raised the counter.
    EXPECT_EQ(storage.deletes, 0);
    EXPECT_TRUE(log.TakeNew().empty());

    Game::Create();
    ASSERT_TRUE(SaveLoad::Save(storage, log));
    storage.refuse = kRun;  // one failure does not stop the other deletion
    SaveLoad::DeleteSavedData(storage);
    EXPECT_TRUE(storage.Exists(kRun));
    EXPECT_FALSE(storage.Exists(kMeta));
    storage.refuse.clear();
    // Only the run file is left by now, so a second call finishes what the first could not.
    SaveLoad::DeleteSavedData(storage);
    EXPECT_TRUE(storage.files.empty());
}

const std::string kBackup(SaveLoad::BackupFileName);

// The run file's map goes 3, 4, damaged, 5, 6, while the backup stays at 3 from the second save
// on: first because the damaged file is not copied, then because the backup refuses the write.
TEST_F(SaveLoadTest, EachSaveKeepsThePreviousGoodRunAsItsBackup) {
    Game& game = Game::Create();
    game.player.MapNum = 3;
    ASSERT_TRUE(SaveLoad::Save(storage, log));
    EXPECT_FALSE(storage.Exists(kBackup));  // nothing to keep yet
    const auto third = storage.files.at(kRun);

    game.player.MapNum = 4;
    ASSERT_TRUE(SaveLoad::Save(storage, log));
    EXPECT_EQ(storage.files.at(kBackup), third);

    storage.files[kRun] = {0, 1, 2, 3};  // damaged: the next save must not back it up
    game.player.MapNum = 5;
    ASSERT_TRUE(SaveLoad::Save(storage, log));
    EXPECT_EQ(storage.files.at(kBackup), third);

    storage.refuse = kBackup;  // a backup that cannot be written does not stop the save
    game.player.MapNum = 6;
    // The run file holds a good map 5 here, so this save does have something to back up and meets
    // the refusal.
    EXPECT_TRUE(SaveLoad::Save(storage, log));
    EXPECT_EQ(SaveLoad::LoadPlayer(storage)->MapNum, 6);
    // The log was not read earlier in this test, so this covers all four saves, including the one
    // over a damaged file.
    EXPECT_TRUE(log.TakeNew().empty());

    storage.refuse.clear();
    SaveLoad::DeleteSavedData(storage);
    EXPECT_TRUE(storage.files.empty());
}

TEST_F(SaveLoadTest, ADamagedRunFallsBackToItsBackupWithAMessage) {
    Game& game = Game::Create();
    game.player.MapNum = 8;
    ASSERT_TRUE(SaveLoad::Save(storage, log));
    game.player.MapNum = 9;
    // After two saves the run file holds map 9 and the backup map 8, so the number loaded tells
    // which file it came from.
    ASSERT_TRUE(SaveLoad::Save(storage, log));

    EXPECT_EQ(SaveLoad::LoadPlayerOrBackup(storage, log)->MapNum, 9);  // a good file needs no backup
    EXPECT_TRUE(log.TakeNew().empty());

    // Half of the stream keeps its beginning, so decoding starts and then runs out of bytes.
    storage.files[kRun].resize(storage.files[kRun].size() / 2);
    EXPECT_FALSE(SaveLoad::LoadPlayer(storage));  // the run file alone still reads as no run
    EXPECT_EQ(SaveLoad::LoadPlayerOrBackup(storage, log)->MapNum, 8);
    const std::vector<std::string> lines = log.TakeNew();
    ASSERT_EQ(lines.size(), 2u);
    // Only the two ends of the line are compared, which leaves the detail in the middle free to
    // change.
    EXPECT_TRUE(lines[0].starts_with("The run file cannot be read (stream ends early")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("); the previous save is offered.")) << lines[0];
    EXPECT_EQ(lines[1], SaveLoad::RestoredMessage);
    // A run counts as lost only when the backup cannot be read either; here it still can.
    EXPECT_FALSE(SaveLoad::RunLost(storage));

    storage.files[kBackup] = {9, 9};  // both damaged: no run, and the player is told
    EXPECT_FALSE(SaveLoad::LoadPlayerOrBackup(storage, log));
    // One line instead of two, since nothing was restored.
    EXPECT_EQ(log.TakeNew().size(), 1u);
    EXPECT_TRUE(SaveLoad::RunLost(storage));
    storage.files.erase(kRun);  // a deleted run is not brought back from its backup
    // A readable backup is put back, so the missing run file is the only possible reason for the
    // empty result.
    storage.files[kBackup] = *RecordCodec::EncodePlayer(game.player);
    EXPECT_FALSE(SaveLoad::LoadPlayerOrBackup(storage, log));
    EXPECT_TRUE(log.TakeNew().empty());
}

// Runs the continue path on a whole engine, with or without a loader, and looks at the scene load
// that was requested; no frame is stepped, so the request stays pending.
class LoadGameTest : public ::testing::Test {
protected:
    void SetUp() override { Game::current.reset(); }
    void TearDown() override { Game::current.reset(); }

    // Saves a run of that kind and leaves a different run in memory.
    void SaveRun(int gameType, int mapNum) {
        Game& game = Game::Create();
        game.player.GameType = gameType;
        game.player.MapNum = mapNum;
        game.player.AddVorlans("knight", 6);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(SaveLoad::Save(engine->storage(), engine->log()));
        saved = game.player;
        // Emptying the run in memory means that a later match with the saved copy can only come
        // from loading.
        game.player = Player{};
    }
    // Without a transition the loader asks for the scene at once.
    LevelLoader& Loader() {
        auto& loader = engine->scene().CreateObject("LevelLoader")->AddComponent<LevelLoader>();
        loader.transitionTime = 0;
        return loader;
    }

    std::unique_ptr<Engine> engine = test::MakeEngine();
    Player saved;
};

// Map 10 of game type 1 is a multiple of five, so the loader's scene changes from Title to
// RandTown.
TEST_F(LoadGameTest, ThroughTheLoaderMovesOnToTheRunsScene) {
    SaveRun(1, 10);
    LevelLoader& loader = Loader();
    loader.NextScene = "Title";
    EXPECT_TRUE(loader.ContinueSavedRun());
    EXPECT_EQ(Game::current->player, saved);
    EXPECT_EQ(loader.NextScene, "RandTown");
    EXPECT_EQ(engine->scene().PendingLoad(), "RandTown");
}

// Game type 2 has no scene of its own to continue in: the run is still loaded, and the loader goes
// to the scene it already had.
TEST_F(LoadGameTest, AnotherGameTypeKeepsTheLoadersScene) {
    SaveRun(2, 4);
    LevelLoader& loader = Loader();
    loader.NextScene = "Title";
    EXPECT_TRUE(loader.ContinueSavedRun());
    EXPECT_EQ(Game::current->player, saved);
    EXPECT_EQ(engine->scene().PendingLoad(), "Title");

    // Clears both effects of the first continue, so that what follows shows the direct call alone.
    Game::current->player = Player{};
    engine->scene().TakePendingLoad();
    EXPECT_TRUE(SaveLoad::LoadGame(*engine));  // without a loader, nothing further happens
    EXPECT_EQ(Game::current->player, saved);
    EXPECT_FALSE(engine->scene().PendingLoad());
}

TEST_F(LoadGameTest, WithoutALoaderTheSceneLoadsDirectly) {
    SaveRun(0, 4);
    EXPECT_TRUE(SaveLoad::LoadGame(*engine));
    EXPECT_EQ(Game::current->player, saved);
    EXPECT_EQ(engine->scene().PendingLoad(), "City1");
}

TEST_F(LoadGameTest, NoRunFileLeavesTheMapAndTheRunUntouched) {
    Game& game = Game::Create();
    game.player.MapNum = 7;
    const Player before = game.player;
    LevelLoader& loader = Loader();
    loader.NextScene = "Title";
    EXPECT_FALSE(loader.ContinueSavedRun());
    EXPECT_FALSE(SaveLoad::LoadGame(*engine));
    EXPECT_EQ(Game::current->player, before);
    EXPECT_EQ(loader.NextScene, "Title");
    EXPECT_FALSE(engine->scene().PendingLoad());
    // Each of the two attempts logs one line, and neither asks for a scene.
    EXPECT_EQ(engine->log().TakeNew(),
              (std::vector<std::string>{"No saved file found.", "No saved file found."}));
}

TEST_F(LoadGameTest, ContinuingADamagedRunOpensTheBackupsMap) {
    SaveRun(0, 5);
    // SaveRun emptied the run in memory, so it is put back before moving on to map 6.
    Game::current->player = saved;
    Game::current->player.MapNum = 6;
    ASSERT_TRUE(SaveLoad::Save(engine->storage(), engine->log()));
    // Writes past Save, so the backup keeps map 5. Loading therefore gives the first saved run and
    // opens Story5, not map 6.
    ASSERT_TRUE(engine->storage().Write(SaveLoad::SaveFileName, std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(SaveLoad::LoadGame(*engine));
    EXPECT_EQ(Game::current->player, saved);
    EXPECT_EQ(engine->scene().PendingLoad(), "Story5");
    EXPECT_EQ(engine->log().TakeNew(),
              (std::vector<std::string>{
                  "The run file cannot be read (no stream header (at byte 1)); the previous save is offered.",
                  std::string(SaveLoad::RestoredMessage)}));
}

// Whatever takes the run file's place on the disk, the readable backup is offered, with the reason.
TEST(SaveLoadDiskTest, ARunFileThatIsNoFileOffersTheBackup) {
    namespace fs = std::filesystem;
    // The link points at the readable backup, so following it would load a run without any
    // complaint; the expected message shows it is refused. A plain open of a pipe with no writer
    // would wait forever. The lambdas capture nothing, which lets them convert to function
    // pointers.
    const struct {
        const char* what;
        void (*make)(const fs::path&);
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "VorlansBackup.vl", p); }},
        {"a pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        // The process id keeps test processes running at the same time apart. All cases share the
        // path, so it is emptied first.
        const fs::path dir = fs::temp_directory_path() / ("vorlans-runfile-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        DirectoryStorage storage(dir);
        Log log;
        Game& game = Game::Create();
        game.player.MapNum = 8;
        ASSERT_TRUE(SaveLoad::Save(storage, log));
        ASSERT_TRUE(SaveLoad::Save(storage, log));  // the first run is now the backup too
        // The real file must go first, because none of the three makers replaces an existing file.
        fs::remove(dir / "Vorlans.vl");
        c.make(dir / "Vorlans.vl");
        // Drops whatever the saves logged, so the two lines counted below come from the load.
        log.TakeNew();
        const std::optional<Player> run = SaveLoad::LoadPlayerOrBackup(storage, log);
        ASSERT_TRUE(run) << c.what;
        EXPECT_EQ(run->MapNum, 8) << c.what;
        const std::vector<std::string> lines = log.TakeNew();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0], "The run file cannot be read (it is not a file); the previous save is offered.")
            << c.what;
        fs::remove_all(dir);
        // There is no fixture here to clear the shared game.
        Game::current.reset();
    }
}

TEST(ContinueSceneTest, SceneForEachKindOfRun) {
    struct Case {
        int gameType, mapNum;
        std::optional<std::string> scene;
    };
    // For type 1, multiples of five give the town (5, 10) and the others a level (1, 11). For type
    // 0, maps 0 to 3 are tutorials, 4 is City1, and the samples from 5 up are stories under their
    // own number. Types 2 and -1 give no scene.
    const Case cases[] = {
        {1, 10, "RandTown"},   {1, 5, "RandTown"},  {1, 11, "RandLevel"}, {1, 1, "RandLevel"},
        {0, 1, "Tutorial1"},   {0, 3, "Tutorial3"}, {0, 4, "City1"},      {0, 5, "Story5"},
        {0, 9, "Story9"},      {0, 16, "Story16"},  {0, 0, "Tutorial0"},  {2, 4, std::nullopt},
        {-1, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        Player player;
        player.GameType = c.gameType;
        player.MapNum = c.mapNum;
        EXPECT_EQ(SaveLoad::ContinueSceneName(player), c.scene) << c.gameType << "," << c.mapNum;
    }
}

}  // namespace
}  // namespace vl
