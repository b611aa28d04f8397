// A map coming back (Continue, Take back) plays its past moves again unseen: the sounds those
// moves start stay silent, while the sounds of play from there on, and the map's loops, are heard.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SimScript.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/CatchUpAudio.hpp"
#include "sim/SimSession.hpp"

namespace vl {
namespace {

// Remembers every voice started and the volume it was last given, and plays as the headless
// output does.
struct Heard {
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Voice> voices;  // by voice number - 1
};

class ListeningAudio : public AudioOutput {
public:
    explicit ListeningAudio(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}
    std::uint32_t Play(const AudioClip& clip, float volume, bool loop) override {
        heard_->voices.push_back({clip.path, volume, loop});
        const auto voice = static_cast<std::uint32_t>(heard_->voices.size());
        playing_.Play(clip, volume, loop);  // numbered alike: both count from 1
        return voice;
    }
    void Stop(std::uint32_t voice) override { playing_.Stop(voice); }
    void SetVolume(std::uint32_t voice, float volume) override {
        if (voice >= 1 && voice <= heard_->voices.size()) heard_->voices[voice - 1].volume = volume;
    }
    bool IsPlaying(std::uint32_t voice) const override { return playing_.IsPlaying(voice); }
    void Advance(float seconds) override { playing_.Advance(seconds); }

private:
    std::shared_ptr<Heard> heard_;
    HeadlessAudio playing_;
};

TEST(CatchUpAudioTest, OneShotsStartedWhileQuietStaySilentWhateverVolumeTheyAreGiven) {
    auto heard = std::make_shared<Heard>();
    CatchUpAudio audio(std::make_unique<ListeningAudio>(heard));
    AudioClip blow, music;
    blow.path = "Sounds/Blow";
    blow.duration = 0.5f;
    music.path = "Music/Map";
    music.duration = 60.0f;
    audio.quiet = true;
    const std::uint32_t past = audio.Play(blow, 0.8f, false);
    const std::uint32_t loop = audio.Play(music, 0.6f, true);
    audio.quiet = false;
    audio.SetVolume(past, 1.0f);  // a volume setting applied each frame must not bring it back
    const std::uint32_t now = audio.Play(blow, 0.8f, false);
    EXPECT_EQ(heard->voices[past - 1].volume, 0.0f);
    EXPECT_EQ(heard->voices[loop - 1].volume, 0.6f);
    EXPECT_EQ(heard->voices[now - 1].volume, 0.8f);
    // A silenced sound still runs its length, as play expects.
    EXPECT_TRUE(audio.IsPlaying(past));
    audio.Advance(0.6f);
    EXPECT_FALSE(audio.IsPlaying(past));
    EXPECT_EQ(audio.SilencedCount(), 0u);
}

// Story16 played a few moves, then continued as after the game was closed: the one-shots started
// while the moves were played again are all silent, and the next move's sounds are heard.
TEST(CatchUpAudioTest, ContinueAndTakeBackPlayTheMapsPastSilently) {
    auto heard = std::make_shared<Heard>();
    SimSession::Options options;
    options.audio = [heard] { return std::make_unique<ListeningAudio>(heard); };
    SimSession session(options);
    test::PlayInSession(session,
                        "new-game\nset-player {\"GameType\": 0, \"MapNum\": 16, \"Vorlans\": [{\"Class\": "
                        "\"duelist\", \"Power\": 4}, {\"Class\": \"inquisitor\", \"Power\": 5}, {\"Class\": "
                        "\"knight\", \"Power\": 5}]}\nload Story16\nplay 4 2\nplay 5 1\nplay 6 1\nchoices\n");
    auto audibleOneShots = [&](std::size_t from) {
        int n = 0;
        for (std::size_t i = from; i < heard->voices.size(); ++i)
            n += !heard->voices[i].loop && heard->voices[i].volume > 0;
        return n;
    };
    ASSERT_GT(audibleOneShots(0), 0) << "the moves played make sounds";
    for (const char* comeBack : {"resume-read\n", "take-back\n"}) {
        const std::size_t before = heard->voices.size();
        test::PlayInSession(session, comeBack);
        EXPECT_GT(heard->voices.size(), before) << comeBack << ": the moves played again start sounds";
        EXPECT_EQ(audibleOneShots(before), 0) << comeBack;
        const std::size_t after = heard->voices.size();
        test::PlayInSession(session, "play 3 1\nchoices\n");
        EXPECT_GT(audibleOneShots(after), 0) << comeBack << ": the move played now is heard";
    }
}

}  // namespace
}  // namespace vl
