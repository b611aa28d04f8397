/*
 * Loads scenes and templates from throwaway data folders and checks both what is built and what is
 * reported. Each case writes its JSON files first and then makes an engine rooted at that folder.
 * Broken scenes must make LoadSceneNow return false and leave the reason in the last log line,
 * while the good scene is inspected through its objects.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestEngine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/draw/SpriteRenderer.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;

// A data folder of its own, with the files a case writes.
class DataDir {
public:
    // mkdtemp writes the unique name over the X characters in place, so the pattern has to be a
    // writable string.
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "vorlans-data-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "resources" / "Prefabs");
    }
    ~DataDir() {
        // With an error code, remove_all reports a failed deletion without throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before an engine reads it.
        std::ofstream(root_ / relative) << text;
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

// A scene whose objects nest `levels` deep.
std::string Nest(int levels) {
    // Each level opens an object with a children list, and the second loop closes them all.
    // Nest(1) gives {"objects": [{"children": []}]}.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

struct BadScene {
    const char* name;
    // Null stands for a scene generated by Nest, which would be too long to write out.
    const char* scene;
    const char* expected;  // in the error line
};

TEST(SceneDataTest, MalformedScenesAreReportedWithFileAndPlaceAndNeverLoad) {
    const BadScene cases[] = {
        {"syntax", "{\n \"objects\": [\n  {\"name\": }\n ]\n}", "Bad.scene.json:3:"},
        {"no objects", "{\"name\": \"x\"}", "needs an \"objects\" list"},
        {"unknown key", R"({"objects": [{"nmae": "x"}]})", "objects[0]: unknown key \"nmae\""},
        {"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"components": [{"type": "TileScript", "Walkable": true}]}]})",
         "TileScript has no field \"Walkable\""},
        {"wrong value", R"({"objects": [{"components": [{"type": "TileScript", "IsWater": 3}]}]})",
         "components[0].IsWater: expected true or false"},
        {"dangling ref", R"({"objects": [{"components": [{"type": "GameMaster", "Board": {"ref": "b"}}]}]})",
         "no object has the id \"b\""},
        {"missing template", R"({"objects": [{"template": "Prefabs/Nothing"}]})",
         "Prefabs/Nothing.prefab.json: no such file"},
        {"unsafe template path", R"({"objects": [{"template": "../../etc/passwd"}]})",
         "is not a resource path"},
        {"missing sprite",
         R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "Tiles/None:0"}]}]})",
         "no such file"},
        {"nested error", R"({"objects": [{"children": [{}, {"pos": [1]}]}]})", "objects[0].children[1].pos"},
        {"too deep", nullptr, "objects nest too deep"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own folder and engine, so the last log line can only come from that
        // case. The folder is declared first and so outlives the engine.
        DataDir data;
        data.Write("scenes/Bad.scene.json", c.scene ? std::string(c.scene) : Nest(200));
        auto engine = test::MakeEngine(data.Root());
        EXPECT_FALSE(engine->LoadSceneNow("Bad"));
        // This has to stop the test, because calling back() on an empty log is undefined.
        ASSERT_FALSE(engine->log().All().empty());
        EXPECT_NE(engine->log().All().back().find(c.expected), std::string::npos)
            << engine->log().All().back();
    }
}

TEST(SceneDataTest, TemplatesMergeOverridesAndResolveTheirOwnReferences) {
    DataDir data;
    data.Write("resources/Prefabs/Piece.prefab.json", R"({
        "name": "Piece", "tag": "Doodad",
        "components": [{"type": "SpriteRenderer", "sortingOrder": 2}],
        "children": [{"name": "Inner", "id": "inner"}]})");
    // The template names itself, so resolving it without a check would never end. No scene object
    // uses it, which lets scene S load.
    data.Write("resources/Prefabs/Loop.prefab.json", R"({"template": "Prefabs/Loop"})");
    // Rock replaces the template's name and, in the component of the same type, its sortingOrder:
    // 2 becomes 7. It gives no tag, so Doodad stays.
    data.Write("scenes/S.scene.json", R"({"objects": [
        {"template": "Prefabs/Piece", "name": "Rock", "pos": [1, 2],
         "components": [{"type": "SpriteRenderer", "sortingOrder": 7}]},
        {"name": "Target", "id": "t"},
        {"name": "GM", "components": [{"type": "GameMaster", "btnFinish": {"ref": "t"}}]}]})");
    auto engine = test::MakeEngine(data.Root());
    ASSERT_TRUE(engine->LoadSceneNow("S")) << engine->log().All().back();
    ObjectRef rock = engine->scene().Find("Rock");
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->Tag(), "Doodad");
    EXPECT_EQ(rock->GetComponent<SpriteRenderer>()->sortingOrder, 7);
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(rock->Position(), Vec3(1, 2, 0));
    EXPECT_EQ(rock->Child(0)->Name(), "Inner");

    std::string why;
    // A failed template gives a null pointer and puts the reason into the string passed in.
    EXPECT_EQ(engine->resources().Template("Prefabs/Loop", &why), nullptr);
    EXPECT_NE(why.find("includes itself"), std::string::npos) << why;
}

}  // namespace
}  // namespace vl
