#pragma once

#include <memory>

namespace longshot {

class AudioSource;
class Engine;
class Log;
class ResourceLoader;

// Plays what the AudioSources say through SDL2_mixer: a source's clip "Music/Theme" is the
// packaged file resources/Music/Theme.wav; playing, looping, restarts (a Play while playing)
// and volume follow the source each frame. Every source keeps a mixer channel of its own while
// it lives, so a restart never cuts another source's sound; a destroyed source's sound stops.
// Sources on inactive objects play too: the scenes stop theirs themselves. No audio device:
// silent, with one log line; a clip that cannot load is silent, with one line per clip.
class AudioPlayer {
  public:
    AudioPlayer(const ResourceLoader& resources, Log& log);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Once per frame, after the engine's frame: plays, stops, restarts and sets volumes as the
    // engine's AudioSources say.
    void Sync(Engine& engine);

    // The mixer channel kept for this source since a Sync first saw it; -1 for a source it
    // has not seen, when the mixer had no channel left, and whenever there is no device.
    int channelOf(const AudioSource& source) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
