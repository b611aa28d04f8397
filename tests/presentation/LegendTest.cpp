#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "MenuFixture.hpp"
#include "SimScript.hpp"
#include "board/TileScript.hpp"
#include "events/Dialogue.hpp"
#include "platform/data/Resources.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "presentation/Legend.hpp"
#include "presentation/PanelPlacement.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

// What the board shows, read from the tiles and the intent marks themselves.
struct Seen {
    std::set<std::string> highlights;  // colour words
    std::set<std::string> marks;       // intent sprite paths
};

void Look(Engine& engine, Seen& seen) {
    engine.scene().ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        if (const auto* tile = o.GetComponent<TileScript>(); tile && !tile->ShownHighlight().empty())
            seen.highlights.insert(tile->ShownHighlight());
        if (o.Name() == "IntentMark")
            if (const auto* r = o.GetComponent<SpriteRenderer>(); r && r->sprite)
                seen.marks.insert("Markers/Intents:" + std::to_string(r->sprite->index));
    });
}

// Every marking a map shows has its entry in the legend, drawn with the picture the board uses;
// and every entry's picture exists.
TEST(LegendTest, TheLegendExplainsEveryMarkingInUse) {
    Game::current.reset();
    Seen seen;
    std::set<std::string> named;
    {
        SimSession session(SimSession::Options{});
        for (const char* step :
             {"set-options {\"ShowIntents\": true}\nload TestBoard\nrun\nframes 1\n",
              "tap 3 2\nrun\nframes 1\n", "tap 1 4\nrun\nframes 1\n", "tap 4 2\nrun\nframes 1\n"}) {
            test::PlayInSession(session, step);
            Look(session.engine(), seen);
            if (const Legend* legend = session.engine().scene().FindObjectOfType<Legend>())
                for (const std::string& m : legend->MarkingsOnShow())
                    named.insert(m);
        }
        for (const LegendEntry& e : LegendEntries())
            EXPECT_NE(session.engine().resources().SpriteByPath(LegendSprite(e)), nullptr) << e.marking;
    }
    Game::current.reset();
    {
        SimSession session(SimSession::Options{});
        test::PlayInSession(session, "load Tutorial1\nchoices\n");
        Look(session.engine(), seen);
        if (const Legend* legend = session.engine().scene().FindObjectOfType<Legend>())
            for (const std::string& m : legend->MarkingsOnShow())
                named.insert(m);
    }
    Game::current.reset();
    for (const std::string& colour : seen.highlights)
        EXPECT_NE(FindLegendEntry(colour), nullptr) << colour;
    std::set<std::string> pictures;
    for (const LegendEntry& e : LegendEntries())
        pictures.insert(e.sprite);
    for (const std::string& mark : seen.marks) {
        // The footprints differ only by their turn.
        if (mark == IntentMark::StepsOnTurn(2) || mark == IntentMark::StepsOnTurn(3)) continue;
        EXPECT_TRUE(pictures.count(mark)) << mark;
    }
    for (const std::string& m : named)
        EXPECT_NE(FindLegendEntry(m), nullptr) << m;
    // The play above showed blue, green, red and white tiles, the tutorial's lit tile, banners and
    // every kind of intent.
    for (const char* m :
         {"blue", "green", "red", "white", "lit", "banner", "move", "strike", "trail", "steps"})
        EXPECT_TRUE(named.count(m)) << m;
}

// On a tutorial map a card names each marking the first time it shows, one at a time, in the
// legend's order, and goes by itself; it takes no taps, so the lesson plays on beneath it.
TEST(LegendTest, TheTutorialNamesEachMarkingOnceWhenItFirstShows) {
    Game::current.reset();
    SimSession session(SimSession::Options{});
    test::PlayInSession(session, "load Tutorial1\nchoices\nframes 1\n");
    Legend* legend = session.engine().scene().FindObjectOfType<Legend>();
    ASSERT_NE(legend, nullptr);
    auto cardText = [&]() -> std::string {
        const SceneObject* card = legend->FirstTimeCard.Get();
        const UiText* words = legend->FirstTimeWords.Get();
        return card && card->ActiveInHierarchy() && words ? words->text : std::string();
    };
    EXPECT_EQ(cardText(), FindLegendEntry("blue")->words);
    std::vector<std::string> shown = {cardText()};
    for (int i = 0; i < 6; ++i) {
        test::PlayInSession(
            session, "frames " + std::to_string(static_cast<int>(Legend::CardSeconds * 60) + 2) + "\n");
        if (!cardText().empty()) shown.push_back(cardText());
    }
    const std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), shown.size());  // never twice
    EXPECT_GE(shown.size(), 3u);
    EXPECT_FALSE(legend->FirstTimeCard->GetComponent<UiRect>()->blocksPointer);
    // The lesson's tap still lands.
    test::PlayInSession(session, "play 2 4\n");
    Game::current.reset();
}

// A dialogue that opens while the card shows would cover it where the card had found room at the
// bottom of the screen; the card moves out of the box's way.
TEST(LegendTest, ADialogueOpeningOverTheCardMovesTheCardAside) {
    Game::current.reset();
    SimSession session(SimSession::Options{});
    test::PlayInSession(session, "load Tutorial1\nchoices\nframes 1\n");
    Scene& scene = session.engine().scene();
    Legend* legend = scene.FindObjectOfType<Legend>();
    DialogueManager* dialogue = scene.FindObjectOfType<DialogueManager>(true);
    ASSERT_TRUE(legend && dialogue);
    SceneObject* card = legend->FirstTimeCard.Get();
    ASSERT_TRUE(card && card->ActiveInHierarchy());
    auto* cardRect = card->GetComponent<UiRect>();
    cardRect->offset = {410, 600};  // where the box opens
    dialogue->StartDialogue({"Guide", {"The red tiles are where your soldier can strike."}});
    test::PlayInSession(session, "frames 20\n");
    const SceneObject* box = dialogue->object().FindChild("Box").Get();
    ASSERT_TRUE(box && box->ActiveInHierarchy());
    ASSERT_TRUE(card->ActiveInHierarchy());
    const Rect shown = cardRect->ScreenRect(), boxRect = box->GetComponent<UiRect>()->ScreenRect();
    EXPECT_FALSE(Meets(shown, boxRect)) << shown.x << "," << shown.y;
    const Screen& screen = session.engine().screen();
    EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= static_cast<float>(screen.width) &&
                shown.y + shown.height <= static_cast<float>(screen.height));
    Game::current.reset();
}

class LegendMenuTest : public test::MenuTest {};

TEST_F(LegendMenuTest, ThePauseMenuOpensTheLegendAndEscapeClosesItBackToTheMenu) {
    Load("TestBoard");
    test::RunFrames(*engine, 70);
    Press("BtnMenu");
    Press("BtnLegend");
    EXPECT_TRUE(IsShown("LegendPanel"));
    EXPECT_TRUE(IsShown("Legend blue"));
    Key(Key::Escape);
    EXPECT_FALSE(IsShown("LegendPanel"));
    EXPECT_TRUE(IsShown("MainPanel"));
    Press("BtnLegend");
    Press("BtnCloseLegend");
    EXPECT_FALSE(IsShown("LegendPanel"));
    EXPECT_TRUE(IsShown("MainPanel"));
}

TEST_F(LegendMenuTest, TheDiaryHasAHowToPlayPageOverBothSides) {
    Load("QueensDiary");
    Press("BtnHowToPlay");
    EXPECT_TRUE(IsShown("PgHowToPlayL"));
    EXPECT_TRUE(IsShown("PgHowToPlayR"));
    EXPECT_TRUE(IsShown("Legend blue"));
    EXPECT_TRUE(IsShown("Legend steps"));
    Key(Key::Escape);
    EXPECT_FALSE(IsShown("PgHowToPlayL"));
    EXPECT_TRUE(IsShown("PgToCL"));
}

}  // namespace
}  // namespace vl
