/*
 * Connects three sliders to the sound and blood settings. Awake finds the volume sliders, Start
 * copies the current settings into them and only then listens, and from there each move goes
 * straight to SoundManager or SettingsManager. A missing slider or SoundManager disables just the
 * settings that depend on it.
 */
#include "menus/SettingsPopupController.h"

#include "economy/SettingsManager.h"
#include "economy/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

namespace longshot {

namespace {

// A null object and an object without a Slider both give an empty reference, so callers have one
// case to test.
Ref<Slider> SliderOn(GameObject* object) {
    Slider* slider = object != nullptr ? object->GetComponent<Slider>() : nullptr;
    return slider != nullptr ? RefTo(*slider) : Ref<Slider>{};
}

}  // namespace

void SettingsPopupController::Awake() {
    // Whatever the two volume references held before is replaced, even by an empty one;
    // BloodSlider is left as it was set.
    MusicSlider = SliderOn(MusicVolumeObject.get());
    SoundSlider = SliderOn(SoundVolumeObject.get());
    if (!MusicSlider || !SoundSlider || !BloodSlider) {
        log().Warning("SettingsPopupController on \"" + gameObject().name() +
                      "\": a slider is missing (MusicVolumeObject, SoundVolumeObject or "
                      "BloodSlider); that setting cannot be changed here");
    }
}

void SettingsPopupController::Start() {
    const SoundManager* sound = SoundManager::Instance();
    if (MusicSlider && sound != nullptr) {
        // Set without notifying, so that showing the stored volume does not count as a move by the
        // player and write it back.
        MusicSlider->SetValueWithoutNotify(sound->MusicVolume());
        musicMoved_ = Listen(MusicSlider->onValueChanged, [this](float) { MusicVolumeChanged(); });
    }
    if (SoundSlider && sound != nullptr) {
        SoundSlider->SetValueWithoutNotify(sound->OtherVolume());
        soundMoved_ = Listen(SoundSlider->onValueChanged, [this](float) { SoundVolumeChanged(); });
    }
    // Needs no SoundManager, since the blood setting goes through static calls; it works even when
    // the volumes do not.
    if (BloodSlider) {
        BloodSlider->SetValueWithoutNotify(SettingsManager::IS_BLOOD_ACTIVE() ? 1.0f : 0.0f);
        bloodMoved_ = Listen(BloodSlider->onValueChanged, [this](float) { BloodChanged(); });
    }
    if (sound == nullptr) {
        log().Warning("SettingsPopupController: no SoundManager; the volumes cannot be changed");
    }
}

// Reads the slider rather than taking the value as an argument, so it can also be called by name
// through Operations.
void SettingsPopupController::MusicVolumeChanged() {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && MusicSlider) {
        sound->SetMusicVolume(MusicSlider->value());
    }
}

void SettingsPopupController::SoundVolumeChanged() {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && SoundSlider) {
        sound->SetOtherVolume(SoundSlider->value());
    }
}

void SettingsPopupController::BloodChanged() {
    if (BloodSlider) {
        // Only exactly 1 turns blood on; a slider resting at 0.5 turns it off.
        SettingsManager::SetBloodStatus(BloodSlider->value() == 1.0f);
    }
}

void SettingsPopupController::DisposePopup() {
    engine().Destroy(gameObject());
}

const FieldTable& SettingsPopupController::Fields() {
    static constexpr Field fields[] = {
        MakeField<&SettingsPopupController::MusicVolumeObject>("MusicVolumeObject"),
        MakeField<&SettingsPopupController::SoundVolumeObject>("SoundVolumeObject"),
        MakeField<&SettingsPopupController::MusicSlider>("MusicSlider"),
        MakeField<&SettingsPopupController::SoundSlider>("SoundSlider"),
        MakeField<&SettingsPopupController::BloodSlider>("BloodSlider"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& SettingsPopupController::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&SettingsPopupController::MusicVolumeChanged>("MusicVolumeChanged"),
        MakeOperation<&SettingsPopupController::SoundVolumeChanged>("SoundVolumeChanged"),
        MakeOperation<&SettingsPopupController::BloodChanged>("BloodChanged"),
        MakeOperation<&SettingsPopupController::DisposePopup>("DisposePopup"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
