#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class GameObject;
class Slider;

// On the root of the settings popup: music and effects volume and blood, each applied the
// moment its slider moves; there is nothing to confirm.
class SettingsPopupController : public Component {
  public:
    static constexpr std::string_view kTypeName = "SettingsPopupController";

    // The objects carrying the two volume sliders.
    Ref<GameObject> MusicVolumeObject;
    Ref<GameObject> SoundVolumeObject;
    // Taken from the two objects when created.
    Ref<Slider> MusicSlider;
    Ref<Slider> SoundSlider;
    // A value of 1 shows blood; any other hides it.
    Ref<Slider> BloodSlider;

    // When created: takes the volume sliders off their objects.
    void Awake() override;
    // Once before the first frame: the sliders show the current settings, then follow the
    // player's moves.
    void Start() override;

    void MusicVolumeChanged();
    void SoundVolumeChanged();
    void BloodChanged();
    void DisposePopup();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    Subscription musicMoved_;
    Subscription soundMoved_;
    Subscription bloodMoved_;
};

}  // namespace longshot
