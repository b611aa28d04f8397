/*
 * Checks the shipped template data against what the code expects of it. The first test walks the
 * prefab folders on disk, builds an object from each file and, if it is a unit, looks for its
 * renderer, overlay, banner, status row and sprite sheet. The second checks the powerup kinds and
 * the two obstacle heights. New files in those folders are picked up without changing the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestEngine.hpp"
#include "board/DoodadScript.hpp"
#include "platform/draw/Animator.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "presentation/PowBannerScript.hpp"
#include "presentation/StatusUIScript.hpp"
#include "units/PowerupScript.hpp"
#include "units/UnitScript.hpp"

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// Every unit, enemy, obstacle, powerup and effect template loads, and every unit built from
// one has what its start step and FacePoint look for.
TEST(UnitTemplates, LoadAndCarryTheirParts) {
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("Sandbox"));
    const fs::path root = fs::path(VORLANS_DATA_DIR) / "resources";
    int units = 0;
    for (const char* folder :
         {"Prefabs/Units", "Prefabs/Enemies", "Prefabs/Doodads", "Prefabs/Powerups", "Prefabs/Effects"})
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            std::string name = entry.path().filename().string();
            const std::string suffix = ".prefab.json";
            ASSERT_TRUE(name.ends_with(suffix)) << name;
            // Template paths have neither the root folder nor the suffix: Knight.prefab.json in
            // the units folder becomes Prefabs/Units/Knight.
            const std::string path = std::string(folder) + "/" + name.substr(0, name.size() - suffix.size());
            SCOPED_TRACE(path);
            const ObjectTemplate* t = engine->resources().Template(path);
            ASSERT_NE(t, nullptr);
            ObjectRef o = engine->scene().Instantiate(*t, {1, 0, 0});
            // One step lets the start steps run, so the parts they look up can be checked below.
            engine->Step(1.0f / 60);
            auto* unit = o->GetComponent<UnitScript>();
            // Doodads, powerups and effects have done their part once they load and survive a
            // step.
            if (!unit) continue;
            ++units;
            EXPECT_TRUE(unit->GetMyRenderer());
            EXPECT_EQ(unit->OverlayEffects.count("Healing"), 1u);
            EXPECT_TRUE(o->GetComponentInChildren<PowBannerScript>(true));
            EXPECT_TRUE(o->GetComponentInChildren<StatusUIScript>(true));
            // A peasant is let off the sheet check; other units need pictures 0 to 6.
            if (unit->unitClass != "peasant") {
                ASSERT_NE(unit->spriteSheet, nullptr);
                ASSERT_GE(unit->spriteSheet->size(), 7u);
                for (int i = 0; i < 7; ++i)
                    EXPECT_TRUE(unit->spriteSheet->At(i)->name.ends_with("_" + std::to_string(i)));
            }
        }
    // Guards against the loop passing because it met few or no unit files.
    EXPECT_GT(units, 30);
    // Faults in the data may be logged without failing a load, so the log is searched as well.
    for (const std::string& line : engine->log().All())
        EXPECT_EQ(line.find("Data error"), std::string::npos) << line;
}

// A powerup of a kind the game does not know would be picked up and do nothing.
TEST(UnitTemplates, PowerupsAreOfAKnownKindAndObstaclesHaveTheirHeight) {
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("Sandbox"));
    const fs::path dir = fs::path(VORLANS_DATA_DIR) / "resources" / "Prefabs" / "Powerups";
    // The comparison is exact, so a powerup has to hold its kind in lower case once its first step
    // has run.
    const std::vector<std::string> kinds = {"knight",     "ranger",  "dragoon", "civilian", "berserker",
                                            "inquisitor", "duelist", "heal",    "levelup"};
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        // Cuts at the first dot, so a powerup's file name must not have one before its suffix.
        const std::string path = "Prefabs/Powerups/" + file.substr(0, file.find('.'));
        SCOPED_TRACE(path);
        ObjectRef o = engine->scene().Instantiate(*engine->resources().Template(path), {1, 0, 0});
        engine->Step(1.0f / 60);
        EXPECT_TRUE(o->CompareTag("Powerup"));
        const auto* powerup = o->GetComponent<PowerupScript>();
        ASSERT_NE(powerup, nullptr);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), powerup->PowerupClass), kinds.end());
        EXPECT_NE(powerup->FlashEffect, nullptr);
        EXPECT_NE(o->GetComponent<SpriteRenderer>()->sprite, nullptr);
    }
    for (const auto& [path, height] : {std::pair{"Prefabs/Doodads/Tree", HeightLvl::Tall},
                                       std::pair{"Prefabs/Doodads/Rock", HeightLvl::Short}}) {
        ObjectRef o = engine->scene().Instantiate(*engine->resources().Template(path), {1, 0, 0});
        const auto* doodad = o->GetComponent<DoodadScript>();
        ASSERT_NE(doodad, nullptr) << path;
        // No step is run first, so the height has to be in place as soon as the template is
        // instantiated.
        EXPECT_EQ(doodad->MyHeight, height) << path;
    }
}

}  // namespace
}  // namespace vl::test
