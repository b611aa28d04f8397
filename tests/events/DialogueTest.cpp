// Dialogue: who speaks, how the box types and is tapped through, and how long the speaker hops.
#include "events/Dialogue.hpp"
#include "events/EventFixture.hpp"
#include "platform/core/Catalog.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/Ui.hpp"
#include "state/Game.hpp"

namespace vl::test {
namespace {

class DialogueTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        ObjectRef b =
            engine->scene().Instantiate(*engine->resources().Template("Prefabs/Events/DialogueBox"), {});
        box = b->GetComponent<DialogueManager>();
        gm->IsPaused = false;  // the box reads no taps while the game is paused
        Frames(1);
    }
    DialogueTrap& Talk(std::vector<std::string> sentences) {
        auto& talk = engine->scene().CreateObject("Talk")->AddComponent<DialogueTrap>();
        talk.dialogueManager = box;
        talk.dialogue = {"Sir Aldric", std::move(sentences)};
        Frames(1);  // started: it finds the camera
        return talk;
    }
    void Tap() {
        engine->input().QueueTouchBegin(0, {640, 360});
        Frames(1);
        engine->input().QueueTouchEnd(0, {640, 360});
        Frames(1);
    }
    std::string Shown() const { return box->dialogueText->Typed(); }
    DialogueManager* box = nullptr;
};

TEST_F(DialogueTest, TheTriggeringUnitOutranksTheFirstVorlanWhichOutranksTheSetSpeaker) {
    UnitScript& trigger = Put("Prefabs/Units/Knight", 1, 1);
    UnitScript& first = Put("Prefabs/Units/Ranger", 2, 2);
    UnitScript& fixed = Put("Prefabs/Units/Dragoon", 3, 3);
    UnitScript& onTile = Put("Prefabs/Enemies/Thug", 4, 4);
    engine->scene().Destroy(Put("Prefabs/Units/Civilian", 0, 0).objectRef());
    Frames(1);
    gm->PlayerUnits = {nullptr, &first, &fixed};  // a gone entry first
    struct Case {
        bool useTrigger, useVorlan, setSpeaker, setTile;
        UnitScript* expected;
    } cases[] = {
        {true, true, true, true, &trigger},    {false, true, true, true, &first},
        {false, false, true, true, &fixed},    {false, false, false, true, &onTile},
        {false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        DialogueTrap& talk = Talk({});
        talk.UseTriggerUnit = c.useTrigger;
        talk.UseVorlan = c.useVorlan;
        if (c.setSpeaker) talk.talkerUnit = &fixed;
        if (c.setTile) talk.talkerTile = &Tile(4, 4);
        talk.BeginTrap({gm, &trigger});
        EXPECT_EQ(talk.Speaker(), c.expected);
    }
    board->PlacePieceOnBoard(engine->scene().Instantiate(
        *engine->resources().Template("Prefabs/Doodads/Rock"), Vec3(BoardToWorld({5, 5}))));
    DialogueTrap& rock = Talk({});
    rock.talkerTile = &Tile(5, 5);
    rock.BeginTrap({gm, nullptr});
    EXPECT_EQ(rock.Speaker(), nullptr);
}

TEST_F(DialogueTest, ASentenceTypesOneLetterAFrameAndATapSkipsToTheNextOrCloses) {
    box->StartDialogue({"Queen", {"Halt!", "Who goes there?"}});
    EXPECT_EQ(box->nameText->text, "Queen");
    EXPECT_EQ(Shown(), "H");  // the first letter in the frame the sentence starts
    Frames(4);
    EXPECT_EQ(Shown(), "Halt!");  // the last of five letters four frames later
    EXPECT_TRUE(box->animator->GetBool("IsOpen"));
    Tap();
    EXPECT_EQ(Shown(), "Wh");
    Tap();  // mid-sentence: the box closes without finishing it
    EXPECT_TRUE(box->IsComplete);
    EXPECT_FALSE(box->animator->GetBool("IsOpen"));

    box->StartDialogue({"Nobody", {}});  // nothing to say: open and closed at once
    EXPECT_TRUE(box->IsComplete);
}

// Once a sentence is all shown, a player on keys or a pad is told what reads on; a tapping
// player, or one still watching the letters come, is told nothing.
TEST_F(DialogueTest, TheContinueCueNamesTheKeyOrButtonOnceTheSentenceIsShown) {
    const auto cue = [&]() -> std::string {
        const UiText* text = box->continueText.Get();
        return text && text->object().ActiveInHierarchy() ? text->text : "";
    };
    box->StartDialogue({"Queen", {"Halt!", "Who goes there?"}});
    Frames(4);
    EXPECT_EQ(cue(), "");  // all shown, but the player has only tapped so far
    engine->input().QueueKeyDown(Key::Left);
    Frames(2);  // the last letter's frame ends the typing
    EXPECT_EQ(cue(), "Next: Enter");
    engine->input().QueuePadButton(0, PadButton::Left);
    Frames(1);
    EXPECT_EQ(cue(), "Next: A");
    engine->input().QueueKeyDown(Key::Enter);  // reads on: the next sentence types, no cue yet
    Frames(2);
    EXPECT_EQ(cue(), "");
    Frames(20);
    EXPECT_EQ(cue(), "Next: Enter");
    Tap();
    EXPECT_TRUE(box->IsComplete);
    EXPECT_EQ(cue(), "");
}

TEST_F(DialogueTest, ASentenceTypesInThePlayersLanguageAndFollowsAChangeOfLanguage) {
    const Catalog german("de", "Deutsch", {{"Halt!", "Stehen bleiben!"}, {"Who goes?", "Wer da?"}});
    engine->screen().catalog = &german;
    box->StartDialogue({"Queen", {"Halt!", "Who goes?"}});
    Frames(4);
    EXPECT_EQ(box->dialogueText->Drawn(&german), "Stehe");
    Frames(9);  // the German sentence has fifteen letters, three times the English
    EXPECT_EQ(box->dialogueText->Drawn(&german), "Stehen bleiben");
    Frames(1);
    EXPECT_EQ(box->dialogueText->Drawn(&german), "Stehen bleiben!");
    EXPECT_EQ(Shown(), "Halt!");  // what the driver reports stays English
    Tap();
    engine->screen().catalog = nullptr;  // back to English as the next sentence types
    Frames(8);
    EXPECT_EQ(box->dialogueText->Drawn(nullptr), "Who goes?");
}

TEST_F(DialogueTest, WithTheOptionATapFinishesTheSentenceBeforeTheNextTapMovesOn) {
    Game::Create().options.DialogueTapCompletesSentence = true;
    box->StartDialogue({"Queen", {"Halt there!", "Who goes?"}});
    Tap();
    EXPECT_EQ(Shown(), "Halt there!");  // finished, not skipped
    Frames(3);
    EXPECT_EQ(Shown(), "Halt there!");  // and the typing does not start over
    Tap();
    EXPECT_EQ(Shown(), "Wh");
    Frames(8);
    Tap();  // the last sentence is all there: this tap closes the box
    EXPECT_TRUE(box->IsComplete);
    Game::current.reset();
}

TEST_F(DialogueTest, TapsWhileTheGameIsPausedAreLost) {
    gm->IsPaused = true;
    box->StartDialogue({"Queen", {"One.", "Two."}});
    Tap();
    EXPECT_EQ(box->sentences.size(), 1u);  // still on the first sentence
    gm->IsPaused = false;
    Tap();
    EXPECT_EQ(Shown(), "Tw");
}

TEST_F(DialogueTest, TheSpeakerHopsForHalfASecondEvenIfThePlayerTapsThroughFirst) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "hops" : "no hops");
        UnitScript& knight = Put("Prefabs/Units/Knight", 2, 2);
        const float y = knight.object().Position().y;
        DialogueTrap& talk = Talk({"Go!"});
        talk.talkerUnit = &knight;
        talk.pose = "cheer";
        talk.DontBounce = !bounce;
        talk.BeginTrap({gm, nullptr});
        EXPECT_EQ(knight.LastPose, "cheer");
        EXPECT_FALSE(talk.TrapComplete());  // opens the box
        Tap();                              // closes it
        ASSERT_TRUE(box->IsComplete);
        int frames = 1;
        while (!talk.TrapComplete()) {
            Frames(1);
            ++frames;
            ASSERT_LT(frames, 100);
        }
        if (bounce)
            EXPECT_NEAR(frames, 30, 2) << frames;  // two hops of 0.25 s
        else
            EXPECT_LE(frames, 1);
        EXPECT_EQ(knight.object().Position().y, y);
        EXPECT_EQ(knight.LastPose, "idle");
        engine->scene().Destroy(knight.objectRef());
        board->RemovePieceFromBoard(knight.objectRef());
        Frames(1);
    }
}

// Two dialogues at a map's start can make the same unit speak: the second begins while the first
// has it in the air, and both must leave it standing on its tile, drawn in that tile's depth.
TEST_F(DialogueTest, ASpeakerHoppedByTwoDialoguesAtOnceLandsBackOnItsTile) {
    UnitScript& speaker = Put("Prefabs/Units/Knight", 5, 1);
    const Vec3 ground = speaker.object().Position();
    Frames(1);
    const int order = speaker.GetMyRenderer()->sortingOrder;
    DialogueTrap& first = Talk({"Welcome."});
    DialogueTrap& second = Talk({"Onward."});
    first.talkerUnit = second.talkerUnit = &speaker;
    first.BeginTrap({gm, nullptr});
    first.TrapComplete();  // opens the box
    for (int i = 0; i < 5; ++i) {
        first.TrapComplete();
        Frames(1);
    }
    ASSERT_GT(speaker.object().Position().y, ground.y);  // in the air
    second.BeginTrap({gm, nullptr});
    for (int frames = 0; frames < 200; ++frames) {
        first.TrapComplete();
        second.TrapComplete();
        Frames(1);
        if (first.BounceCount > 1 && second.BounceCount > 1) break;
    }
    EXPECT_EQ(speaker.object().Position(), ground);
    EXPECT_EQ(speaker.GetMyRenderer()->sortingOrder, order);
}

// Two triggers speaking at once (a map's opening line as recruits march in and greet the Queen):
// the later one waits for the box, so the player reads both, in the order they began.
TEST_F(DialogueTest, ADialogueBegunWhileAnotherShowsWaitsForTheBox) {
    UnitScript& queen = Put("Prefabs/Units/Knight", 2, 2);
    DialogueTrap& opening = Talk({"My town."});
    DialogueTrap& recruits = Talk({"Recruits. Welcome."});
    for (DialogueTrap* t : {&opening, &recruits}) {
        t->talkerUnit = &queen;
        t->DontBounce = true;
        t->BeginTrap({gm, nullptr});
    }
    auto step = [&] {
        const bool first = opening.TrapComplete(), second = recruits.TrapComplete();
        Frames(1);
        return std::pair{first, second};
    };
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(Shown(), "My town.");
    EXPECT_TRUE(opening.BoxOpen());
    EXPECT_FALSE(recruits.BoxOpen());
    Tap();
    EXPECT_TRUE(step().first);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ(Shown(), "Recruits. Welcome.");
    EXPECT_TRUE(recruits.BoxOpen());
    Tap();
    EXPECT_TRUE(step().second);
}

TEST_F(DialogueTest, TheSpeakerKeepsItsPoseWhenAskedAndAnEmptyPoseIsNeverTouched) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 2, 2);
    knight.ChangePose("rest");
    DialogueTrap& plain = Talk({});
    plain.talkerUnit = &knight;
    plain.DontBounce = true;
    plain.BeginTrap({gm, nullptr});
    while (!plain.TrapComplete())
        Frames(1);
    EXPECT_EQ(knight.LastPose, "rest");

    DialogueTrap& posed = Talk({});
    posed.talkerUnit = &knight;
    posed.DontBounce = true;
    posed.pose = "cheer";
    posed.StayPosed = true;
    posed.face = 1;
    posed.BeginTrap({gm, nullptr});
    while (!posed.TrapComplete())
        Frames(1);
    EXPECT_EQ(knight.LastPose, "cheer");
    EXPECT_EQ(knight.object().LocalScale().x, -1);  // faces right
}

TEST_F(DialogueTest, TheBoxOpensOnceTheDelayHasPassed) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 2, 2);
    DialogueTrap& talk = Talk({"Hm."});
    talk.talkerUnit = &knight;
    talk.DontBounce = true;
    talk.Delay = 0.5f;
    talk.BeginTrap({gm, nullptr});
    int frames = 1;
    while (box->IsComplete) {
        EXPECT_FALSE(talk.TrapComplete());
        Frames(1);
        ASSERT_LT(++frames, 100);
    }
    EXPECT_NEAR(frames, 31, 1);
    Tap();
    EXPECT_TRUE(talk.TrapComplete());
}

}  // namespace
}  // namespace vl::test
