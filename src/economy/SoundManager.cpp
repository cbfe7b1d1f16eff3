/*
 * Holds two volumes and applies them to three sound sources. Awake registers the instance, fills
 * the empty sources and then loads the volumes through the setters, in that order, so the loaded
 * values have sources to land on. Each setter checks, clamps, saves and then calls UpdateVolumes,
 * which rewrites the volume of all the sources present.
 */
#include "economy/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace longshot {

void SoundManager::Awake() {
    instance_ = RefTo(*this);
    if (!Theme) {
        Theme = SourceOnChild("Theme", true);
    }
    if (!City) {
        City = SourceOnChild("City", true);
    }
    if (!Shoot) {
        Shoot = SourceOnChild("Shoot", false);
    }
    const PrefsStore& prefs = engine().prefs();
    // Going through the setter also corrects the store: a saved 1.5 is applied as 1 and written
    // back as 1.
    SetMusicVolume(prefs.GetFloat(kMusicVolumeKey, kDefaultVolume));
    SetOtherVolume(prefs.GetFloat(kOtherVolumeKey, kDefaultVolume));
    // A setter that refuses NaN returns before it applies anything, so this call is what gives the
    // sources the kept volume in that case.
    UpdateVolumes();
}

void SoundManager::SetMusicVolume(float volume) {
    // NaN has to be stopped before the clamp: its comparisons are all false, so std::clamp would
    // hand it back and it would be saved.
    if (Refuses(volume, kMusicVolumeKey, musicVolume)) {
        return;
    }
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    engine().prefs().SetFloat(kMusicVolumeKey, musicVolume);
    UpdateVolumes();
}

void SoundManager::SetOtherVolume(float volume) {
    if (Refuses(volume, kOtherVolumeKey, otherVolume)) {
        return;
    }
    otherVolume = std::clamp(volume, 0.0f, 1.0f);
    // The clamped field is saved, not the argument: a request for -0.2 stores 0.
    engine().prefs().SetFloat(kOtherVolumeKey, otherVolume);
    UpdateVolumes();
}

void SoundManager::UpdateVolumes() {
    if (AudioSource* theme = Theme.get()) {
        theme->SetVolume(musicVolume);
    }
    // City and Shoot share one volume; an empty source is skipped without keeping the other from
    // being set.
    for (AudioSource* effect : {City.get(), Shoot.get()}) {
        if (effect != nullptr) {
            effect->SetVolume(otherVolume);
        }
    }
}

Ref<AudioSource> SoundManager::SourceOnChild(std::string_view name, bool loop) {
    if (GameObject* child = gameObject().FindChild(name)) {
        if (AudioSource* found = child->GetComponent<AudioSource>()) {
            return RefTo(*found);
        }
    }
    log().Warning("SoundManager on \"" + gameObject().name() + "\" has no " + std::string(name) +
                  " source; it uses a new one without a clip on the child \"" + std::string(name) +
                  "\"");
    GameObject& child = engine().CreateObject(std::string(name));
    child.SetParent(&gameObject(), false);
    AudioSource& created = child.AddComponent<AudioSource>();
    // The loop flag is set only on a source created here; one found on the child keeps its own
    // setting.
    created.SetLoop(loop);
    return RefTo(created);
}

bool SoundManager::Refuses(float volume, std::string_view which, float kept) {
    if (!std::isnan(volume)) {
        return false;
    }
    log().Warning("SoundManager refused a value for " + std::string(which) +
                  " that is not a number; it stays " + std::to_string(kept));
    return true;
}

const FieldTable& SoundManager::Fields() {
    static constexpr Field fields[] = {
        MakeField<&SoundManager::Theme>("Theme"),
        MakeField<&SoundManager::City>("City"),
        MakeField<&SoundManager::Shoot>("Shoot"),
        MakeProperty<&SoundManager::MusicVolume, &SoundManager::SetMusicVolume>("MusicVolume"),
        MakeProperty<&SoundManager::OtherVolume, &SoundManager::SetOtherVolume>("OtherVolume"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& SoundManager::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&SoundManager::UpdateVolumes>("UpdateVolumes"),
    };
    static const OperationTable table{operations};
    return table;
}

void SoundManager::ToCityAmbience() {
    // Each source is checked separately, so a missing theme does not keep the city sound from
    // starting.
    if (Theme) {
        Theme->Stop();
    }
    if (City) {
        City->Play();
    }
}

void SoundManager::ToMenuMusic() {
    if (City) {
        City->Stop();
    }
    if (Theme) {
        Theme->Play();
    }
}

}  // namespace longshot
