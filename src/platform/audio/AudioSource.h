#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class OperationTable;

// A sound player on an object: which clip, how loud, whether it loops, and whether it is
// playing. Nothing is heard yet; the window will play what these say. Without clip lengths a
// source that was played reads as playing until it is stopped, looped or not.
class AudioSource : public Component {
  public:
    static constexpr std::string_view kTypeName = "AudioSource";

    const std::string& clip() const { return clip_; }
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped into 0..1. NaN is refused with a log line and the old volume stays.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playing() const { return playing_; }
    // Counts every Play, so a player that polls sources hears a restart of a playing clip.
    int playCount() const { return playCount_; }

    // Starts the clip from its beginning, also when it was already playing. A source without a
    // clip is refused with a log line and stays silent.
    void Play();
    void Stop() { playing_ = false; }

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    std::string clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace longshot
