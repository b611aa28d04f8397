// The engine layer's arrows point one way: the object model knows only the core below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vl {
namespace {

namespace fs = std::filesystem;

TEST(LayeringTest, LowerRoomsIncludeNothingAboveThem) {
    const fs::path platform = fs::path(VORLANS_TEST_DIR) / ".." / "src" / "platform";
    const std::pair<const char*, std::vector<std::string>> rooms[] = {
        {"core", {"platform/core/"}},
        {"scene", {"platform/core/", "platform/scene/"}},
    };
    for (const auto& [room, allowed] : rooms)
        for (const auto& entry : fs::directory_iterator(platform / room)) {
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (!line.starts_with("#include \"")) continue;
                const std::string header = line.substr(10, line.find('"', 10) - 10);
                bool ok = false;
                for (const std::string& prefix : allowed)
                    ok = ok || header.starts_with(prefix);
                EXPECT_TRUE(ok) << entry.path().filename().string() << " includes " << header;
            }
        }
}

}  // namespace
}  // namespace vl
