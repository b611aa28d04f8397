#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEngine.hpp"
#include "platform/draw/Ui.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"

namespace vl::test {

// The game's menu scenes on a headless engine with an empty data directory in memory, pressed the
// way a player would: a click at a button's centre.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { Game::current.reset(); }
    void TearDown() override { Game::current.reset(); }

    void Load(const std::string& scene) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        engine->Step(kFrame);
    }
    // The first object on show with that name.
    SceneObject* Shown(const std::string& name) {
        SceneObject* found = nullptr;
        engine->scene().ForEachObject([&](SceneObject& o) {
            if (!found && o.Name() == name && o.ActiveInHierarchy()) found = &o;
        });
        return found;
    }
    bool IsShown(const std::string& name) { return Shown(name) != nullptr; }
    void Press(const std::string& name) {
        SceneObject* o = Shown(name);
        ASSERT_NE(o, nullptr) << name << " is not on show";
        ASSERT_NE(o->GetComponent<UiButton>(), nullptr) << name;
        const Rect r = o->GetComponent<UiRect>()->ScreenRect();
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine->input().QueueMouseDown(0, centre);
        engine->Step(kFrame);
        engine->input().QueueMouseUp(0, centre);
    }
    void Key(vl::Key key) {
        engine->input().QueueKeyDown(key);
        engine->Step(kFrame);
    }
    std::string TextOf(const std::string& name) {
        SceneObject* o = Shown(name);
        const UiText* t = o ? o->GetComponent<UiText>() : nullptr;
        return t ? t->text : "(not shown)";
    }
    // Long enough for the scene loader's transition to finish.
    void AwaitTransition() { RunFrames(*engine, 62, kFrame); }
    void SaveRun(const Player& run) {
        Game::Create().player = run;
        ASSERT_TRUE(SaveLoad::Save(engine->storage(), engine->log()));
        Game::current.reset();
    }

    static constexpr float kFrame = 1.0f / 60;
    std::unique_ptr<Engine> engine = MakeEngine();
};

}  // namespace vl::test
