#pragma once

#include <memory>

namespace longshot {

class AudioSource;
class Engine;
class Log;
class ResourceLoader;

// Plays what the AudioSources say through SDL2_mixer: a source's clip "Music/Theme" is the
// packaged file resources/Music/Theme.wav; playing, looping, restarts (a Play while playing)
// and volume follow the source each frame. No audio device: silent, with one log line.
class AudioPlayer {
  public:
    AudioPlayer(const ResourceLoader& resources, Log& log);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Once per frame, after the engine's frame.
    void Sync(Engine& engine);

    // The mixer channel kept for this source since a Sync first saw it; -1 for a source it
    // has not seen and whenever there is no device.
    int channelOf(const AudioSource& source) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
