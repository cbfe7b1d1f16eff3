/*
 * Tests the rules of an audio source: volume is clamped, playing needs a clip, and refusals go to
 * the engine's log. The same source is then driven through its field and operation tables, which
 * must obey the same rules as direct calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    Engine engine;
    // Declared after engine because it is created from it; members are initialised in this order.
    AudioSource& source = engine.CreateObject("Theme").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, VolumeStaysWithinZeroToOne) {
    const struct {
        float set, stored;
    } cases[] = {
        {0.35f, 0.35f},
        {0, 0},
        {1, 1},
        {1.2f, 1},
        {-0.1f, 0},
        {std::numeric_limits<float>::infinity(), 1},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) {
        // Back to a middle value first, so a call that was ignored shows. Without it 1.2 would
        // follow a stored 1 and pass even if nothing had happened.
        source.SetVolume(0.5f);
        source.SetVolume(c.set);
        EXPECT_EQ(source.volume(), c.stored) << c.set;
    }
}

TEST_F(AudioSourceTest, AVolumeThatIsNotANumberIsRefused) {
    source.SetVolume(0.7f);
    source.SetVolume(std::nanf(""));
    // The earlier volume stays, unlike for infinities, which are clamped to an end of the range.
    EXPECT_EQ(source.volume(), 0.7f);
    EXPECT_TRUE(engine.log().Contains("AudioSource \"Theme\" refused a volume"));
}

TEST_F(AudioSourceTest, PlaysAClipUntilStopped) {
    source.SetClip("theme");
    source.Play();
    EXPECT_TRUE(source.playing());
    source.Play();  // again: from the start, still playing
    EXPECT_TRUE(source.playing());
    source.Stop();
    EXPECT_FALSE(source.playing());
}

TEST_F(AudioSourceTest, WithoutAClipPlayIsRefused) {
    source.Play();
    EXPECT_FALSE(source.playing());
    EXPECT_TRUE(engine.log().Contains("AudioSource \"Theme\" has no clip to play"));
}

TEST_F(AudioSourceTest, TheTablesReachTheSourceThroughItsRules) {
    const Field* volume = AudioSource::Fields().Find("volume");
    ASSERT_NE(volume, nullptr);
    // Writing 3 succeeds but stores 1: the field clamps as SetVolume does and doesn't reject the
    // text.
    EXPECT_TRUE(SetFieldFromText(*volume, &source, "3").ok());
    EXPECT_EQ(source.volume(), 1.0f);

    const Field* playing = AudioSource::Fields().Find("playing");
    ASSERT_NE(playing, nullptr);
    // A field without a setter can't be written through the table.
    EXPECT_EQ(playing->set, nullptr);

    ASSERT_TRUE(SetFieldFromText(*AudioSource::Fields().Find("clip"), &source, "shot").ok());
    const Operation* play = AudioSource::Operations().Find("Play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->call(&source, FieldValue{}));
    EXPECT_TRUE(source.playing());
    EXPECT_TRUE(AudioSource::Operations().Find("Stop")->call(&source, FieldValue{}));
    EXPECT_FALSE(source.playing());
}

}  // namespace
}  // namespace longshot
