#pragma once

#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

// The music and effects volumes and the three long-lived sound sources they apply to. The
// mission scenes switch between the menu music and the city ambience through it; the settings
// popup sets the volumes.
class SoundManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "SoundManager";
    static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
    static constexpr std::string_view kOtherVolumeKey = "OtherVolume";
    static constexpr float kDefaultVolume = 1.0f;

    // Set in the layout. One left empty is taken from the child of the manager's object named
    // "Theme", "City" or "Shoot", created (with a log line) when there is none, so the sources
    // are never empty while the manager lives.
    Ref<AudioSource> Theme;  // the menu music, looping
    Ref<AudioSource> City;   // the mission scenes' background sound, looping
    Ref<AudioSource> Shoot;  // the shot sound

    // The shared instance, set in the creation step; empty once it is destroyed.
    static SoundManager* Instance() { return instance_.get(); }

    float MusicVolume() const { return musicVolume; }
    // Clamped into 0..1, saved and applied at once. NaN is refused with a log line.
    void SetMusicVolume(float volume);
    float OtherVolume() const { return otherVolume; }
    void SetOtherVolume(float volume);

    // The music volume to Theme, the other volume to City and Shoot.
    void UpdateVolumes();

    // Entering a mission: the menu music stops and the city ambience plays.
    void ToCityAmbience();
    // Leaving one: the ambience stops and the menu music plays.
    void ToMenuMusic();

    // Becomes the instance, fills empty sources, then reads both saved volumes through the
    // properties, so both keys exist and apply from the first frame on.
    void Awake() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    Ref<AudioSource> SourceOnChild(std::string_view name, bool loop);
    bool Refuses(float volume, std::string_view which, float kept);

    float musicVolume = kDefaultVolume;
    float otherVolume = kDefaultVolume;

    static inline Ref<SoundManager> instance_;
};

}  // namespace longshot
