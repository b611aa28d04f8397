/*
 * Gathers every string that looks like a resource path from the data files and the source code,
 * then asks the engine to load each one. A candidate must have the shape of a path and begin with
 * a real folder of the resource directory, which keeps ordinary text out. The scan fills a map
 * from path to the first file naming it, and only then is an engine made to resolve the entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "TestEngine.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;

// Words that name a resource: a top folder of data/resources, then names, then perhaps ":sprite".
std::set<std::string> ResourceFolders() {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(fs::path(VORLANS_DATA_DIR) / "resources"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    return folders;
}

bool LooksLikeResource(const std::string& text, const std::set<std::string>& folders) {
    // The first group is the leading folder, at least one slash must follow, and the sprite name
    // after a colon is optional. A word without a slash never matches.
    static const std::regex path(R"(([A-Za-z]+)(/[A-Za-z0-9_ .-]+)+(:[A-Za-z0-9_]+)?)");
    std::smatch m;
    return std::regex_match(text, m, path) && folders.count(m[1].str()) > 0;
}

bool Resolves(Engine& engine, const std::string& path) {
    Resources& r = engine.resources();
    // A colon means a single sprite within a sheet, which has its own lookup; the loaders below
    // take whole files.
    if (path.find(':') != std::string::npos) return r.SpriteByPath(path) != nullptr;
    const fs::path base = fs::path(VORLANS_DATA_DIR) / "resources" / path;
    // Palettes are looked for on disk because none of the loaders tried below reads them.
    if (fs::exists(base.string() + ".palette.json")) return true;
    return r.Template(path) || r.Sheet(path) || r.Clip(path) || r.Animation(path);
}

// Walks arrays and objects to any depth. Iterating over an object yields its values, so a path
// used as a key is not collected.
void Collect(const nlohmann::json& j, const std::set<std::string>& folders, std::set<std::string>& out) {
    if (j.is_string()) {
        if (LooksLikeResource(j.get<std::string>(), folders)) out.insert(j.get<std::string>());
    } else if (j.is_structured()) {
        for (const auto& item : j)
            Collect(item, folders, out);
    }
}

// Every resource that a scene, a template, an animation or the game's code names is there, so
// no picture, sound or template is missing when play reaches it.
TEST(ResourcePathsTest, EveryPathNamedInDataOrCodeResolves) {
    const auto folders = ResourceFolders();
    std::map<std::string, std::string> named;  // path -> the first file that names it
    for (const fs::path& root :
         {fs::path(VORLANS_DATA_DIR) / "scenes", fs::path(VORLANS_DATA_DIR) / "resources"})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            // A file that cannot be parsed would contribute no paths and hide its mistakes, so it
            // stops the test.
            ASSERT_FALSE(j.is_discarded()) << entry.path();
            std::set<std::string> paths;
            Collect(j, folders, paths);
            for (const std::string& p : paths)
                named.emplace(p, entry.path().filename().string());
        }
    // The quotes are part of the match but outside the first group, so only whole string literals
    // count. Include lines match this pattern too and drop out at the folder check, unless their
    // first folder is also a resource folder.
    static const std::regex literal(R"re("([A-Za-z]+(/[A-Za-z0-9_ .-]+)+(:[A-Za-z0-9_]+)?)")re");
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(VORLANS_TEST_DIR).parent_path() / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The text needs a named variable: the regex iterator keeps pointers into it for the whole
        // loop, and a temporary would be gone by then.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
            if (LooksLikeResource((*it)[1].str(), folders))
                named.emplace((*it)[1].str(), entry.path().filename().string());
    }
    auto engine = test::MakeEngine();
    // Guards the scan itself. If a pattern or directory stopped matching, the loop below would
    // have little to check and would pass.
    EXPECT_GT(named.size(), 50u);
    for (const auto& [path, file] : named)
        EXPECT_TRUE(Resolves(*engine, path)) << path << " (named in " << file << ")";
}

}  // namespace
}  // namespace vl
