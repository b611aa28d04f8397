/*
 * Checks animation and sound by stepping a test engine through fixed spans of time and reading the
 * state after each step. Animator controllers are read from JSON text, attached to an Animator and
 * driven by parameters, and the tests follow the current state and the values its tracks write to
 * a child object. Faulty controller texts must come back as errors that name the place of the
 * fault. Audio sources are timed by the same steps, so a clip's end can be tested without waiting
 * for it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestEngine.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/AnimationData.hpp"
#include "platform/draw/Animator.hpp"
#include "platform/draw/SpriteRenderer.hpp"

namespace vl {
namespace {

// Walks one controller through all its states: Closed, Opening, Open, Shut. It covers the three
// kinds of transition used here: a bool parameter, the end of a state, and a trigger that fires
// from whatever state is current.
TEST(AnimatorTest, ParametersDriveTransitionsAndTracksMoveTheirTargets) {
    auto controller = ReadAnimatorController(nlohmann::json::parse(R"({
        "start": "Closed",
        "states": {
            "Closed": {"tracks": [{"target": "Box", "property": "scale", "keys": [[0, [0, 0]]]}]},
            "Opening": {"length": 0.5, "tracks": [
                {"target": "Box", "property": "scale", "keys": [[0, [0, 0]], [0.5, [1, 1]]]},
                {"target": "Box", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
            "Open": {"loop": true, "length": 1, "tracks": []},
            "Shut": {"tracks": [{"target": "Box", "property": "active", "keys": [[0, false]]}]}},
        "transitions": [
            {"from": "Closed", "to": "Opening", "when": [["IsOpen", "true"]]},
            {"from": "Opening", "to": "Open", "atEnd": true},
            {"from": "*", "to": "Shut", "when": [["Close", "trigger"]]}]})"),
                                             "test.anim.json");
    ASSERT_TRUE(controller) << controller.error();
    auto engine = test::MakeEngine();
    ObjectRef root = engine->scene().CreateObject("Dialogue");
    // The tracks name their target "Box", so the child must carry that name under the object that
    // holds the animator.
    ObjectRef box = engine->scene().CreateObject("Box", root);
    auto& sprite = box->AddComponent<SpriteRenderer>();
    auto& animator = root->AddComponent<Animator>();
    // The animator keeps a plain pointer. The controller is declared before the engine and so
    // outlives the scene that uses it.
    animator.controller = &*controller;

    engine->Step(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Closed");
    EXPECT_EQ(box->LocalScale().x, 0);
    animator.SetBool("IsOpen", true);
    // The transition and the time of this step both count: Opening begins and is already 0.25 into
    // its 0.5 seconds. Halfway between the keys 0 and 1, scale and alpha both read 0.5.
    engine->Step(0.25f);
    EXPECT_EQ(animator.CurrentState(), "Opening");
    EXPECT_NEAR(box->LocalScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-5);
    // The time in Opening is now 0.25 + 0.3 = 0.55, past its length of 0.5. The further step gives
    // the atEnd transition room to be taken before the state is checked.
    engine->Step(0.3f);
    engine->Step(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Open");
    // Open has no tracks, so nothing writes the scale and the last value from Opening stays.
    EXPECT_EQ(box->LocalScale().x, 1);

    // The "*" transition has no state of its own to start from, so it works from Open as well.
    animator.SetTrigger("Close");
    engine->Step(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Shut");
    EXPECT_FALSE(animator.TriggerSet("Close"));  // used up by the transition
    // The track switches off the child, not the object that carries the animator.
    EXPECT_FALSE(box->ActiveSelf());
}

TEST(AnimatorTest, FaultyControllersNameThePlace) {
    // The second text must appear somewhere in the error. Some rows give the place alone, others
    // also the message after it. A number such as 1e39 is valid JSON and fits a double, but the
    // largest float is about 3.4e38.
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {R"({"states": {"A": {"tracks": [{"property": "wobble", "keys": []}]}}})",
         "states.A.tracks[0].property"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "B"}]})", "transitions[0].to"},
        {R"({"states": {"A": {}}, "start": "Z"})", "start"},
        // Numbers past a float's range would play as infinity.
        {R"({"states": {"A": {"length": 1e39}}})", "states.A.length"},
        {R"({"states": {"A": {"tracks": [{"property": "alpha", "keys": [[1e39, 1]]}]}}})",
         "states.A.tracks[0].keys"},
        {R"({"states": {"A": {"tracks": [{"property": "alpha", "keys": [[0, -1e39]]}]}}})",
         "states.A.tracks[0].keys"},
        {R"({"states": {"A": {"tracks": [{"property": "position", "keys": [[0, [0, 1e39, 0]]]}]}}})",
         "states.A.tracks[0].keys"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "when": [["x", "maybe"]]}]})",
         "transitions[0].when"},
        // Values of the wrong kind are faults of their place, not failures of the reader.
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "from": 3}]})", "transitions[0].from"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "atEnd": 1}]})", "transitions[0].atEnd"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "when": {"x": ["x", "true"]}}]})",
         "transitions[0].when"},
        // The place goes down to the key and the number within it.
        {R"({"states": {"A": {"tracks": [{"property": "alpha", "keys": [[0, 1], [1, [0, 1e39]]]}]}}})",
         "states.A.tracks[0].keys[1].value[1]: number out of range"},
        {R"({"states": {"A": {"tracks": [{"property": "sprite", "keys": []}]}}})",
         "states.A.tracks[0]: a sprite track needs a \"sheet\""},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "when": [["x", "="], ["y", ">", 1.5]]}]})",
         "transitions[0].when[1]: expected a whole number to compare with"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "from": "B"}]})",
         "transitions[0].from: must name a state or \"*\""},
        {R"({"states": []})", "states: expected an object of states"},
        {R"([])", "root: an animation needs \"states\""},
    };
    for (const Case& c : cases) {
        // The texts are all well-formed JSON, so parsing succeeds and the fault is left for the
        // controller reader to report.
        auto result = ReadAnimatorController(nlohmann::json::parse(c.text), "f.anim.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_NE(result.error().find(c.where), std::string::npos) << result.error();
    }
}

TEST(AudioSourceTest, HeadlessVoicesPlayForTheClipsLengthOrLoopUntilStopped) {
    auto engine = test::MakeEngine();
    AudioClip clip;
    clip.duration = 0.5f;
    auto& once = engine->scene().CreateObject("once")->AddComponent<AudioSource>();
    auto& music = engine->scene().CreateObject("music")->AddComponent<AudioSource>();
    // Both sources share one clip, so the loop flag is the one thing that sets them apart.
    once.clip = music.clip = &clip;
    music.loop = true;
    once.Play();
    music.Play();
    EXPECT_TRUE(once.IsPlaying());
    // Six steps of 0.1 make 0.6 seconds, one step past the clip's 0.5. The single voice has ended,
    // and the looping one has started over.
    for (int i = 0; i < 6; ++i)
        engine->Step(0.1f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    // Changing the volume of a playing source must not stop it or start it afresh as a finished
    // voice.
    music.volume = 0.25f;
    engine->Step(0.1f);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    AudioSource& silent = engine->scene().CreateObject("silent")->AddComponent<AudioSource>();
    silent.Play();  // no clip: nothing plays, nothing breaks
    EXPECT_FALSE(silent.IsPlaying());
}

}  // namespace
}  // namespace vl
