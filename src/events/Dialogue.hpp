#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/TileScript.hpp"
#include "events/TrapEffect.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/draw/Animator.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Routine.hpp"

namespace vl {

class ComponentType;
class GameMaster;
class UnitScript;

// What is said: the speaker's name and the sentences, in order.
struct Dialogue {
    std::string name;
    std::vector<std::string> sentences;
};

// {"name": "Captain", "sentences": ["...", "..."]}
template <>
struct FieldCodec<Dialogue> {
    static bool Read(const nlohmann::json& j, Dialogue& out, LoadContext& ctx);
};

// The scene's dialogue box: types each sentence one letter per frame; a tap shows the next.
class DialogueManager : public Component {
public:
    Ref<UiText> dialogueText;
    Ref<UiText> nameText;
    // Names the key or pad button that reads on, once a sentence is all shown (not for a pointer).
    Ref<UiText> continueText;
    std::deque<std::string> sentences;
    Ref<Animator> animator;
    bool IsComplete = true;
    Ref<GameMaster> GM;

    void Start() override;
    void Update() override;
    void StartDialogue(const Dialogue& dialogue);
    // How many dialogues the box has opened: each opening is told apart by its number.
    std::uint64_t Openings() const { return openings_; }
    void DisplayNextSentence();

    static void Describe(ComponentType& type);

private:
    void EndDialogue();
    void ShowContinueCue();
    Routine TypeSentence(std::string sentence);
    // Shows the whole sentence being typed at once; false when none is being typed.
    bool CompleteSentence();
    std::string typing_;  // the sentence being typed, until its last letter shows
    std::uint64_t openings_ = 0;
};

// A dialogue as a trigger effect: picks and prepares the speaker, waits, zooms onto it, opens
// the box, lets the speaker hop twice, and finishes once the box has closed.
class DialogueTrap : public TrapEffect {
public:
    Ref<UnitScript> talkerUnit;
    Ref<TileScript> talkerTile;
    bool UseTriggerUnit = false;
    bool UseVorlan = false;
    Ref<DialogueManager> dialogueManager;
    float Delay = 0;
    std::string pose;
    bool StayPosed = false;
    bool DontBounce = false;
    std::int32_t face = 0;
    Dialogue dialogue;
    bool ResetCameraAfter = true;
    // The tiles whose pieces the lines are about (where the trigger's earlier steps brought them):
    // the camera keeps them in view above the box too.
    std::vector<Ref<TileScript>> subjectTiles;
    float DelayTimer = 0;
    float MaxBounceHeight = 0.5f;
    float BounceSpeed = 4;
    float BounceAmount = 0;
    std::int32_t BounceCount = 0;
    float origY = 0;
    bool goingUp = true;
    ObjectRef spritePiece;
    std::string oldPose;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 2; }
    static void Describe(ComponentType& type);

    // The speaker chosen when the effect began, or none.
    UnitScript* Speaker() const;
    // The pieces the lines are about, the speaker first: the camera keeps them above the box.
    std::vector<ObjectRef> PiecesShown() const;
    // The box shows this dialogue: from its opening until it has closed.
    bool BoxOpen() const;
    // The speaker has hopped its two hops (or has none to do).
    bool HopsDone() const { return BounceCount > 1 || !Speaker(); }

private:
    void OpenBox();
    void Hop();
    Ref<UnitScript> speaker_;
    bool boxOpen_ = false;
    std::uint64_t opening_ = 0;  // the box's opening that shows this dialogue
};

}  // namespace vl
