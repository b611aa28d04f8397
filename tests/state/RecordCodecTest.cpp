/*
 * Pins down the binary save format from both sides: what RecordCodec writes must match stored
 * files and hand-built streams byte for byte, and what it reads must give the expected record or
 * an error with a reason. NrbfBytes builds streams through chained calls that append fields in
 * stream order. RunPrefix, ListRecord, ItemsArray and Entry build roster streams in pieces and
 * must be called in the order of the bytes. Object ids tie these pieces together: 1 is the player,
 * 3 the list, 4 its array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "state/NrbfBytes.hpp"
#include "state/RecordCodec.hpp"

namespace vl {
namespace {

using test::NrbfBytes;

constexpr std::string_view kLib = RecordCodec::kLibraryName;

// A file that cannot be opened gives an empty vector, not an error, so the caller has to notice
// that itself.
std::vector<std::uint8_t> ReadCorpusFile(const std::string& name) {
    std::ifstream in(std::string(VORLANS_TEST_DIR) + "/state/corpus/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The records behind the files that Debian's Mono wrote in tests/state/corpus.
Player MonoTwoEntries() {
    Player p;
    p.MapNum = 5;
    p.Seed = 123;
    p.MapName = "Pastoral";
    p.debug = "dbg";
    p.AddVorlans("ranger", 3);
    p.AddVorlans("knight", 4);
    return p;
}

Player MonoCleared() {
    Player p;
    p.GameType = 1;
    p.MapNum = 10;
    p.Seed = 999;
    // Five adds grow the capacity from 0 to 4 to 8, ClearVorlans keeps it, and the two adds after
    // it leave size 2, capacity 8 and version 5 + 1 + 2 = 8.
    for (int i = 0; i < 5; ++i)
        p.AddVorlans("knight", i);
    p.ClearVorlans();
    p.AddVorlans("cleric", 7);
    p.AddVorlans("cleric", 7);
    return p;
}

PlayerMeta MonoCustomMeta() {
    PlayerMeta m;
    m.CompletedTutorial = true;
    m.BestAdventureMap = 12;
    m.BestStoryMap = 16;
    m.MusicVolume = 0.25f;
    m.SoundEffVol = 0.5f;
    return m;
}

// Each record is compared both ways: encoded against the file, and the file decoded against the
// record. A mistake made alike in encoder and decoder would pass a mere round trip but not this.
TEST(RecordCodecTest, WritesTheSameBytesAsTheReferenceSerializer) {
    const std::pair<const char*, Player> runs[] = {
        {"run-mono-default.vl", Player{}},
        {"run-mono-two.vl", MonoTwoEntries()},
        {"run-mono-cleared.vl", MonoCleared()},  // capacity 8, two entries, a repeated text
    };
    for (const auto& [file, player] : runs) {
        const auto expected = ReadCorpusFile(file);
        ASSERT_FALSE(expected.empty()) << file;
        const auto written = RecordCodec::EncodePlayer(player);
        ASSERT_TRUE(written) << file << ": " << written.error();
        EXPECT_EQ(*written, expected) << file;
        const Expected<Player> decoded = RecordCodec::DecodePlayer(expected);
        ASSERT_TRUE(decoded.ok()) << file << ": " << decoded.error();
        EXPECT_EQ(*decoded, player) << file;
    }
    const std::pair<const char*, PlayerMeta> metas[] = {
        {"meta-mono-default.vl", PlayerMeta{}},
        {"meta-mono-custom.vl", MonoCustomMeta()},
    };
    for (const auto& [file, meta] : metas) {
        const auto expected = ReadCorpusFile(file);
        EXPECT_EQ(RecordCodec::EncodeMeta(meta), expected) << file;
        const Expected<PlayerMeta> decoded = RecordCodec::DecodeMeta(expected);
        ASSERT_TRUE(decoded.ok()) << file << ": " << decoded.error();
        EXPECT_EQ(*decoded, meta) << file;
    }
}

TEST(RecordCodecTest, SettingsFileLayout) {
    NrbfBytes b;
    b.Header().Library(2, kLib).U8(5).I32(1).Str("PlayerMeta").I32(6);
    for (auto name : {"CompletedTutorial", "CompletedCampaign", "BestAdventureMap", "BestStoryMap",
                      "MusicVolume", "SoundEffVol"}) {
        b.Str(name);
    }
    // Six zeros mark every member as a primitive, then come the six primitive types: 1 for
    // Boolean, 8 for Int32, 11 for Single. The closing 2 is the library id declared above.
    b.Raw({0, 0, 0, 0, 0, 0, 1, 1, 8, 8, 11, 11}).I32(2);
    // The values follow in the order of the names. Floats go in as their bit pattern through I32,
    // because both take four bytes; SoundEffVol is left at its default of 1.0f in the record.
    b.Raw({0, 1}).I32(3).I32(-2).I32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(0.75f)));
    b.I32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(1.0f))).End();

    PlayerMeta meta;
    meta.CompletedCampaign = true;
    meta.BestAdventureMap = 3;
    meta.BestStoryMap = -2;
    meta.MusicVolume = 0.75f;
    EXPECT_EQ(RecordCodec::EncodeMeta(meta), b.bytes);
}

TEST(RecordCodecTest, RandomRecordsSurviveARoundTrip) {
    std::mt19937 rng(20240611);
    auto number = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto text = [&]() {
        // The pieces mix an empty text, UTF-8 characters of two, three and four bytes, a quote and
        // a control character; joining up to four can also repeat a text across entries.
        static const char* const pieces[] = {"knight", "ranger", "", "é", "日本", "🐉", " ", "a\"b", "\x01"};
        std::string s;
        for (int n = number(0, 4); n > 0; --n)
            s += pieces[number(0, 8)];
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        Player player;
        player.GameType = number(-2, 3);
        player.MapNum = number(INT32_MIN, INT32_MAX);
        player.Seed = number(0, 999);
        player.MapName = text();
        player.debug = text();
        for (int step = number(0, 40); step > 0; --step) {
            // Roughly one step in ten clears the roster, which can leave a capacity larger than
            // the size and so null slots in the items array.
            if (number(0, 9) == 0) {
                player.ClearVorlans();
            } else {
                player.AddVorlans(text(), number(INT32_MIN, INT32_MAX));
            }
        }
        const auto bytes = RecordCodec::EncodePlayer(player);
        ASSERT_TRUE(bytes);
        const Expected<Player> decoded = RecordCodec::DecodePlayer(*bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(*decoded, player);
        const auto again = RecordCodec::EncodePlayer(*decoded);
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(*again, *bytes);

        PlayerMeta meta;
        meta.CompletedTutorial = number(0, 1) == 1;
        meta.CompletedCampaign = number(0, 1) == 1;
        meta.BestAdventureMap = number(INT32_MIN, INT32_MAX);
        meta.BestStoryMap = number(0, 16);
        meta.MusicVolume = static_cast<float>(number(0, 1000)) / 1000.0f;
        // Bits from 0 to 0x7F7FFFFF cover the non-negative finite floats, denormals included.
        // Infinity starts at 0x7F800000 and NaN lies beyond it; a NaN does not equal itself, so it
        // would spoil the comparison below.
        meta.SoundEffVol = std::bit_cast<float>(static_cast<std::uint32_t>(number(0, 0x7F7FFFFF)));
        const Expected<PlayerMeta> decodedMeta = RecordCodec::DecodeMeta(RecordCodec::EncodeMeta(meta));
        ASSERT_TRUE(decodedMeta.ok()) << decodedMeta.error();
        EXPECT_EQ(*decodedMeta, meta);
    }
}

// Null runs change their record at 256 (one byte of count, then four): rosters whose free
// capacity sits on either side of that boundary are written and read back alike.
TEST(RecordCodecTest, RostersAroundTheNullRunBoundaryRoundTrip) {
    // The free slots, capacity minus entries, are 256, 255, 257, 255, 256, 1 and 1. The pairs with
    // one entry show that the run length counts, not the capacity.
    const std::pair<int, int> rosters[] = {{0, 256}, {0, 255}, {0, 257}, {1, 256}, {1, 257}, {0, 1}, {3, 4}};
    for (const auto& [entries, capacity] : rosters) {
        SCOPED_TRACE(std::to_string(entries) + " of " + std::to_string(capacity));
        Player player;
        player.Vorlans =
            VorlanList::Restore(std::vector<VorlanInfo>(static_cast<std::size_t>(entries)), capacity, 1);
        const auto bytes = RecordCodec::EncodePlayer(player);
        ASSERT_TRUE(bytes);
        const Expected<Player> decoded = RecordCodec::DecodePlayer(*bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(*decoded, player);
        EXPECT_EQ(decoded->Vorlans.Capacity(), capacity);
    }
}

// The reader goes by class and member names and by the stream's own structure, not by our layout.
TEST(RecordCodecTest, ReadsOtherLayoutsOfTheSameRecords) {
    const std::string list = "System.Collections.Generic.List`1[[VorlanInfo, Game]]";
    const std::string otherLib = "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

    // Members in another order, extra members, some missing, another library.
    NrbfBytes reordered;
    reordered.Header().Library(5, otherLib);
    reordered.U8(5).I32(1).Str("Player").I32(5).Str("Seed").Str("Extra").Str("MapName").Str("Vorlans").Str(
        "GameType");
    // Kinds come first for the five members (0 primitive, 1 string, 3 system class), then the
    // details of those that need them: Int32, Double, the list's class name and Int32. A string
    // has no detail, so the name follows the Double directly.
    reordered.Raw({0, 0, 1, 3, 0, 8, 6}).Str(list).U8(8).I32(5);
    // Values in member order: Seed 77, eight bytes of Extra, which the reader must step over by
    // the size of a Double, the text Wood, a reference to object 4 and GameType 1.
    reordered.I32(77).Raw({1, 2, 3, 4, 5, 6, 7, 8}).U8(6).I32(3).Str("Wood").U8(9).I32(4).I32(1);
    reordered.U8(4).I32(4).Str(list).I32(3).Str("_size").Str("_items").Str("_version");
    reordered.Raw({0, 4, 0, 8}).Str("VorlanInfo[]").I32(5).U8(8).I32(1).U8(9).I32(6).I32(3);
    // Object 6 is a one-dimensional array of length 2: a reference to entry 7 and a null. That
    // gives the capacity of 2 expected below.
    reordered.U8(7).I32(6).U8(0).I32(1).I32(2).U8(4).Str("VorlanInfo").I32(5).U8(9).I32(7).U8(10);
    reordered.U8(5).I32(7).Str("VorlanInfo").I32(3).Str("Power").Str("Class").Str("Level");
    reordered.Raw({0, 1, 0, 8, 8}).I32(5).I32(9).U8(6).I32(8).Str("mage").I32(2).End();

    // Classes without member types (taken from our classes), a string defined after its reference,
    // an object array for the items.
    NrbfBytes untyped;
    untyped.Header().Library(2, kLib);
    // Type 3 names the members but gives no types, so the reader has to know that GameType is an
    // Int32 to find where MapNum starts.
    untyped.U8(3).I32(1).Str("Player").I32(6);
    for (auto name : {"GameType", "MapNum", "Vorlans", "Seed", "MapName", "debug"})
        untyped.Str(name);
    // Library id 2, then the values: GameType 1, MapNum 4, a forward reference to list 3, Seed
    // 500, the text Level 4 and a null for debug, which reads as the empty text.
    untyped.I32(2).I32(1).I32(4).U8(9).I32(3).I32(500).U8(6).I32(20).Str("Level 4").U8(10);
    untyped.U8(2).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
    untyped.U8(9).I32(4).I32(1).I32(1);
    untyped.U8(16).I32(4).I32(1).U8(9).I32(5);
    untyped.U8(3).I32(5).Str("VorlanInfo").I32(2).Str("Class").Str("Power").I32(2).U8(9).I32(10).I32(6);
    // The text with id 10 arrives after the entry that refers to it, so that reference cannot be
    // resolved while the entry is being read.
    untyped.U8(6).I32(10).Str("archer").End();

    // Objects written inside the members that hold them, a library declared in the middle, and a
    // primitive with its own type in a member of type Object.
    NrbfBytes nested;
    nested.Header().Library(2, kLib);
    nested.U8(5).I32(1).Str("Player").I32(2).Str("Vorlans").Str("GameType").Raw({2, 2}).I32(2);
    nested.U8(4).I32(3).Str(list).I32(3).Str("_items").Str("_size").Str("_version");
    nested.Raw({4, 0, 0}).Str("VorlanInfo[]").I32(2).Raw({8, 8});
    nested.U8(7).I32(4).U8(0).I32(1).I32(1).U8(4).Str("VorlanInfo").I32(2);
    // The library record stands where the array's element is expected; it fills no slot, and the
    // class record after it becomes the element.
    nested.Library(7, otherLib).U8(5).I32(5).Str("VorlanInfo").I32(2).Str("Class").Str("Power");
    nested.Raw({1, 0, 8}).I32(7).U8(6).I32(6).Str("monk").I32(3);
    nested.I32(1).I32(1);             // _size, _version
    // Record type 8 is a primitive that carries its own type, here 8 for Int32, followed by the
    // value 1.
    nested.Raw({8, 8}).I32(1).End();  // GameType

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Player expected;
    };
    Player reorderedRun;
    reorderedRun.GameType = 1;
    reorderedRun.Seed = 77;
    reorderedRun.MapName = "Wood";
    reorderedRun.Vorlans = VorlanList::Restore({{"mage", 9}}, 2, 3);
    Player untypedRun;
    untypedRun.GameType = 1;
    untypedRun.MapNum = 4;
    untypedRun.Seed = 500;
    untypedRun.MapName = "Level 4";
    untypedRun.Vorlans = VorlanList::Restore({{"archer", 6}}, 1, 1);
    Player nestedRun;
    nestedRun.GameType = 1;
    nestedRun.Vorlans = VorlanList::Restore({{"monk", 3}}, 1, 1);
    const Case cases[] = {
        {"reordered", reordered.bytes, reorderedRun},
        {"untyped", untyped.bytes, untypedRun},
        {"nested", nested.bytes, nestedRun},
    };
    for (const Case& c : cases) {
        const Expected<Player> decoded = RecordCodec::DecodePlayer(c.bytes);
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error();
        EXPECT_EQ(*decoded, c.expected) << c.name;
    }
}

// Header, library and a Player whose roster list is object 3; the caller writes the list.
NrbfBytes RunPrefix() {
    NrbfBytes b;
    b.Header().Library(2, kLib).U8(5).I32(1).Str("Player").I32(1).Str("Vorlans").U8(3);
    b.Str(RecordCodec::ListClassName()).I32(2).U8(9).I32(3);
    return b;
}

// A list record with the given size whose _items is object 4.
NrbfBytes& ListRecord(NrbfBytes& b, std::int32_t size) {
    b.U8(4).I32(3).Str(RecordCodec::ListClassName()).I32(3).Str("_items").Str("_size").Str("_version");
    return b.Raw({4, 0, 0}).Str("VorlanInfo[]").I32(2).Raw({8, 8}).U8(9).I32(4).I32(size).I32(size);
}

// Declares length slots for object 4 but writes none; the caller must append records that fill
// them, where one null run can fill several.
NrbfBytes& ItemsArray(NrbfBytes& b, std::int32_t length) {
    return b.U8(7).I32(4).U8(0).I32(1).I32(length).U8(4).Str("VorlanInfo").I32(2);
}

// Writes one entry with Power 1, its text placed inside it under stringId. Both ids must be new to
// the stream, or the reader reports a duplicate id before it reaches the point of the case.
NrbfBytes& Entry(NrbfBytes& b, std::int32_t id, std::int32_t stringId) {
    b.U8(5).I32(id).Str("VorlanInfo").I32(2).Str("Class").Str("Power").Raw({1, 0, 8}).I32(2);
    return b.U8(6).I32(stringId).Str("knight").I32(1);
}

// Each stream is built to break one rule and names the text its refusal must contain, so a stream
// turned down for some other reason still fails the test. DecodeMeta has to refuse the same
// streams, but its reason is not compared.
TEST(RecordCodecTest, RefusesBadAndHostileStreams) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;  // what the refusal says
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, const NrbfBytes& b, const char* reason) {
        cases.push_back({name, b.bytes, reason});
    };

    add("empty", NrbfBytes{}, "stream ends early");
    add("header only", NrbfBytes{}.Header(), "stream ends early");
    add("version 2", NrbfBytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "unknown stream version");
    add("no root", NrbfBytes{}.Header(9).Library(2, kLib).End(),
        "the root object is missing or not a class object");
    add("unknown record type", NrbfBytes{}.Header().U8(0x30).End(), "unexpected record type 48");
    add("method call", NrbfBytes{}.Header().U8(21).End(), "unexpected record type 21");
    add("second header", NrbfBytes{}.Header().Header().End(), "unexpected record type 0");
    add("string past the end", NrbfBytes{}.Header().U8(6).I32(1).Raw({100, 'a', 'b', 'c'}),
        "stream ends early");
    // Lengths carry seven bits a byte, lowest first. These five bytes give 2147483647, the largest
    // Int32, which the cap must stop before the missing text is looked for.
    add("string past the length cap", NrbfBytes{}.Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
        "string longer than 65536");
    add("six-byte length", NrbfBytes{}.Header().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
        "bad string length");
    // C3 opens a two-byte character, but 28 is not a continuation byte. In the next case C0 AF is
    // a two-byte spelling of the slash, 2F, which UTF-8 forbids because one byte would do.
    add("invalid UTF-8", NrbfBytes{}.Header().U8(6).I32(1).Str("\xC3\x28").End(), "invalid UTF-8");
    add("overlong UTF-8", NrbfBytes{}.Header().U8(6).I32(1).Str("\xC0\xAF").End(), "invalid UTF-8");
    {
        // A run file whose map name "é" claims one byte: its character runs past the string.
        Player player;
        player.MapName = "\xC3\xA9";
        std::vector<std::uint8_t> bytes = *RecordCodec::EncodePlayer(player);
        // The length byte 2 and the two bytes of é. Lowering the length to 1 leaves C3 as the
        // whole text; a check that looks beyond the string's end would find A9 there and accept
        // it.
        const std::uint8_t text[] = {2, 0xC3, 0xA9};
        auto at = std::search(bytes.begin(), bytes.end(), std::begin(text), std::end(text));
        ASSERT_NE(at, bytes.end());
        *at = 1;
        cases.push_back({"character past the string's length", bytes, "invalid UTF-8"});
    }
    add("root is a string", NrbfBytes{}.Header().U8(6).I32(1).Str("Player").End(),
        "the root object is missing or not a class object");
    add("root class only ending in Player",
        NrbfBytes{}.Header().Library(2, kLib).U8(5).I32(1).Str("NotAPlayer").I32(0).I32(2).End(),
        "expected a Player");
    add("root of another class",
        NrbfBytes{}.Header().Library(2, kLib).U8(5).I32(1).Str("Enemy").I32(0).I32(2).End(),
        "expected a Player");
    add("library unknown", NrbfBytes{}.Header().U8(5).I32(1).Str("Player").I32(0).I32(2).End(),
        "unknown library id");
    add("library twice", NrbfBytes{}.Header().Library(2, kLib).Library(2, kLib).End(),
        "library id defined twice");
    add("id 0", NrbfBytes{}.Header(0).Library(2, kLib).U8(5).I32(0).Str("Player").I32(0).I32(2).End(),
        "object id 0");
    add("id twice", NrbfBytes{}.Header().Library(2, kLib).U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End(),
        "object id 1 defined twice");
    add("metadata of no class", NrbfBytes{}.Header().U8(1).I32(1).I32(7).End(),
        "class metadata id refers to no earlier class");
    add("member named twice",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(2)
            .Str("Seed")
            .Str("Seed")
            .Raw({0, 0, 8, 8})
            .I32(2)
            .I32(1)
            .I32(2)
            .End(),
        "member named twice");
    add("negative member count",
        NrbfBytes{}.Header().Library(2, kLib).U8(5).I32(1).Str("Player").I32(-1).End(), "bad member count");
    add("bad binary type",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("Seed")
            .Raw({9})
            .I32(2)
            .End(),
        "bad member type");
    add("primitive of type Null",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("Seed")
            .Raw({0, 17})
            .I32(2)
            .End(),
        "bad primitive type");
    // The root is a PlayerMeta, yet DecodePlayer reports the boolean: the stream is checked as it
    // is read, before its root class is compared.
    add("boolean 2",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("PlayerMeta")
            .I32(1)
            .Str("CompletedTutorial")
            .Raw({0, 1})
            .I32(2)
            .U8(2)
            .End(),
        "bad boolean");
    // Type 9 is Int64, and the two I32 calls supply its eight bytes. The stream itself is well
    // formed; it is refused when the member is put into a Player.
    add("Int32 member of another type",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("MapNum")
            .Raw({0, 9})
            .I32(2)
            .I32(1)
            .I32(0)
            .End(),
        "MapNum is not an Int32");
    add("string member holds a class",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("MapName")
            .U8(1)
            .I32(2)
            .U8(9)
            .I32(1)
            .End(),
        "member MapName of Player holds the wrong kind");
    // References may point forward, so id 44 is known to be missing only after the whole stream
    // has been read.
    add("reference to nothing",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("MapName")
            .U8(1)
            .I32(2)
            .U8(9)
            .I32(44)
            .End(),
        "reference to missing object 44");
    add("null run in a class",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("MapName")
            .U8(1)
            .I32(2)
            .Raw({13, 1})
            .End(),
        "null run outside an array");
    // A few dozen bytes claim a billion slots and fill them with a single null run of matching
    // length, so the declared length itself has to be refused.
    add("billion-element array",
        NrbfBytes{}.Header().U8(16).I32(1).I32(1000000000).Raw({14}).I32(1000000000).End(),
        "bad array length");
    add("billion-element byte array", NrbfBytes{}.Header().U8(15).I32(1).I32(1000000000).U8(2).End(),
        "bad array length");
    // 65536 cubed is 2^48, whose low 32 bits are zero. A 32-bit product would take this for an
    // empty array.
    add("rectangular overflow",
        NrbfBytes{}.Header().U8(7).I32(1).U8(2).I32(3).I32(65536).I32(65536).I32(65536).U8(2).End(),
        "bad array length");
    add("null run past the end", NrbfBytes{}.Header().U8(16).I32(1).I32(3).Raw({13, 4}).End(),
        "null run past the array's end");
    add("empty null run", NrbfBytes{}.Header().U8(16).I32(1).I32(3).Raw({14}).I32(0).End(), "empty null run");
    add("single array of rank 2", NrbfBytes{}.Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).End(),
        "bad array rank");
    {
        NrbfBytes deep;  // arrays inside arrays, far past any real file
        deep.Header();
        for (int i = 1; i <= 5000; ++i)
            deep.U8(16).I32(i).I32(1);
        add("deep nesting", deep, "objects nested too deeply");
    }
    {
        NrbfBytes many;  // more records than any real file, in few bytes each
        // The array length of 200000 is accepted and the stream stays near 200 KB, so the count of
        // records is the limit that is hit.
        many.Header().U8(16).I32(1).I32(200000);
        for (int i = 0; i < 200000; ++i)
            many.U8(10);
        add("many records", many.End(), "more than 100000 records");
    }
    {
        NrbfBytes big;  // valid, but larger than any save file may be
        big.Header().U8(15).I32(1).I32(1100000).U8(2);
        big.bytes.resize(big.bytes.size() + 1100000);
        add("oversized", big.End(), "stream larger than 1048576 bytes");
    }
    // Roster shapes that are not a list of distinct entries.
    {
        NrbfBytes b = RunPrefix();
        ListRecord(b, 3);
        // Entry appends to the buffer that ItemsArray and its chained calls return by reference,
        // so the array's slots come first, then entry 5, then entry 6 and the end record.
        Entry(ItemsArray(b, 2).U8(9).I32(5).U8(9).I32(6), 5, 7);
        add("size past capacity", Entry(b, 6, 8).End(), "bad list size");
    }
    {
        NrbfBytes b = RunPrefix();
        ListRecord(b, 1);
        Entry(ItemsArray(b, 4).U8(9).I32(5).U8(9).I32(6).Raw({13, 2}), 5, 7);
        add("entry past size", Entry(b, 6, 8).End(), "list slots do not match its size");
    }
    {
        NrbfBytes b = RunPrefix();
        ListRecord(b, 2);
        add("null entry", Entry(ItemsArray(b, 2).U8(10).U8(9).I32(5), 5, 7).End(),
            "list slots do not match its size");
    }
    {
        NrbfBytes b = RunPrefix();
        ListRecord(b, 2);
        add("shared entry", Entry(ItemsArray(b, 2).U8(9).I32(5).U8(9).I32(5), 5, 7).End(),
            "a roster entry is shared or part of a cycle");
    }
    {
        NrbfBytes b = RunPrefix();
        ListRecord(b, 1);
        add("array holds itself", ItemsArray(b, 1).U8(9).I32(4).End(),
            "a roster entry is shared or part of a cycle");
    }
    {
        NrbfBytes b = RunPrefix();
        // The list record is written out here because ListRecord fixes _items to object 4, while
        // this one has to refer to 3, the list itself.
        b.U8(4).I32(3).Str(RecordCodec::ListClassName()).I32(3).Str("_items").Str("_size").Str("_version");
        add("list holds itself",
            b.Raw({4, 0, 0}).Str("VorlanInfo[]").I32(2).Raw({8, 8}).U8(9).I32(3).I32(0).I32(0).End(),
            "_items is shared or part of a cycle");
    }
    {
        NrbfBytes b = RunPrefix();
        ListRecord(b, 1);
        add("entry of another class", ItemsArray(b, 1).U8(9).I32(5).U8(6).I32(5).Str("knight").End(),
            "array element of the wrong kind");
    }
    // Null is accepted for a text, as for debug in the untyped stream above, but not for the
    // roster.
    add("null roster",
        NrbfBytes{}
            .Header()
            .Library(2, kLib)
            .U8(5)
            .I32(1)
            .Str("Player")
            .I32(1)
            .Str("Vorlans")
            .U8(3)
            .Str(RecordCodec::ListClassName())
            .I32(2)
            .U8(10)
            .End(),
        "Vorlans is null");

    for (const Case& c : cases) {
        const Expected<Player> player = RecordCodec::DecodePlayer(c.bytes);
        EXPECT_FALSE(player.ok()) << c.name;
        if (player.ok()) continue;
        EXPECT_NE(player.error().find(c.reason), std::string::npos) << c.name << ": " << player.error();
        EXPECT_FALSE(RecordCodec::DecodeMeta(c.bytes).ok()) << c.name;
    }
}

// What a stream may make the reader keep is bounded by a multiple of its size.
TEST(RecordCodecTest, MemoryBudgetBoundsWhatAStreamMayCost) {
    NrbfBytes many;  // cheap in bytes, costly as objects
    many.Header();
    // 49998 empty strings take six bytes each, about 300 KB, and stay below the default limits for
    // size and record count, so memory is the limit that tight can hit.
    for (int id = 2; id < 50000; ++id)
        many.U8(6).I32(id).U8(0);
    many.End();
    NrbfLimits tight;
    tight.memoryFactor = 4;
    const NrbfReadResult refused = NrbfReader::Read(many.bytes, tight);
    EXPECT_FALSE(refused.graph);
    EXPECT_NE(refused.error.find("memory"), std::string::npos) << refused.error;
    // No root object is defined, so this read may fail too; what matters is that the error is not
    // about memory.
    const NrbfReadResult read = NrbfReader::Read(many.bytes);  // within the default budget
    EXPECT_EQ(read.error.find("memory"), std::string::npos) << read.error;
}

TEST(RecordCodecTest, FilesOfOneKindAreNotReadAsTheOther) {
    const auto run = *RecordCodec::EncodePlayer(MonoTwoEntries());
    const auto meta = RecordCodec::EncodeMeta(PlayerMeta{});
    EXPECT_FALSE(RecordCodec::DecodeMeta(run).ok());
    EXPECT_FALSE(RecordCodec::DecodePlayer(meta).ok());
}

TEST(RecordCodecTest, RefusesToWriteWhatCouldNotBeReadBack) {
    NrbfLimits limits;
    limits.maxStringBytes = 200;
    Player longText;
    longText.debug = std::string(201, 'x');
    const auto refused = RecordCodec::EncodePlayer(longText, limits);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "a text of the run is too long to save");
    longText.debug.pop_back();
    EXPECT_TRUE(RecordCodec::EncodePlayer(longText, limits));

    // The writer's record count is the reader's: a roster at the limit is written and read back,
    // one entry more is refused by both.
    Player roster;
    for (int i = 0; i < 7; ++i)
        roster.AddVorlans("knight", i);  // capacity 8: one null
    // Encoded under the default limits, so the decoder can be tried with a limit the encoder would
    // refuse.
    const auto bytes = *RecordCodec::EncodePlayer(roster);
    // Ten records are needed besides the roster's slots, each of the seven entries takes three and
    // the unused eighth slot one: 10 + 21 + 1 = 32.
    limits.maxRecords = 10 + 3 * 7 + 1;
    EXPECT_TRUE(RecordCodec::EncodePlayer(roster, limits));
    EXPECT_TRUE(RecordCodec::DecodePlayer(bytes, limits).ok());
    --limits.maxRecords;
    EXPECT_FALSE(RecordCodec::EncodePlayer(roster, limits));
    EXPECT_FALSE(RecordCodec::DecodePlayer(bytes, limits).ok());
}

// Every truncation and every single-bit flip of a valid file reads without a crash; whatever
// still reads as a record can be written again.
TEST(RecordCodecTest, DamagedFilesNeverCrashTheReader) {
    Player player = MonoCleared();
    player.MapName = "Forest's Edge";
    const std::vector<std::vector<std::uint8_t>> files = {*RecordCodec::EncodePlayer(player),
                                                          RecordCodec::EncodeMeta(MonoCustomMeta())};
    int readable = 0;
    // A damaged stream may decode as either kind, so both decoders run. A decoded Player has to be
    // encodable, or a run could be loaded that cannot be saved again.
    auto check = [&](const std::vector<std::uint8_t>& bytes) {
        const Expected<Player> run = RecordCodec::DecodePlayer(bytes);
        if (run.ok()) {
            ++readable;
            EXPECT_TRUE(RecordCodec::EncodePlayer(*run));
        } else {
            EXPECT_FALSE(run.error().empty());
        }
        const Expected<PlayerMeta> meta = RecordCodec::DecodeMeta(bytes);
        if (meta.ok()) ++readable;
    };
    for (const auto& file : files) {
        // The length stops one short of the full file, so every cut lacks at least the end record,
        // and both decoders must refuse it whichever kind the file is.
        for (std::size_t length = 0; length < file.size(); ++length) {
            const std::vector<std::uint8_t> cut(file.begin(),
                                                file.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(RecordCodec::DecodePlayer(cut).ok()) << length;
            EXPECT_FALSE(RecordCodec::DecodeMeta(cut).ok()) << length;
        }
        std::vector<std::uint8_t> flipped = file;
        for (std::size_t bit = 0; bit < file.size() * 8; ++bit) {
            // Bit 13, for example, is byte 1 with mask 0x20. The byte is restored from file after
            // the check, so each stream tested differs from the valid one in a single bit.
            flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            check(flipped);
            flipped[bit / 8] = file[bit / 8];
        }
    }
    EXPECT_GT(readable, 0);  // flips in values still read, as the format cannot tell
}

}  // namespace
}  // namespace vl
