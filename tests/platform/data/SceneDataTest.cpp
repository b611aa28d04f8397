/*
 * Writes small scene, template, sheet and clip files into a throwaway folder, starts an engine on
 * that folder and checks what loads, what is refused and with which words. A test fills a DataDir
 * through Write, hands its root to test::MakeEngine, then asks for a scene by LoadSceneNow or for
 * a single resource through resources(). A refusal shows as false or null, and its reason is read
 * from the engine's log or from the string passed along with the request. The folder is declared
 * before the engine, so it outlives the engine that reads from it. Inputs too large to write by
 * hand come from small generators whose sizes are set against the loader's limits.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestEngine.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "turns/GameMaster.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;

// A data folder of its own, with the files a case writes.
class DataDir {
public:
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that
    // ends in them. The unique name keeps tests that run at the same time out of each other's
    // files.
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "vorlans-data-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "resources" / "Prefabs");
    }
    // The overload with an error code is used because an exception leaving a destructor would end
    // the whole test program. Symbolic links are removed themselves and not followed, which
    // matters for the test that links a folder into itself.
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Missing parent folders are made first, since opening a stream does not create them. The
    // stream is a temporary that closes at the end of its statement, so the text is in the file
    // when Write returns. Writing the same path again replaces the old text.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

// A scene whose objects nest `levels` deep.
std::string Nest(int levels) {
    // Nest(2) gives {"objects": [{"children": [{"children": []}]}]}: one object for each level,
    // the innermost with an empty list of children.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// A scene of `count` plain objects, at the root or as the children of one parent.
std::string Many(std::size_t count, bool asChildren) {
    // The comma goes in front of each item but the first, so the list stays valid JSON for a count
    // of zero too. Many(2, true) gives one root object with the children {},{}.
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += i ? ",{}" : "{}";
    return asChildren ? R"({"objects": [{"children": [)" + list + "]}]}" : R"({"objects": [)" + list + "]}";
}

// A component field holding a value nested `levels` deep.
std::string DeepField(int levels) {
    // DeepField(2) puts [[]] where IsWater wants true or false. The brackets balance, so the text
    // is well-formed JSON and only its depth and type are wrong.
    return R"({"objects": [{"components": [{"type": "TileScript", "IsWater": )" + std::string(levels, '[') +
           std::string(levels, ']') + "}]}]}";
}

// One input that must be refused, with a part of the message that must explain it.
struct BadScene {
    const char* name;
    // Owned text, because some cases are built at run time by the generators above.
    std::string scene;
    const char* expected;  // in the error line
};

// Each case gets a folder and an engine of its own, so the last log line can only come from that
// case's load.
TEST(SceneDataTest, MalformedScenesAreReportedWithFileAndPlaceAndNeverLoad) {
    // Places count from 1 and point at the first character of the bad value: 63 characters stand
    // before 1e400 in the "number past double" case, hence 1:64. The numeric cases each pass one
    // limit: 1e400 is beyond double, 1e39 fits a double but not a float (about 3.4e38), and
    // 18446744073709551615 is the largest unsigned 64-bit value. Object indexes count from 0, so
    // objects[20000] is the 20001st object, the first one too many.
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
        {"too deep", Nest(200), "objects nest too deep"},
        {"deep field", DeepField(100000), "Bad.scene.json:1:"},
        {"deep field message", DeepField(600), "nested deeper than 512 levels"},
        {"number past double", R"({"objects": [{"components": [{"type": "TileScript", "IsWater": 1e400}]}]})",
         "Bad.scene.json:1:64: number out of range"},
        {"unsigned past int32", R"({"objects": [{"components": [{"type": "SpriteRenderer",
         "sortingOrder": 18446744073709551615}]}]})",
         "sortingOrder: number out of range"},
        {"position past float", R"({"objects": [{"pos": [1e39, 0]}]})",
         "objects[0].pos: number out of range"},
        {"rotation past float", R"({"objects": [{"rot": -1e39}]})", "objects[0].rot: expected degrees"},
        {"duplicate id", R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         "objects[1].children[0].id: another object of this file has the id \"a\""},
        {"too many objects", Many(20001, false), "objects[20000]: too many objects"},
        {"too many children", Many(5001, true), "objects[0].children: more than 5000 children"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir data;
        data.Write("scenes/Bad.scene.json", c.scene);
        auto engine = test::MakeEngine(data.Root());
        EXPECT_FALSE(engine->LoadSceneNow("Bad"));
        // back() on an empty log would be undefined, so this check must be fatal. It ends the
        // whole test, not just the one case.
        ASSERT_FALSE(engine->log().All().empty());
        EXPECT_NE(engine->log().All().back().find(c.expected), std::string::npos)
            << engine->log().All().back();
    }
}

// Rock states its own name, position and sorting order, and these win over the template's: 7
// replaces 2 on the one SpriteRenderer. What it leaves out, the tag and the child, comes from the
// template.
TEST(SceneDataTest, TemplatesMergeOverridesAndResolveTheirOwnReferences) {
    DataDir data;
    data.Write("resources/Prefabs/Piece.prefab.json", R"({
        "name": "Piece", "tag": "Doodad",
        "components": [{"type": "SpriteRenderer", "sortingOrder": 2}],
        "children": [{"name": "Inner", "id": "inner"}]})");
    // The shortest possible cycle: a template that copies itself. The scene does not use it, so it
    // is asked for directly below and cannot spoil the scene load.
    data.Write("resources/Prefabs/Loop.prefab.json", R"({"template": "Prefabs/Loop"})");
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
    EXPECT_EQ(rock->Position(), Vec3(1, 2, 0));
    EXPECT_EQ(rock->Child(0)->Name(), "Inner");

    std::string why;
    EXPECT_EQ(engine->resources().Template("Prefabs/Loop", &why), nullptr);
    EXPECT_NE(why.find("includes itself"), std::string::npos) << why;
}

// A chain of templates, each copying the next: as the root or as a child.
void WriteChain(DataDir& data, int links, bool asChild) {
    // Writes L0 up to L(links - 1), each naming the next, then a plain object as the end of the
    // chain. With links = 2, L0 copies L1, L1 copies L2 and L2 is {}.
    for (int i = 0; i < links; ++i) {
        const std::string next = "\"Prefabs/L" + std::to_string(i + 1) + "\"";
        data.Write(
            "resources/Prefabs/L" + std::to_string(i) + ".prefab.json",
            asChild ? R"({"children": [{"template": )" + next + "}]}" : R"({"template": )" + next + "}");
    }
    data.Write("resources/Prefabs/L" + std::to_string(links) + ".prefab.json", "{}");
}

// As children the links really nest. As roots they would merge into a single object without
// children, yet following them still goes 3000 templates deep, so the same limit has to stop both.
TEST(SceneDataTest, TemplateChainsCountTowardTheDepthLimit) {
    for (bool asChild : {true, false}) {
        SCOPED_TRACE(asChild ? "children" : "roots");
        DataDir data;
        WriteChain(data, 3000, asChild);
        data.Write("scenes/S.scene.json", R"({"objects": [{"template": "Prefabs/L0"}]})");
        auto engine = test::MakeEngine(data.Root());
        EXPECT_FALSE(engine->LoadSceneNow("S"));
        EXPECT_TRUE(test::LogHas(*engine, "objects nest too deep")) << engine->log().All().back();
    }
}

TEST(SceneDataTest, TemplatesUsedDeepInAFileCountTheirOwnLevels) {
    DataDir data;
    WriteChain(data, 10, true);  // L0 is ten levels tall
    // The first "]}]}" begins right after the innermost opening bracket, and replacing zero
    // characters there inserts the template as a child of the deepest object. The position found
    // in one Nest(50) fits the other because both calls return equal text. L0's own levels thus
    // come on top of 50 here and of 40 in Fits, and the limit lies between the two sums.
    data.Write("scenes/S.scene.json",
               Nest(50).replace(Nest(50).find("]}]}"), 0, R"({"template": "Prefabs/L0"})"));
    data.Write("scenes/Fits.scene.json",
               Nest(40).replace(Nest(40).find("]}]}"), 0, R"({"template": "Prefabs/L0"})"));
    auto engine = test::MakeEngine(data.Root());
    EXPECT_FALSE(engine->LoadSceneNow("S"));
    EXPECT_TRUE(test::LogHas(*engine, "objects nest too deep"));
    // Too deep where S names it is no fault of the template where Fits does.
    EXPECT_TRUE(engine->LoadSceneNow("Fits")) << engine->log().All().back();
    // Once L0 has loaded well for Fits, S must still be refused: a template that was already read
    // keeps counting its levels wherever it is used.
    EXPECT_FALSE(engine->LoadSceneNow("S"));
}

// The fault sits two files away from the scene: S copies Outer, whose child copies Inner, whose
// number is out of range. The message must name Inner and the column of the number, the tenth
// character of its text.
TEST(SceneDataTest, AFailedTemplateLeavesLaterLoadsUnharmed) {
    DataDir data;
    data.Write("resources/Prefabs/Outer.prefab.json", R"({"children": [{"template": "Prefabs/Inner"}]})");
    data.Write("resources/Prefabs/Inner.prefab.json", R"({"pos": [1e400, 0]})");
    data.Write("scenes/S.scene.json", R"({"objects": [{"template": "Prefabs/Outer"}]})");
    auto engine = test::MakeEngine(data.Root());
    EXPECT_FALSE(engine->LoadSceneNow("S"));
    EXPECT_TRUE(test::LogHas(*engine, "Prefabs/Inner.prefab.json:1:10: number out of range"))
        << engine->log().All().back();

    // Asked again, the template gives the same reason, not a false "includes itself".
    std::string why;
    EXPECT_EQ(engine->resources().Template("Prefabs/Outer", &why), nullptr);
    EXPECT_NE(why.find("number out of range"), std::string::npos) << why;
    // Written after the engine was made, so the file is read when asked for. It reaches the failed
    // template from a new starting point and must pass on the same reason.
    data.Write("resources/Prefabs/Other.prefab.json", R"({"children": [{"template": "Prefabs/Outer"}]})");
    EXPECT_EQ(engine->resources().Template("Prefabs/Other", &why), nullptr);
    EXPECT_NE(why.find("number out of range"), std::string::npos) << why;
}

// Four names that lead to no readable file, each with a message of its own, and one link to a real
// file that must load like the file itself.
TEST(SceneDataTest, WhatStandsWhereAFileShouldBeIsNamed) {
    DataDir data;
    fs::create_directories(data.Root() / "scenes" / "Dir.scene.json");
    // Creating a link does not check its target, so this one may point at a path that was never
    // made.
    fs::create_symlink(data.Root() / "nowhere", data.Root() / "scenes" / "Dangling.scene.json");
    fs::create_directory_symlink(data.Root() / "scenes", data.Root() / "scenes" / "Linked.scene.json");
    data.Write("scenes/Real.scene.json", R"({"objects": [{"name": "Real"}]})");
    fs::create_symlink(data.Root() / "scenes" / "Real.scene.json",
                       data.Root() / "scenes" / "Alias.scene.json");
    const std::pair<const char*, const char*> cases[] = {
        {"Dir", "scenes/Dir.scene.json: a directory, not a file"},
        {"Dangling", "scenes/Dangling.scene.json: a symbolic link to nothing"},
        {"Linked", "scenes/Linked.scene.json: a symbolic link to a directory, not a file"},
        {"Missing", "scenes/Missing.scene.json: no such file"},
    };
    auto engine = test::MakeEngine(data.Root());
    for (const auto& [scene, expected] : cases) {
        SCOPED_TRACE(scene);
        EXPECT_FALSE(engine->LoadSceneNow(scene));
        EXPECT_NE(engine->log().All().back().find(expected), std::string::npos) << engine->log().All().back();
    }
    EXPECT_TRUE(engine->LoadSceneNow("Alias"));
}

// The budget is 10,485,760 bytes and a sheet takes 1000 x 1000 x 4 = 4,000,000. S0 and S1 together
// use 8,000,000, and S2 would bring that to 12,000,000, so S2 is the one named in the log.
TEST(SceneDataTest, LoadingStopsAtTheMemoryBudget) {
    DataDir data;
    // Each sheet is one sprite of 1000 x 1000 pixels, 4 MB, from a few kilobytes of text.
    std::string rows = "[\"" + std::string(1000, '.') + "\"";
    // Adds 999 rows to the first, which makes the picture 1000 rows high while the file stays
    // small.
    for (int r = 1; r < 1000; ++r)
        rows += R"(,"")";
    rows += "]";
    std::string objects;
    for (int i = 0; i < 4; ++i) {
        data.Write("resources/Big/S" + std::to_string(i) + ".sheet.json",
                   R"({"sprites": [{"name": "s", "rows": )" + rows + "}]}");
        objects += std::string(i ? "," : "") +
                   R"({"components": [{"type": "SpriteRenderer", "sprite": "Big/S)" + std::to_string(i) +
                   R"(:0"}]})";
    }
    data.Write("scenes/S.scene.json", R"({"objects": [)" + objects + "]}");
    auto engine = test::MakeEngine(data.Root());
    // Must come before the load, which is measured against it.
    engine->resources().SetLoadBudget(std::size_t{10} << 20);
    EXPECT_FALSE(engine->LoadSceneNow("S"));
    EXPECT_TRUE(test::LogHas(*engine, "Big/S2.sheet.json: loading it would take more than the 10 MB"))
        << engine->log().All().back();
    // A sheet that fitted is still to be had after the load that ran out.
    EXPECT_NE(engine->resources().Sheet("Big/S0"), nullptr);
}

// A sound counts what its samples will take once made (4 s at 44.1 kHz is 706 KB), though
// loading only measures its recipe; a refused one takes nothing from what is left.
TEST(SceneDataTest, SoundsCountTowardTheMemoryBudgetByTheirRenderedLength) {
    DataDir data;
    // The first element spells out its pair type, and the bare braces after it take that type.
    for (const auto& [name, seconds] : {std::pair{"A", 4}, {"B", 4}, {"C", 1}})
        data.Write(std::string("resources/Sounds/") + name + ".clip.json",
                   R"({"duration": )" + std::to_string(seconds) +
                       R"(, "tones": [{"at": 0, "wave": "sine", "freq": 440, "length": 0.1}]})");
    // At 176,400 bytes a second, A takes 705,600 of 1,048,576 and leaves 342,976. B needs as much
    // as A and is refused; C needs 176,400 and fits, which it would not if B had been charged. The
    // tone itself lasts only 0.1 s, so a count by tone length would let B in.
    auto engine = test::MakeEngine(data.Root());
    Resources& resources = engine->resources();
    resources.SetLoadBudget(std::size_t{1} << 20);
    EXPECT_NE(resources.Clip("Sounds/A"), nullptr);
    std::string why;
    EXPECT_EQ(resources.Clip("Sounds/B", &why), nullptr);
    EXPECT_NE(why.find("Sounds/B.clip.json: loading it would take more than the 1 MB"), std::string::npos)
        << why;
    EXPECT_NE(resources.Clip("Sounds/C", &why), nullptr) << why;
}

// The template has no id; the scene gives one to its copy. The reference must lead to that copy in
// the scene, so it is compared with the object found under the overriding name.
TEST(SceneDataTest, ACopyOfATemplateIsReachedByTheIdTheSceneGaveIt) {
    DataDir data;
    data.Write("resources/Prefabs/Piece.prefab.json", R"({"name": "Piece"})");
    data.Write("scenes/S.scene.json", R"({"objects": [
        {"template": "Prefabs/Piece", "name": "Rock", "id": "rock"},
        {"name": "GM", "components": [{"type": "GameMaster", "btnFinish": {"ref": "rock"}}]}]})");
    auto engine = test::MakeEngine(data.Root());
    ASSERT_TRUE(engine->LoadSceneNow("S")) << engine->log().All().back();
    const auto* gm = engine->scene().FindObjectOfType<GameMaster>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->btnFinish, engine->scene().Find("Rock"));
}

}  // namespace
}  // namespace vl
