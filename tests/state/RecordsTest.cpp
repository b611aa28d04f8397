/*
 * Fixes the basic rules of the game state by literal values: the one current game, the default
 * records, roster growth, map names by game type and number, and the text-to-number helpers with
 * their fallback. Game::current outlives a single test, which is why its test clears it before and
 * after.
 */
#include <gtest/gtest.h>

#include <limits>

#include "state/Game.hpp"
#include "state/GlobalLookup.hpp"
#include "state/Lib.hpp"

namespace vl {
namespace {

TEST(GameTest, CreateReplacesTheCurrentGameWithDefaults) {
    Game::current.reset();
    Game& first = Game::Create();
    EXPECT_EQ(Game::current.get(), &first);
    first.player.MapNum = 9;
    first.playerMeta.MusicVolume = 0.5f;

    // The second Create replaces the game that first refers to, so first must not be used from
    // here on.
    Game& second = Game::Create();
    EXPECT_EQ(Game::current.get(), &second);
    EXPECT_EQ(second.player, Player{});
    EXPECT_EQ(second.playerMeta, PlayerMeta{});
    Game::current.reset();
}

TEST(PlayerTest, FreshPlayerHasTheDocumentedDefaults) {
    const Player player;
    EXPECT_EQ(player.GameType, 0);
    // A stream that leaves out MapNum decodes to this 1, as the reordered and nested streams in
    // RecordCodecTest expect.
    EXPECT_EQ(player.MapNum, 1);
    EXPECT_TRUE(player.Vorlans.empty());
    EXPECT_EQ(player.Vorlans.Capacity(), 0);
    EXPECT_EQ(player.Seed, 0);
    EXPECT_EQ(player.MapName, "Unknown");
    EXPECT_EQ(player.debug, "");

    const PlayerMeta meta;
    EXPECT_FALSE(meta.CompletedTutorial);
    EXPECT_FALSE(meta.CompletedCampaign);
    EXPECT_EQ(meta.BestAdventureMap, 0);
    EXPECT_EQ(meta.BestStoryMap, 0);
    EXPECT_EQ(meta.MusicVolume, 1.0f);
    EXPECT_EQ(meta.SoundEffVol, 1.0f);
}

TEST(PlayerTest, RosterGrowsAndCountsChangesAsTheFormatsListDoes) {
    Player player;
    player.AddVorlans("knight", 4);
    player.AddVorlans("knight", 4);
    ASSERT_EQ(player.Vorlans.size(), 2u);
    EXPECT_NE(&player.Vorlans[0], &player.Vorlans[1]);
    player.Vorlans[0].Power = 7;  // two entries, not one shared
    EXPECT_EQ(player.Vorlans[1].Power, 4);
    EXPECT_EQ(player.Vorlans.Capacity(), 4);
    EXPECT_EQ(player.Vorlans.Version(), 2);

    // Three more entries make five, which passes the capacity of 4 and takes it to 8.
    for (int i = 0; i < 3; ++i)
        player.AddVorlans("ranger", i);
    EXPECT_EQ(player.Vorlans.Capacity(), 8);
    EXPECT_EQ(player.Vorlans.back().Class, "ranger");

    player.ClearVorlans();  // keeps the capacity, counts as a change
    EXPECT_TRUE(player.Vorlans.empty());
    EXPECT_EQ(player.Vorlans.Capacity(), 8);
    // Two adds, three adds and one clear make 6; setting Power on an entry was not counted.
    EXPECT_EQ(player.Vorlans.Version(), 6);
}

TEST(GlobalLookupTest, MapNames) {
    struct Case {
        int gameType, mapNum;
        const char* name;
    };
    // Type 0 has names for maps 1 to 16, type 1 builds Level and the number even for 0 and below,
    // and the other types tried give Unknown.
    const Case cases[] = {
        {0, 0, "Unknown"},          {0, 1, "Tutorial"},
        {0, 2, "Tutorial"},         {0, 3, "Tutorial"},
        {0, 4, "Queensdale"},       {0, 5, "Pastoral"},
        {0, 6, "The River"},        {0, 7, "Forest's Edge"},
        {0, 8, "Thief Way"},        {0, 9, "Assassins in the Mist"},
        {0, 10, "The Wall"},        {0, 11, "City Brawl I"},
        {0, 12, "City Brawl II"},   {0, 13, "Castle Way"},
        {0, 14, "The Great Hall"},  {0, 15, "The Treasure Room"},
        {0, 16, "The Throne Room"}, {0, 17, "Unknown"},
        {0, -1, "Unknown"},         {1, 0, "Level 0"},
        {1, 7, "Level 7"},          {1, -3, "Level -3"},
        {1, 123, "Level 123"},      {2, 5, "Unknown"},
        {-1, 1, "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(English(GlobalLookup::MapName(c.gameType, c.mapNum)), c.name)
            << c.gameType << "," << c.mapNum;
    }
}

// The whole text must be a number: a sign and surrounding white space are accepted, while a
// trailing letter, a fraction or a second sign gives the fallback.
TEST(LibTest, StoIParsesOrFallsBack) {
    EXPECT_EQ(Lib::StoI("12", 5), 12);
    EXPECT_EQ(Lib::StoI("abc", 5), 5);
    EXPECT_EQ(Lib::StoI(static_cast<const char*>(nullptr), 5), 5);
    EXPECT_EQ(Lib::StoI("", 5), 5);
    EXPECT_EQ(Lib::StoI(" -42\n", 5), -42);
    EXPECT_EQ(Lib::StoI("+7", 5), 7);
    EXPECT_EQ(Lib::StoI("2147483647", 5), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Lib::StoI("2147483648", 5), 5);  // out of range
    EXPECT_EQ(Lib::StoI("12x", 5), 5);
    EXPECT_EQ(Lib::StoI("1.5", 5), 5);
    EXPECT_EQ(Lib::StoI("+-1", 5), 5);
}

TEST(LibTest, StoFParsesOrFallsBack) {
    EXPECT_EQ(Lib::StoF("0.25", 1.0f), 0.25f);
    EXPECT_EQ(Lib::StoF(" -1.5e2 ", 1.0f), -150.0f);
    EXPECT_EQ(Lib::StoF("+3", 1.0f), 3.0f);
    EXPECT_EQ(Lib::StoF("abc", 1.0f), 1.0f);
    EXPECT_EQ(Lib::StoF(static_cast<const char*>(nullptr), 2.0f), 2.0f);
    EXPECT_EQ(Lib::StoF("1,5", 1.0f), 1.0f);
    // Too large for a float, so the fallback is returned and not infinity.
    EXPECT_EQ(Lib::StoF("1e999", 1.0f), 1.0f);
}

}  // namespace
}  // namespace vl
