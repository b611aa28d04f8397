/*
 * Runs the story's text box and the trigger effect that speaks through it. The effect chooses its
 * speaker in BeginTrap; TrapComplete, called once a frame, then waits out the delay, opens the
 * box, moves the hops and reports when all is over. The box holds a queue of sentences and types
 * the front one in a routine, while typing_ tells the rest of the class that a sentence is still
 * being typed. The two are tied by the opening number, which lets an effect tell its own dialogue
 * from a later one in the same box.
 */
#include "events/Dialogue.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/input/DeviceWords.hpp"
#include "state/Game.hpp"
#include "state/Stage.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {

// Either key may be left out, and that part of the result then stays as it was. Other keys fail
// the load, so a misspelt one is reported instead of being dropped.
bool FieldCodec<Dialogue>::Read(const nlohmann::json& j, Dialogue& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected {\"name\": ..., \"sentences\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "sentences")
            return ctx.Fail("unknown key \"" + it.key() + "\"");
    if (j.contains("name") && !FieldCodec<std::string>::Read(j["name"], out.name, ctx))
        return ctx.Fail("name: " + ctx.error);
    // An error that starts with an index is joined on directly, as in "sentences[1]"; other errors
    // get a colon first.
    if (j.contains("sentences") &&
        !FieldCodec<std::vector<std::string>>::Read(j["sentences"], out.sentences, ctx))
        return ctx.Fail("sentences" + (ctx.error.starts_with("[") ? ctx.error : ": " + ctx.error));
    return true;
}

namespace {

// How many letters UTF-8 text has: a letter of several bytes counts once.
std::size_t Letters(const std::string& text) {
    std::size_t n = 0;
    // Bytes after the first in a UTF-8 letter have 10 as their top bits, so they are skipped: C3
    // A9 counts as one.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

GameMaster* FindGameMaster(const Scene& scene) {
    ObjectRef o = scene.Find("GameMaster");
    return o ? o->GetComponent<GameMaster>() : nullptr;
}

// Where a speaker's feet belong: on the tile it is recorded on when it stands over that tile, even
// if another dialogue has it in mid-hop; else where it is.
float StandingY(const Scene& scene, const SceneObject& speaker) {
    const Vec3 at = speaker.Position();
    const GameMaster* gm = FindGameMaster(scene);
    const SimpleBoard* board = gm ? gm->Board.Get() : nullptr;
    const TileScript* tile = board ? board->TileFromPiece(speaker.Ref()) : nullptr;
    if (!tile) return at.y;
    const Vec3 ground = tile->object().Position();
    // A hop leaves x alone, so an equal x shows the speaker is over its tile. With the tile at y 2
    // and the speaker caught at 2.3, the answer is 2.
    return ground.x == at.x ? ground.y : at.y;
}

}  // namespace

void DialogueManager::Start() {
    sentences.clear();
    GM = FindGameMaster(scene());
}

void DialogueManager::Update() {
    // Comes before the early returns, so the cue is also hidden once the dialogue has ended.
    ShowContinueCue();
    if (IsComplete) return;
    GameMaster* gm = GM.Get();
    if (gm && gm->IsPaused) return;
    // A map coming back where it stood reads through what was said before, unseen.
    if (gm && gm->Replaying()) {
        // Drops one sentence a frame. Three sentences, the first already taken by StartDialogue,
        // close the box on the third update.
        DisplayNextSentence();
        return;
    }
    // A tap on a button (the in-game menu) is the button's, not the dialogue's.
    if (!engine().input().WorldTap()) return;
    // With the option on, a tap first finishes the sentence being typed; the next one moves on.
    if (CurrentOptions().DialogueTapCompletesSentence && CompleteSentence()) return;
    DisplayNextSentence();
}

// Replaces whatever was still queued. A dialogue with no sentences counts as an opening too, but
// ends again within this call.
void DialogueManager::StartDialogue(const Dialogue& dialogue) {
    IsComplete = false;
    ++openings_;
    if (Animator* a = animator.Get()) a->SetBool("IsOpen", true);
    if (UiText* t = nameText.Get()) t->text = dialogue.name;
    sentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(sentences.front());
    sentences.pop_front();
    // The old routine has to stop first, or two of them would set the letter count of the same
    // text. typing_ then takes its copy before the sentence is moved away.
    scene().StopRoutines(*this);
    typing_ = sentence;
    scene().StartRoutine(*this, TypeSentence(std::move(sentence)));
}

bool DialogueManager::CompleteSentence() {
    if (typing_.empty()) return false;
    scene().StopRoutines(*this);
    // With the routine stopped nothing else would raise the count, so npos lifts the limit here.
    if (UiText* t = dialogueText.Get()) t->typedLetters = std::string::npos;
    typing_.clear();
    return true;
}

// Takes the sentence by value because a coroutine keeps its own parameters between frames, while a
// reference could outlive the string.
Routine DialogueManager::TypeSentence(std::string sentence) {
    if (UiText* t = dialogueText.Get()) {
        t->text = sentence;
        t->phrase = {};
        t->typedLetters = 0;
    }
    // One letter per frame of the sentence as the player reads it, in their language of the moment;
    // a letter of several bytes appears whole.
    const Screen& screen = scene().Service<const Screen>();
    // The length is counted again each frame, so a change of language in mid-sentence moves the
    // end too. Three letters take three frames, and typing_ is cleared on the frame after.
    for (std::size_t typed = 0;;) {
        UiText* t = dialogueText.Get();
        if (typed >= Letters(t ? t->Translated(screen.catalog) : sentence)) break;
        ++typed;
        if (t) t->typedLetters = typed;
        co_await NextFrame{};
    }
    if (UiText* t = dialogueText.Get()) t->typedLetters = std::string::npos;
    typing_.clear();
}

void DialogueManager::ShowContinueCue() {
    UiText* cue = continueText.Get();
    if (!cue) return;
    const InputDevice device = engine().input().LastDevice();
    const bool shown = !IsComplete && typing_.empty() && NamesKeys(device);
    if (cue->object().ActiveSelf() != shown) cue->object().SetActive(shown);
    // Written again each frame while shown, so the named key follows a change of device.
    if (shown) cue->Show(NamedForDevice(Tr("Next: {confirm}"), device));
}

void DialogueManager::EndDialogue() {
    IsComplete = true;
    if (Animator* a = animator.Get()) a->SetBool("IsOpen", false);
}

void DialogueManager::Describe(ComponentType& type) {
    type.Field("dialogueText", &DialogueManager::dialogueText)
        .Field("nameText", &DialogueManager::nameText)
        .Field("continueText", &DialogueManager::continueText)
        .Field("animator", &DialogueManager::animator);
}

UnitScript* DialogueTrap::Speaker() const {
    return speaker_.Get();
}

void DialogueTrap::BeginTrap(const TrapStart& start) {
    if (UseTriggerUnit) {
        speaker_ = start.triggeredUnit;
    } else if (UseVorlan) {
        speaker_ = talkerUnit;
        // The first unit still there in the list speaks; if there is none, talkerUnit stays the
        // choice.
        if (GameMaster* gm = FindGameMaster(scene()))
            for (const Ref<UnitScript>& u : gm->PlayerUnits)
                if (u) {
                    speaker_ = u;
                    break;
                }
    } else {
        speaker_ = talkerUnit;
    }
    // Last resort: whoever stands on the talker's tile, if its tag is in the list. An empty tag
    // would be found at position 0 of any string, so it is ruled out separately.
    if (!speaker_ && talkerTile)
        if (SceneObject* occupant = talkerTile->Occupant.Get())
            if (std::string_view("Queen,PlayerUnit,EnemyUnit,NeutralUnit").find(occupant->Tag()) !=
                    std::string_view::npos &&
                !occupant->Tag().empty())
                speaker_ = occupant->GetComponent<UnitScript>();
    UnitScript* speaker = speaker_.Get();
    if (!speaker) return;
    SceneObject& o = speaker->object();
    // Taken once, before the first hop, as the height that Hop adds to.
    origY = StandingY(scene(), o);
    spritePiece = o.GetComponent<SpriteRenderer>() ? o.Ref() : o.Child(0);
    if (face == -1 || face == 1)
        speaker->FacePoint({o.Position().x + static_cast<float>(face), o.Position().y});
    if (!pose.empty()) {
        // Remembered before the change, so TrapComplete can put it back unless StayPosed is set.
        oldPose = speaker->LastPose;
        speaker->ChangePose(pose);
    }
    // Starting at two hops makes TrapComplete skip Hop altogether.
    if (DontBounce) BounceCount = 2;
}

bool DialogueTrap::TrapComplete() {
    // DelayTimer counts up until the box opens, then stays at -1 so this part is not run again.
    // With a Delay of 0.5 and frames of 0.25 seconds, the second call opens the box if it is free.
    if (DelayTimer != -1) {
        DelayTimer += FrameTime();
        if (DelayTimer < Delay) return false;
        // Two triggers may speak at once (the map's opening line as recruits march in): the later
        // one waits for the box, so no line is lost under another.
        if (const DialogueManager* box = dialogueManager.Get(); box && !box->IsComplete) return false;
        DelayTimer = -1;
        OpenBox();
    }
    UnitScript* speaker = Speaker();
    // Hops come before the check on the box, so the effect lasts until the speaker has landed
    // twice, even if the player has already read to the end.
    if (BounceCount <= 1 && speaker) {
        Hop();
        return false;
    }
    DialogueManager* box = dialogueManager.Get();
    // A different opening number means another dialogue has taken the box, so this one is over.
    // Without a box there is nothing to wait for.
    const bool done = !box || box->IsComplete || box->Openings() != opening_;
    if (!done) return false;
    boxOpen_ = false;
    if (ResetCameraAfter)
        if (Stage* stage = Stage::Of(scene())) stage->ResetCamera(scene());
    if (speaker && !pose.empty() && !StayPosed) speaker->ChangePose(oldPose);
    return true;
}

bool DialogueTrap::BoxOpen() const {
    const DialogueManager* box = dialogueManager.Get();
    // boxOpen_ alone is not enough: it is cleared when TrapComplete finishes, which unfinished
    // hops can hold back after the box has closed.
    return boxOpen_ && box && !box->IsComplete && box->Openings() == opening_;
}

std::vector<ObjectRef> DialogueTrap::PiecesShown() const {
    std::vector<ObjectRef> shown;
    if (const UnitScript* speaker = Speaker()) shown.push_back(speaker->object().Ref());
    for (const Ref<TileScript>& tile : subjectTiles)
        if (const TileScript* t = tile.Get(); t && t->Occupant) shown.push_back(t->Occupant);
    return shown;
}

void DialogueTrap::OpenBox() {
    const std::vector<ObjectRef> shown = PiecesShown();
    Stage* stage = Stage::Of(scene());
    if (UnitScript* speaker = Speaker()) {
        if (stage) stage->ZoomCameraForDialogue(scene(), speaker->object().Position().xy(), 1.4f, shown);
    } else if (TileScript* tile = talkerTile.Get()) {
        if (stage) stage->ZoomCameraForDialogue(scene(), tile->object().Position().xy(), 1.4f, shown);
    }
    boxOpen_ = true;
    if (DialogueManager* box = dialogueManager.Get()) {
        box->StartDialogue(dialogue);
        // Read after StartDialogue, which raises the number. Read before it, the number would be
        // one behind and TrapComplete would take the dialogue for finished.
        opening_ = box->Openings();
    }
}

// At the default speed of 4 and height of 0.5, a hop takes about 0.125 seconds up and as long
// down. Both ends are clamped, so a long frame cannot overshoot and each landing is exactly at
// origY.
void DialogueTrap::Hop() {
    const float step = FrameTime() * BounceSpeed;
    if (goingUp) {
        BounceAmount += step;
        if (BounceAmount >= MaxBounceHeight) {
            BounceAmount = MaxBounceHeight;
            goingUp = false;
        }
    } else {
        BounceAmount -= step;
        if (BounceAmount <= 0) {
            BounceAmount = 0;
            goingUp = true;
            ++BounceCount;
        }
    }
    if (SceneObject* piece = spritePiece.Get())
        piece->SetPosition({piece->Position().x, origY + BounceAmount, 0});
}

void DialogueTrap::Describe(ComponentType& type) {
    type.Field("talkerUnit", &DialogueTrap::talkerUnit)
        .Field("talkerTile", &DialogueTrap::talkerTile)
        .Field("UseTriggerUnit", &DialogueTrap::UseTriggerUnit)
        .Field("UseVorlan", &DialogueTrap::UseVorlan)
        .Field("dialogueManager", &DialogueTrap::dialogueManager)
        .Field("Delay", &DialogueTrap::Delay)
        .Field("pose", &DialogueTrap::pose)
        .Field("StayPosed", &DialogueTrap::StayPosed)
        .Field("DontBounce", &DialogueTrap::DontBounce)
        .Field("face", &DialogueTrap::face)
        .Field("dialogue", &DialogueTrap::dialogue)
        .Field("ResetCameraAfter", &DialogueTrap::ResetCameraAfter);
}

}  // namespace vl
