// The map in play as a record: it reads back as written, and anything else is refused with a
// reason, set aside with a line in the log, and never touches the two save files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/MapInPlay.hpp"
#include "state/SaveLoad.hpp"

namespace vl {
namespace {

// A sound record that the tests below write out, damage or compare. Its cycles run 0, 0, 1, 2 and
// never go back, as the reader demands, and the negative seed shows that the sign survives.
MapInPlay Sample() {
    MapInPlay r;
    r.scene = "Story7";
    r.run.GameType = 0;
    r.run.MapNum = 7;
    r.run.Seed = -12;
    r.run.MapName = "The River";
    r.run.AddVorlans("knight", 4);
    r.run.AddVorlans("ranger", 3);
    r.moves = {
        {0, false, false, 3, 2}, {0, false, false, 6, 0}, {1, true, false, 0, 0}, {2, true, true, 0, 0}};
    return r;
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(MapInPlayTest, ReadsBackExactlyAsWritten) {
    const MapInPlay r = Sample();
    Expected<MapInPlay> back = MapInPlay::FromJson(r.ToJson());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, r);
    // The last of the sample's moves is in cycle 2.
    EXPECT_EQ(back->LastCycle(), 2);
}

TEST(MapInPlayTest, ATextThatIsNotUtf8IsStillWritten) {
    MapInPlay r = Sample();
    // The byte ff can stand nowhere in UTF-8, and nlohmann's dump throws on such a text unless
    // told otherwise.
    r.run.MapName = "The \xff River";
    Expected<MapInPlay> back = MapInPlay::FromJson(r.ToJson());
    ASSERT_TRUE(back) << back.error();
    // The bad byte comes back as U+FFFD, the bytes ef bf bd, so this record does not equal the one
    // written and only the name is compared.
    EXPECT_EQ(back->run.MapName, "The \xef\xbf\xbd River");
}

TEST(MapInPlayTest, RefusesDamagedRecordsWithAReason) {
    const std::string good = Sample().ToJson();
    // Replaces one top-level key of a sound record, so the reason can come only from that key. The
    // value is itself JSON text: "2" gives a number, "\"1\"" a string.
    auto with = [&](const char* key, const char* value) {
        nlohmann::json j = nlohmann::json::parse(good);
        j[key] = nlohmann::json::parse(value);
        return j.dump();
    };
    // Reasons name the place by key and index: in [[1, 1, 1], [0, 1, 1]] the cycle falls from 1 to
    // 0 at the second move, hence moves[1]. The last text is all spaces and no JSON either, yet
    // the answer is about its size, so the size has to be checked before the parsing.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not JSON"},
        {good.substr(0, good.size() / 2), "not JSON"},
        {"[1, 2]", "expected an object"},
        {with("version", "2"), "version 2 is not 1"},
        {with("version", "\"1\""), "version: expected a whole number"},
        {with("scene", "\"\""), "scene: empty"},
        {with("scene", ("\"" + std::string(300, 'a') + "\"").c_str()), "scene: expected a short text"},
        {with("run", "7"), "run: expected an object"},
        {with("run", R"({"GameType": 3, "MapNum": 1, "Seed": 0, "MapName": "", "Vorlans": []})"),
         "run.GameType: 3 is out of range"},
        {with("run", R"({"GameType": 0, "MapNum": 1, "Seed": 99999999999, "MapName": "", "Vorlans": []})"),
         "run.Seed: 99999999999 is out of range"},
        {with("run", R"({"GameType": 0, "MapNum": 1, "Seed": 0, "MapName": "", "Vorlans": [{"Class": 1}]})"),
         "run.Vorlans: Class: expected a short text"},
        {with("moves", "{}"), "moves: expected a list"},
        {with("moves", "[[0, 7, 1]]"), "moves[0]: the cell is off the board"},
        {with("moves", "[[0, -1, 1]]"), "moves[0]: the cell is off the board"},
        {with("moves", "[[1, 1, 1], [0, 1, 1]]"), "moves[1]: the cycle goes back or is out of range"},
        {with("moves", "[[0, 1]]"), "moves[0]: expected [cycle, x, y] or [cycle, \"finish\"]"},
        {with("moves", "[[0, \"stop\"]]"), "moves[0]: expected [cycle, x, y] or [cycle, \"finish\"]"},
        {with("moves", "[[0, 1.5, 1]]"), "moves[0]: expected whole numbers"},
        {std::string(MapInPlay::MaxBytes + 1, ' '), "larger than any map in play"},
    };
    for (const auto& c : cases) {
        Expected<MapInPlay> r = MapInPlay::FromJson(c.text);
        // Only the first 200 characters are shown, since the oversized text would flood the
        // output.
        ASSERT_FALSE(r) << c.text.substr(0, 200);
        EXPECT_EQ(r.error(), c.reason) << c.text.substr(0, 200);
    }
    nlohmann::json many = nlohmann::json::parse(good);
    many["moves"] = nlohmann::json::array();
    // The <= makes one move more than MaxMoves. Each move is sound by itself, with its cell on the
    // board and its cycle not going back, so the count alone is at fault.
    for (std::size_t i = 0; i <= MapInPlay::MaxMoves; ++i)
        many["moves"].push_back({0, 1, 1});
    EXPECT_EQ(MapInPlay::FromJson(many.dump()).error(), "moves: more than any map takes");
}

TEST(MapInPlayTest, OnlyASoundRecordOfThisRunAndMapIsTakenTheRestIsSetAsideBesideTheSaves) {
    const MapInPlay r = Sample();
    Player otherRun = r.run;
    // The ranger's power goes from 3 to 2 and nothing else changes: one differing piece is enough
    // to make it another run.
    otherRun.Vorlans[1].Power = 2;
    const std::vector<std::uint8_t> run{1, 2, 3}, meta{4, 5};
    const struct {
        std::string text;
        Player run;
        std::string scene;
        const char* reason;  // empty: taken
    } cases[] = {
        {r.ToJson(), r.run, "Story7", ""},
        {r.ToJson(), otherRun, "Story7", "it belongs to another run"},
        {r.ToJson(), r.run, "Story8", "it belongs to another map"},
        {r.ToJson().substr(0, 40), r.run, "Story7", "not JSON"},
    };
    for (const auto& c : cases) {
        // Storage and log are new for each case, so a file set aside or a line logged by one case
        // cannot show up in the next.
        MemoryStorage storage;
        Log log;
        storage.Write(SaveLoad::SaveFileName, run);
        storage.Write(SaveLoad::SaveMetaFileName, meta);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.text.data());
        storage.Write(MapInPlay::FileName, std::span<const std::uint8_t>(bytes, c.text.size()));
        // The run and scene given here are those being played; the stored record must match both
        // to be taken.
        std::optional<MapInPlay> taken = MapInPlay::Take(storage, log, c.run, c.scene);
        const std::vector<std::string> lines = log.TakeNew();
        // An empty reason marks the case where the record is taken, which must leave the log
        // silent.
        if (!*c.reason) {
            ASSERT_TRUE(taken) << lines.size();
            EXPECT_EQ(*taken, r);
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_FALSE(taken) << c.reason;
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], std::string("The map in play was set aside (") + c.reason +
                                    "); the map starts afresh.");
            // Setting aside moves the record: it is gone from its own name, so it will not be
            // found there again, and its bytes are kept unchanged under the refused name.
            EXPECT_FALSE(storage.Exists(MapInPlay::FileName));
            EXPECT_EQ(Text(*storage.Read("/VorlansResume.refused.json", 1 << 20)), c.text);
        }
        // Checked for taken and refused records alike: neither outcome may alter a save.
        EXPECT_EQ(*storage.Read(SaveLoad::SaveFileName, 100), run);
        EXPECT_EQ(*storage.Read(SaveLoad::SaveMetaFileName, 100), meta);
    }
}

// The fuzzer's seeds and any damaged file it found: the sound ones read, the others are refused.
TEST(MapInPlayTest, TheFuzzCorpusReadsOrIsRefused) {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(VORLANS_TEST_DIR "/state/resume-corpus")) {
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Expected<MapInPlay> r = MapInPlay::FromJson(text);
        // The name decides: a file that starts with "bad-" must be refused, and one with any other
        // name must read.
        EXPECT_EQ(r.ok(), !e.path().filename().string().starts_with("bad-")) << e.path() << ": " << r.error();
        ++files;
    }
    // Without this an empty corpus folder would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace vl
