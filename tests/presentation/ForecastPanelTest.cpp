#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SimScript.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "platform/data/Resources.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/BoardAids.hpp"
#include "presentation/PanelPlacement.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

Rect Drawn(SimSession& session, int bx, int by) {
    const Camera* camera = Camera::Main(session.engine().scene());
    const SimpleBoard* board = session.engine().scene().FindObjectOfType<SimpleBoard>();
    const TileScript* tile =
        board ? board->TileFromBoardPoint({static_cast<float>(bx), static_cast<float>(by)}) : nullptr;
    if (!camera || !tile) return {};
    return DrawnScreenRect(*camera, tile->object());
}

Rect DrawnOccupant(SimSession& session, int bx, int by) {
    const Camera* camera = Camera::Main(session.engine().scene());
    const SimpleBoard* board = session.engine().scene().FindObjectOfType<SimpleBoard>();
    const TileScript* tile =
        board ? board->TileFromBoardPoint({static_cast<float>(bx), static_cast<float>(by)}) : nullptr;
    const SceneObject* piece = tile ? tile->Occupant.Get() : nullptr;
    if (!camera || !piece) return {};
    return DrawnScreenRect(*camera, *piece);
}

// A fight on a bare board, at every shape of screen from a phone held upright to a wide monitor:
// the forecast shows, and its panel meets neither the hovered tile, nor either fighter, nor a
// button of the board.
TEST(ForecastPanelTest, ThePanelNeverCoversTheFightItDescribes) {
    struct Fight {
        const char* attacker;
        int ax, ay;
        int tx, ty;
    };
    const Fight fights[] = {
        {"knight", 0, 5, 0, 6},                          // the board's top corner
        {"knight", 6, 1, 6, 0},                          // its bottom corner
        {"knight", 0, 1, 0, 0},                          // left
        {"knight", 6, 5, 6, 6},                          // right
        {"knight", 3, 3, 3, 4},                          // the middle
        {"knight", 1, 5, 1, 6}, {"ranger", 0, 3, 0, 6},  // a shot from afar
    };
    const int screens[][2] = {{844, 390}, {1280, 720}, {412, 915}, {2560, 1080}, {1024, 768}};
    for (const auto& size : screens) {
        for (const Fight& f : fights) {
            SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " " + f.attacker + " " +
                         std::to_string(f.ax) + "," + std::to_string(f.ay) + " on " + std::to_string(f.tx) +
                         "," + std::to_string(f.ty));
            Game::current.reset();
            SimSession::Options options;
            options.renderWidth = size[0];
            options.renderHeight = size[1];
            SimSession session(options);
            test::PlayInSession(session, "load Sandbox\nput PlayerUnit " + std::string(f.attacker) + " " +
                                             std::to_string(f.ax) + " " + std::to_string(f.ay) +
                                             " str=5\nput EnemyUnit thug " + std::to_string(f.tx) + " " +
                                             std::to_string(f.ty) + " str=2\n");
            Scene& scene = session.engine().scene();
            const ObjectTemplate* menu = session.engine().resources().Template("Prefabs/UI/InGameMenu");
            ASSERT_NE(menu, nullptr);
            scene.Instantiate(*menu, {0, 0, 0});
            test::PlayInSession(session, "pause 0\nrun 200\nhover-cell " + std::to_string(f.tx) + " " +
                                             std::to_string(f.ty) + "\n");
            const BoardAids* aids = scene.FindObjectOfType<BoardAids>();
            ASSERT_NE(aids, nullptr);
            ASSERT_TRUE(aids->ShownForecast().has_value());
            const SceneObject* panel = aids->ForecastPanel.Get();
            ASSERT_TRUE(panel && panel->ActiveInHierarchy());
            const Rect shown = panel->GetComponent<UiRect>()->ScreenRect();
            const Rect screen{0, 0, static_cast<float>(size[0]), static_cast<float>(size[1])};
            // On a phone held upright the panel is wider than the screen (the game lies sideways on
            // phones); it still keeps off the fight.
            if (shown.width <= screen.width) {
                EXPECT_GE(shown.x, screen.x);
                EXPECT_LE(shown.x + shown.width, screen.width);
            }
            EXPECT_GE(shown.y, screen.y);
            EXPECT_LE(shown.y + shown.height, screen.height);
            EXPECT_FALSE(Meets(shown, Drawn(session, f.tx, f.ty))) << "the hovered tile";
            EXPECT_FALSE(Meets(shown, DrawnOccupant(session, f.ax, f.ay))) << "the attacker";
            EXPECT_FALSE(Meets(shown, DrawnOccupant(session, f.tx, f.ty))) << "the defender";
            scene.ForEachObject([&](SceneObject& o) {
                if (o.GetComponent<UiButton>() && o.ActiveInHierarchy()) {
                    EXPECT_FALSE(Meets(shown, o.GetComponent<UiRect>()->ScreenRect())) << o.Name();
                }
            });
        }
    }
    Game::current.reset();
}

// Over two cycles on the test board with the intents shown: every ring, trail dot and footstep lies
// under the pieces, drawn before any piece (figure, banner, icon) that shares its tile's depth or
// stands in front of it.
TEST(IntentMarksTest, MarksLieOnTheGroundUnderEveryFigure) {
    Game::current.reset();
    SimSession session(SimSession::Options{});
    int checked = 0;
    auto check = [&](Engine& engine) {
        const DrawList list = BuildDrawList(engine.scene());
        std::vector<const SpriteRenderer*> marks, pieces;
        engine.scene().ForEachObject([&](SceneObject& o) {
            const auto* r = o.GetComponent<SpriteRenderer>();
            if (!r || !r->sprite || !o.ActiveInHierarchy()) return;
            if (o.Name() == "IntentMark") marks.push_back(r);
            for (ObjectRef up = o.Ref(); up; up = up->Parent())
                if (up->CompareTag("PlayerUnit") || up->CompareTag("EnemyUnit") || up->CompareTag("Queen")) {
                    pieces.push_back(r);
                    break;
                }
        });
        // The draw list keeps the renderers' order: find each by its place among the sorted sprites.
        auto index = [&](const SpriteRenderer* r) {
            for (std::size_t i = 0; i < list.items.size(); ++i)
                if (list.items[i].sheet == r->sprite->sheet && list.items[i].srcX == r->sprite->x &&
                    list.items[i].srcY == r->sprite->y) {
                    const Camera* camera = Camera::Main(engine.scene());
                    DrawList one;
                    AddWorldSprite(one, *r->sprite, r->object().WorldMatrix(), *camera, r->color, false);
                    if (!one.items.empty() && one.items[0].dest.x == list.items[i].dest.x &&
                        one.items[0].dest.y == list.items[i].dest.y)
                        return static_cast<int>(i);
                }
            return -1;
        };
        for (const SpriteRenderer* m : marks)
            for (const SpriteRenderer* p : pieces)
                if (p->sortingOrder >= m->sortingOrder) {
                    EXPECT_LT(index(m), index(p)) << p->object().Name();
                    ++checked;
                }
    };
    // Looked at whenever the board waits for a tap, when the marks show.
    for (const char* step :
         {"set-options {\"ShowIntents\": true}\nload TestBoard\nrun\nframes 1\n", "tap 3 2\nrun\nframes 1\n",
          "tap 1 4\nrun\nframes 1\n", "tap 4 2\nrun\nframes 1\n", "tap 1 4\nrun\nframes 1\n"}) {
        test::PlayInSession(session, step);
        check(session.engine());
    }
    EXPECT_GT(checked, 0);
    Game::current.reset();
}

TEST(ForecastPanelTest, APanelWithNowhereClearCoversTheLeast) {
    const Rect bounds{0, 0, 400, 300};
    // Only the bottom right corner is free.
    const std::vector<Rect> avoid = {{0, 0, 400, 180}, {0, 180, 250, 120}};
    const Rect placed = PlacePanel(bounds, {120, 100}, 10, avoid);
    for (const Rect& a : avoid)
        EXPECT_FALSE(Meets(placed, a));
    // Nowhere is free: the place covering least.
    const Rect crowded = PlacePanel(bounds, {120, 100}, 10, {{0, 0, 400, 300}, {0, 0, 200, 300}});
    EXPECT_GE(crowded.x, 200);
}

}  // namespace
}  // namespace vl
