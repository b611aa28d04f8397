/*
 * Runs DirectoryStorage against a real directory on disk and checks which names it takes, what its
 * calls return, and what is left in the directory when a write fails. The fixture chooses a fresh
 * path for each test and deletes the tree afterwards, so the tests share no files. Several tests
 * compare the sorted directory listing as well as the return value, because a stray temporary file
 * would not show in the result. File size limits, signals and symlinks tie the tests to a POSIX
 * system.
 */
#include "platform/storage/DirectoryStorage.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace vl {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class DirectoryStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and a random number keep parallel runs apart. Nothing is created here, so
        // a test starts with neither root nor dir on disk.
        root = fs::temp_directory_path() / ("vorlans-storage-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(std::random_device{}()));
        dir = root / "data";
    }
    // remove_all deletes a symlink itself, not its target, and accepts a path that does not exist.
    void TearDown() override { fs::remove_all(root); }

    // Files in the directory, to see that nothing was left behind.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        // The iterator throws if dir is missing, so something must have created it before this is
        // called.
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting makes the result comparable with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    fs::path dir;
};

TEST(DirectoryStorageNames, OnlyPlainNamesAreAccepted) {
    // One leading slash is allowed, and dots matter only when they are the whole name, so "x..y"
    // passes while ".." does not.
    for (const char* good : {"/Vorlans.vl", "VorlansMeta.vl", "a", ".hidden", "x..y"}) {
        EXPECT_TRUE(DirectoryStorage::ValidName(good)) << good;
    }
    for (const char* bad :
         {"", "/", "//x", "..", "/..", ".", "a/b", "/a/b", "../x", "a\\b", "tab\tname", "\x7F"}) {
        EXPECT_FALSE(DirectoryStorage::ValidName(bad)) << bad;
    }
    // The explicit length keeps the NUL inside the view. Without it the view would end at "a",
    // which is a valid name.
    EXPECT_FALSE(DirectoryStorage::ValidName(std::string_view("a\0b", 3)));
    EXPECT_FALSE(DirectoryStorage::ValidName(std::string(256, 'a')));
    EXPECT_TRUE(DirectoryStorage::ValidName(std::string(255, 'a')));
}

TEST_F(DirectoryStorageTest, WritesReplacesReadsAndDeletes) {
    DirectoryStorage storage(dir);  // the directory does not exist yet
    EXPECT_FALSE(storage.Exists("/Vorlans.vl"));
    EXPECT_FALSE(storage.Read("/Vorlans.vl", 100));
    EXPECT_TRUE(storage.Delete("/Vorlans.vl"));  // nothing to delete is not an error

    ASSERT_TRUE(storage.Write("/Vorlans.vl", Bytes("first")));
    ASSERT_TRUE(storage.Write("/Vorlans.vl", Bytes("second")));
    EXPECT_TRUE(storage.Exists("Vorlans.vl"));  // the same file with or without the slash
    EXPECT_EQ(storage.Read("/Vorlans.vl", 100), Bytes("second"));
    // "second" has 6 bytes: a limit of 5 refuses the whole read instead of cutting it short, and a
    // limit of 6 is just enough.
    EXPECT_FALSE(storage.Read("/Vorlans.vl", 5));  // larger than allowed
    EXPECT_EQ(storage.Read("/Vorlans.vl", 6), Bytes("second"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"Vorlans.vl"});

    ASSERT_TRUE(storage.Write("/Empty.vl", {}));
    // An empty file gives a result holding no bytes, unlike a missing file, which gives no result
    // at all.
    EXPECT_EQ(storage.Read("/Empty.vl", 0), std::vector<std::uint8_t>{});

    EXPECT_TRUE(storage.Delete("/Vorlans.vl"));
    EXPECT_FALSE(storage.Exists("/Vorlans.vl"));
    EXPECT_EQ(storage.Location(), dir.string());
}

TEST_F(DirectoryStorageTest, RefusesNamesThatLeaveTheDirectory) {
    DirectoryStorage storage(dir);
    // This write creates dir, so "../outside" would resolve to the real file next to it. Otherwise
    // the refusals below could come from a missing path alone.
    ASSERT_TRUE(storage.Write("/inside", Bytes("x")));
    {
        // The inner scope closes the stream, so the file is complete before the checks.
        std::ofstream outside(root / "outside");
        outside << "secret";
    }
    EXPECT_FALSE(storage.Write("../outside", Bytes("y")));
    EXPECT_FALSE(storage.Read("../outside", 100));
    EXPECT_FALSE(storage.Exists("../outside"));
    // Deleting a missing file succeeds, so false here means that the name itself was refused.
    EXPECT_FALSE(storage.Delete("../outside"));
    EXPECT_TRUE(fs::exists(root / "outside"));

    // "link" is a valid plain name and its target is readable, so the refusal has to come from
    // looking at the entry itself.
    fs::create_symlink(root / "outside", dir / "link");  // a link planted in the directory
    EXPECT_FALSE(storage.Read("/link", 100));
    EXPECT_FALSE(storage.Exists("/link"));
}

TEST_F(DirectoryStorageTest, AFailedWriteLeavesTheOldFileWhole) {
    DirectoryStorage storage(dir);
    ASSERT_TRUE(storage.Write("/Vorlans.vl", Bytes("the old run")));

    // A disk that fills up mid-write: the file size limit makes write() fail part way.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write call returns an error
    // that the storage can handle.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. 64 bytes has
    // room for the 11 old bytes but not for the 4096 new ones.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later because the limit covers the whole process, including
    // any log file the test framework writes.
    const bool written = storage.Write("/Vorlans.vl", std::vector<std::uint8_t>(4096, 7));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(storage.Read("/Vorlans.vl", 10000), Bytes("the old run"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"Vorlans.vl"});  // no half-written file left
}

TEST_F(DirectoryStorageTest, AWriteThatCannotReplaceFailsCleanly) {
    DirectoryStorage storage(dir);
    // This also creates root and dir, so the write has a directory to work in and fails because a
    // file cannot replace a directory.
    fs::create_directories(dir / "Vorlans.vl");  // something that is not a file in the way
    EXPECT_FALSE(storage.Write("/Vorlans.vl", Bytes("run")));
    EXPECT_FALSE(storage.Exists("/Vorlans.vl"));
    EXPECT_FALSE(storage.Read("/Vorlans.vl", 100));
    EXPECT_EQ(Listing(), std::vector<std::string>{"Vorlans.vl"});

    { std::ofstream file(root / "notadir"); }
    // Construction over a plain file goes through; the failure appears as the result of Write.
    DirectoryStorage blocked(root / "notadir");  // the directory itself cannot exist
    EXPECT_FALSE(blocked.Write("/Vorlans.vl", Bytes("run")));
}

}  // namespace
}  // namespace vl

namespace vl {
namespace {

// A leftover is a regular file named with a dot, the stored file's name, another dot and six
// letters or digits, and it must not be recent. Each entry made here tests a part of that rule.
TEST_F(DirectoryStorageTest, LeftoversOfKilledWritesAreSweptAndNothingElse) {
    fs::create_directories(dir);
    auto make = [&](const std::string& name, bool old) {
        std::ofstream(dir / name) << "x";
        // The temporary stream above is already closed here, so no later flush can renew the time
        // being set back.
        if (old) fs::last_write_time(dir / name, fs::last_write_time(dir / name) - std::chrono::minutes(5));
    };
    make(".Vorlans.vl.a1B2c3", true);  // a killed write of the run file
    make(".Vorlans.vl.ZZZZZZ", true);
    make(".Vorlans.vl.Q9q9Q9", false);  // young: another game may be writing it now
    make(".Vorlans.vl.abcde", true);    // not a name mkstemp makes
    make(".Vorlans.vl.abc-ef", true);
    make(".VorlansMeta.vl.a1B2c3", true);  // another file's: swept when that file is first used
    make("Vorlans.vl.a1B2c3", true);
    make(".Vorlans.vl.a1B2c3.keep", true);
    make("notes.txt", true);
    // Both suffixes are six letters or digits, so the name alone would not spare these two
    // entries.
    fs::create_directory(dir / ".Vorlans.vl.dirdir");
    fs::create_symlink(dir / "notes.txt", dir / ".Vorlans.vl.link01");

    DirectoryStorage storage(dir);
    // Asking about the file counts as its first use, so the sweep runs without a write.
    EXPECT_FALSE(storage.Exists("/Vorlans.vl"));
    // Of the 11 entries, the two old leftovers of the run file are gone. The list is in byte order
    // to match Listing: '.' sorts before 'M', and capitals before small letters.
    const std::vector<std::string> kept = {
        ".Vorlans.vl.Q9q9Q9",     ".Vorlans.vl.a1B2c3.keep", ".Vorlans.vl.abc-ef",
        ".Vorlans.vl.abcde",      ".Vorlans.vl.dirdir",      ".Vorlans.vl.link01",
        ".VorlansMeta.vl.a1B2c3", "Vorlans.vl.a1B2c3",       "notes.txt"};
    EXPECT_EQ(Listing(), kept);
    EXPECT_TRUE(storage.Write("/VorlansMeta.vl", Bytes("meta")));
    auto withMeta = kept;
    withMeta.erase(std::find(withMeta.begin(), withMeta.end(), ".VorlansMeta.vl.a1B2c3"));
    withMeta.push_back("VorlansMeta.vl");
    std::sort(withMeta.begin(), withMeta.end());
    EXPECT_EQ(Listing(), withMeta);
}

}  // namespace
}  // namespace vl
