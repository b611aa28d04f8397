/*
 * Runs the sound components on a test engine and checks which sources play, how loud they are and
 * when they start or stop. Sources sit on child objects, and for music the child's name is the
 * track name. Time passes only through stepped frames, so a clip's finite length can show whether
 * it was restarted. Volumes depend on the settings in Game::current, which is shared by the whole
 * process; each test therefore decides for itself whether a game exists before it creates its
 * components.
 */
#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "presentation/BGMPlayer.hpp"
#include "presentation/LevelSoundManager.hpp"
#include "presentation/SoundScript.hpp"
#include "state/Game.hpp"

namespace vl::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Every test starts and ends without a current game.
class AudioComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::current.reset();
        engine = MakeEngine();
    }
    void TearDown() override { Game::current.reset(); }

    AudioSource& Source(ObjectRef parent, const std::string& name, const std::string& clip,
                        bool loop = false) {
        ObjectRef o = engine->scene().CreateObject(name, parent);
        auto& source = o->AddComponent<AudioSource>();
        source.clip = engine->resources().Clip(clip);
        source.loop = loop;
        return source;
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient slightly below 60 still gives 60
    // frames; 0.8 seconds gives 48.
    void Seconds(float s) { RunFrames(*engine, static_cast<int>(s / kFrame + 0.5f)); }

    std::unique_ptr<Engine> engine;
};

TEST_F(AudioComponentsTest, MusicSwitchesByNameAndKeepsTheTrackThatPlays) {
    ObjectRef bgm = engine->scene().CreateObject("BGM");
    bgm->SetTag("BGM");
    // A short clip that does not loop shows whether a track was started again.
    AudioSource& title = Source(bgm, "Title", "Sounds/LevelUp");
    AudioSource& forest = Source(bgm, "Forest", "Music/Forest", true);
    auto& player = bgm->AddComponent<BGMPlayer>();
    // The first frame starts a track by itself, without a call to PlayMusic.
    engine->Step(kFrame);
    EXPECT_EQ(player.CurrentTrack, "Title");
    EXPECT_TRUE(title.IsPlaying());

    Seconds(1.0f);
    // Asking for the current track or for an unknown name leaves the playing track alone; the
    // unknown name is also logged.
    player.PlayMusic("Title");
    player.PlayMusic("Nope");
    EXPECT_TRUE(LogHas(*engine, "No music with name Nope."));
    EXPECT_EQ(player.CurrentTrack, "Title");
    // About 1.8 seconds have now passed since the start. A restart at 1.0 would leave the clip
    // only 0.8 seconds in and still playing, since it lasts more than a second, as the check
    // further down shows.
    Seconds(0.8f);
    EXPECT_FALSE(title.IsPlaying());  // ran out: it was never restarted

    player.StopMusic();
    // Clearing the name matters: the next request for "Title" then counts as a new track and
    // starts it.
    EXPECT_EQ(player.CurrentTrack, "");
    player.PlayMusic("Title");
    Seconds(1.0f);
    EXPECT_TRUE(title.IsPlaying());  // from its start again

    player.PlayMusic("Forest");
    EXPECT_FALSE(title.IsPlaying());
    EXPECT_TRUE(forest.IsPlaying());
}

// The setting is used only when game is true. The expected value is the source's volume after two
// frames.
struct VolumeCase {
    const char* what;
    bool game;
    float setting;
    float sourceVolume;
    float expected;
};

TEST_F(AudioComponentsTest, SoundScriptFollowsTheSettingFromCreationOn) {
    // In the first case the setting applies twice: 1.0 * 0.5 = 0.5 becomes the base, and 0.5 * 0.5
    // = 0.25 is the volume. In the second the source's own 0.6 is replaced by 1.0. In the third
    // there is no setting to apply, so 0.6 stays and becomes the base.
    const VolumeCase cases[] = {
        {"created in a game at half volume: the start takes the halved volume as its base", true, 0.5f, 1.0f,
         0.25f},
        {"created in a game at full volume: its base volume", true, 1.0f, 0.6f, 1.0f},
        {"created before any game: its source's own volume", false, 1.0f, 0.6f, 0.6f},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Game::current.reset();
        if (c.game) Game::Create().playerMeta.SoundEffVol = c.setting;
        ObjectRef o = engine->scene().CreateObject("Effect");
        auto& source = o->AddComponent<AudioSource>();
        // Set before the script is added, because the script already works on the volume when it
        // is created.
        source.volume = c.sourceVolume;
        auto& script = o->AddComponent<SoundScript>();
        RunFrames(*engine, 2);
        EXPECT_FLOAT_EQ(source.volume, c.expected);

        // The last case has had no game so far; the script must pick up one that appears later.
        if (!Game::current) Game::Create();
        Game::current->playerMeta.SoundEffVol = 0.5f;
        Game::current->playerMeta.MusicVolume = 0.1f;  // not this source's setting
        engine->Step(kFrame);
        // With bases of 0.5, 1.0 and 0.6 this gives 0.25, 0.5 and 0.3.
        EXPECT_FLOAT_EQ(source.volume, script.baseVol * 0.5f);
        // Removed so that the next case does not step this effect as well.
        engine->scene().Destroy(o);
    }
}

TEST_F(AudioComponentsTest, AmbienceComesTwoSecondsInThenEveryTwoToEight) {
    Game::Create().playerMeta.SoundEffVol = 0.5f;
    ObjectRef o = engine->scene().CreateObject("AmbientSound");
    AudioSource& birds = Source(o, "Birds", "Ambient/ForestBirds");
    AudioSource& wind = Source(o, "Wind", "Ambient/ForestLeaves");
    auto& manager = o->AddComponent<LevelSoundManager>();
    manager.MusicTrack = "Forest";
    const float step = 0.25f;  // exact in binary: 2 s is eight frames on the dot
    engine->Step(step);
    EXPECT_EQ(manager.AmbientSounds.size(), 2u);
    EXPECT_FLOAT_EQ(birds.volume, 0.5f);

    // With the step above this makes seven frames, or 1.75 seconds, so it is still silent; the
    // eighth frame reaches 2 seconds.
    RunFrames(*engine, 6, step);
    EXPECT_FALSE(birds.IsPlaying() || wind.IsPlaying());
    engine->Step(step);
    // Which of the two sounds plays is random, so either one will do.
    EXPECT_TRUE(birds.IsPlaying() || wind.IsPlaying());
    EXPECT_GE(manager.ambientInterval, 2.0f);
    EXPECT_LE(manager.ambientInterval, 8.0f);
}

TEST_F(AudioComponentsTest, ASceneWithoutAmbienceDrawsNoRandomNumbers) {
    ObjectRef o = engine->scene().CreateObject("AmbientSound");
    o->AddComponent<LevelSoundManager>();
    // This copies the generator's state. Both copies give the same next number only if the
    // engine's own has not been drawn from in between.
    Random before = engine->random();
    // 600 frames are ten seconds, enough for the first wait of two seconds and the longest
    // interval of eight.
    RunFrames(*engine, 600);
    EXPECT_EQ(before.NextU32(), engine->random().NextU32());
}

TEST_F(AudioComponentsTest, TheSceneAsksTheMusicPlayerForItsTrack) {
    ObjectRef bgm = engine->scene().Instantiate(*engine->resources().Template("Prefabs/UI/Music"), {});
    ObjectRef ambience =
        engine->scene().Instantiate(*engine->resources().Template("Prefabs/Audio/PlainsAmbience"), {});
    // Both objects exist before this frame, so the ambience can find the player and hand over its
    // track while starting up.
    engine->Step(kFrame);
    EXPECT_EQ(bgm->GetComponent<BGMPlayer>()->CurrentTrack, "Plains");
    EXPECT_EQ(ambience->GetComponent<LevelSoundManager>()->AmbientSounds.size(), 3u);
}

TEST_F(AudioComponentsTest, DieWhenDoneSwitchesOffOnceItsSoundHasFinished) {
    ObjectRef o = engine->scene().CreateObject("Puff");
    auto& source = o->AddComponent<AudioSource>();
    source.clip = engine->resources().Clip("Sounds/Poof");
    // Set before the first step, so the sound starts with the object.
    source.playOnAwake = true;
    auto& done = o->AddComponent<DieWhenDoneAudio>();
    RunFrames(*engine, 5);
    // The sound is still running after five frames, so the component must not have switched off
    // yet.
    EXPECT_TRUE(done.enabled);
    Seconds(1.0f);
    EXPECT_FALSE(done.enabled);
    // Only the component is disabled; the object and its source both stay in the scene.
    EXPECT_TRUE(o);
    EXPECT_NE(o->GetComponent<AudioSource>(), nullptr);
}

}  // namespace
}  // namespace vl::test
