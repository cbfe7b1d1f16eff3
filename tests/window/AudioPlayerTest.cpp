/*
 * Drives AudioPlayer against the real SDL_mixer, by default on SDL's dummy driver, and reads the
 * outcome back from the mixer's channels. A test sets state on AudioSource components, and
 * player.Sync(engine) carries it over to the channels, hence the Sync after each group of changes.
 * Playback then runs on in real time, so the tests use a clip of 3 seconds where it must still be
 * playing and one of 0.02 seconds where it must end or loop. The log is the second output checked,
 * for clips or devices that fail.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"
#include "platform/window/AudioPlayer.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

// A mono 16-bit clip of a quiet tone, as the packaged clips are stored.
std::string ToneWav(double seconds) {
    constexpr std::uint32_t kRate = 22050;
    // The fraction is cut off; 3 seconds make 66150 frames of 2 bytes each.
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::string wav;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine: 22050 is
    // 0x5622 and becomes 22 56 00 00.
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    wav += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 36 more bytes of headers follow,
    // then the samples.
    put(36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A sawtooth that restarts every 50 frames, so 22050 / 50 = 441 Hz, and peaks at 49 * 40 =
        // 1960 of a possible 32767.
        put(static_cast<std::uint16_t>((i % 50) * 40), 2);
    }
    return wav;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the setenv below may invalidate the pointer from getenv. An empty
            // optional means the variable was unset, which differs from set but empty.
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Waits for the mixer's own thread, which plays on in real time; never an assertion on time.
bool WaitUntilQuiet(int channel) {
    // Gives up after 300 waits of 10 ms, about 3 seconds, so a channel that never ends makes the
    // test fail rather than hang.
    for (int i = 0; i < 300 && Mix_Playing(channel) != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Mix_Playing(channel) == 0;
}

class AudioPlayerTest : public ::testing::Test {
  protected:
    AudioPlayerTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // a developer's own driver choice wins
        files.Write("Music/Long.wav", ToneWav(3));
        files.Write("Effects/Blip.wav", ToneWav(0.02));
        // Starts like a WAV file but holds no valid chunks, so the file is found and then fails to
        // load.
        files.Write("Effects/Broken.wav", "RIFF this is no sound");
    }

    AudioSource& Source(const std::string& name, const std::string& clip, bool loop = false) {
        AudioSource& source = engine.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }
    int LinesWith(const std::string& fragment) {
        int found = 0;
        for (const LogLine& line : engine.log().lines()) {
            found += line.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return found;
    }

    testing::TempDir files;
    Engine engine;
    // Declared last, as it is built from the folder and the log of the two members above.
    ResourceLoader resources{files.path(), engine.log()};
};

TEST_F(AudioPlayerTest, APlayedSourcePlaysOnItsChannelAtItsVolume) {
    AudioPlayer player(resources, engine.log());
    ASSERT_FALSE(engine.log().Contains("Sound is off")) << "the dummy driver should open";
    AudioSource& music = Source("Theme", "Music/Long", true);
    AudioSource& quiet = Source("City", "Music/Long");
    music.SetVolume(0.5f);
    music.Play();
    player.Sync(engine);

    const int channel = player.channelOf(music);
    // Needed before the mixer calls: Mix_Playing(-1) counts the playing channels of the whole
    // mixer instead of asking about one.
    ASSERT_GE(channel, 0);
    EXPECT_NE(channel, player.channelOf(quiet));
    EXPECT_EQ(Mix_Playing(channel), 1);
    // A volume of -1 asks for the current value without changing it; half of 128 is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Playing(player.channelOf(quiet)), 0);

    music.SetVolume(0);
    player.Sync(engine);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_EQ(Mix_Playing(channel), 1);  // silent, but still going
}

TEST_F(AudioPlayerTest, StopHaltsTheChannelAndPlayStartsItAgain) {
    AudioPlayer player(resources, engine.log());
    AudioSource& music = Source("Theme", "Music/Long", true);
    music.Play();
    player.Sync(engine);
    const int channel = player.channelOf(music);
    ASSERT_GE(channel, 0);

    music.Stop();
    player.Sync(engine);
    EXPECT_EQ(Mix_Playing(channel), 0);

    music.Play();
    player.Sync(engine);
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(AudioPlayerTest, APlayAfterAOneShotEndedRestartsIt) {
    AudioPlayer player(resources, engine.log());
    AudioSource& shot = Source("Shoot", "Effects/Blip");
    shot.Play();
    player.Sync(engine);
    const int channel = player.channelOf(shot);
    ASSERT_GE(channel, 0);
    ASSERT_TRUE(WaitUntilQuiet(channel));

    player.Sync(engine);  // the source still reads playing: that alone starts nothing
    EXPECT_EQ(Mix_Playing(channel), 0);

    // The player must notice a fresh Play call by itself, since the source already reads as
    // playing.
    shot.Play();
    player.Sync(engine);
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(AudioPlayerTest, ALoopingSourcePlaysOnPastItsClip) {
    AudioPlayer player(resources, engine.log());
    AudioSource& loop = Source("City", "Effects/Blip", true);
    loop.Play();
    player.Sync(engine);
    const int channel = player.channelOf(loop);
    ASSERT_GE(channel, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // ten times the clip
    player.Sync(engine);
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(AudioPlayerTest, ADestroyedSourceStopsItsChannel) {
    AudioPlayer player(resources, engine.log());
    AudioSource& music = Source("Theme", "Music/Long", true);
    music.Play();
    player.Sync(engine);
    const int channel = player.channelOf(music);
    ASSERT_GE(channel, 0);

    engine.Destroy(music.gameObject());
    // The frame carries out the destruction; from here on the test uses only the saved channel
    // number, not music.
    engine.Frame();
    player.Sync(engine);
    EXPECT_EQ(Mix_Playing(channel), 0);

    // Its channel is free for the next source.
    AudioSource& next = Source("Next", "Music/Long");
    next.Play();
    player.Sync(engine);
    EXPECT_EQ(player.channelOf(next), channel);
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(AudioPlayerTest, ManySourcesEachGetAChannel) {
    AudioPlayer player(resources, engine.log());
    std::vector<AudioSource*> sources;
    // Twenty is above SDL_mixer's default of eight channels, so a player that kept the default
    // would have too few for one each.
    for (int i = 0; i < 20; ++i) {
        sources.push_back(&Source("Source" + std::to_string(i), "Music/Long"));
        sources.back()->Play();
    }
    player.Sync(engine);
    for (AudioSource* source : sources) {
        SCOPED_TRACE(source->gameObject().name());
        const int channel = player.channelOf(*source);
        ASSERT_GE(channel, 0);
        EXPECT_EQ(Mix_Playing(channel), 1);
    }
}

TEST_F(AudioPlayerTest, AClipThatCannotLoadIsNamedOnceAndStaysSilent) {
    const struct {
        const char* clip;
        const char* said;
    } cases[] = {
        {"Effects/Missing",
         "Sound clip \"Effects/Missing\" of the AudioSource on \"First\" not found"},
        {"Effects/Broken",
         "Sound clip \"Effects/Broken\" of the AudioSource on \"First\" did not load"},
        {"../Effects/Blip",
         "Sound clip \"../Effects/Blip\" of the AudioSource on \"First\" refused"},
    };
    AudioPlayer player(resources, engine.log());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        AudioSource& first = Source("First", c.clip);
        AudioSource& second = Source("Second", c.clip);
        first.Play();
        second.Play();
        player.Sync(engine);
        first.Play();
        player.Sync(engine);
        // Three Play calls on two sources over two syncs still add one line in total, naming only
        // the first source.
        EXPECT_EQ(LinesWith(c.said), 1);
        // If the player gave no channel, this passes -1 and counts all playing channels, which
        // must be 0 here as well.
        EXPECT_EQ(Mix_Playing(player.channelOf(first)), 0);
        EXPECT_EQ(Mix_Playing(player.channelOf(second)), 0);
    }
}

TEST_F(AudioPlayerTest, ThePackagedClipsPlay) {
    ResourceLoader packaged{ResourceLoader::DefaultRoot(), engine.log()};
    AudioPlayer player(packaged, engine.log());
    for (const char* clip : {"Music/Theme", "Ambience/City", "Effects/Shoot"}) {
        SCOPED_TRACE(clip);
        AudioSource& source = Source(clip, clip);
        source.Play();
        player.Sync(engine);
        EXPECT_EQ(Mix_Playing(player.channelOf(source)), 1);
        // A load failure would name the clip in the log, as the test above shows.
        EXPECT_FALSE(engine.log().Contains(clip));
    }
}

TEST_F(AudioPlayerTest, WithoutADeviceEverythingIsSilent) {
    // Declared before the player, so the old driver name comes back only after the player is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioPlayer player(resources, engine.log());
    EXPECT_EQ(LinesWith("Sound is off"), 1);

    AudioSource& music = Source("Theme", "Music/Long", true);
    music.Play();
    player.Sync(engine);
    player.Sync(engine);
    EXPECT_EQ(player.channelOf(music), -1);
    EXPECT_EQ(LinesWith("Sound is off"), 1);
}

}  // namespace
}  // namespace longshot
