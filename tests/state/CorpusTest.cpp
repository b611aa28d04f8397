#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "state/RecordCodec.hpp"

namespace vl {
namespace {

// Replays the fuzzing seeds. A name says what the file must read as: "run-" a run, "meta-"
// settings, "bad-" neither; any file at all must read without a crash.
TEST(CorpusTest, EverySeedReadsAsItsNameSays) {
    const std::filesystem::path corpus = std::filesystem::path(VORLANS_TEST_DIR) / "state" / "corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        const std::string name = entry.path().filename().string();
        const Expected<Player> run = RecordCodec::DecodePlayer(bytes);
        const Expected<PlayerMeta> meta = RecordCodec::DecodeMeta(bytes);
        if (name.starts_with("run-")) {
            EXPECT_TRUE(run.ok()) << name << ": " << run.error();
            if (run.ok()) {
                EXPECT_EQ(RecordCodec::DecodePlayer(*RecordCodec::EncodePlayer(*run)).ok(), run.ok()) << name;
            }
        } else if (name.starts_with("meta-")) {
            EXPECT_TRUE(meta.ok()) << name << ": " << meta.error();
        } else if (name.starts_with("bad-")) {
            EXPECT_FALSE(run.ok()) << name;
            EXPECT_FALSE(meta.ok()) << name;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace vl
