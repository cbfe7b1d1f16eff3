/*
 * Each Update turns the manager's remaining seconds into text and writes it to the label, but only
 * when the number differs from the one last written. Label and Manager look up their targets on
 * demand and keep them in Refs, so a lookup is repeated only while its Ref is empty.
 */
#include "economy/EnergyTimerController.h"

#include "economy/EnergyManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace longshot {

std::string EnergyTimerController::CountdownText(int seconds) {
    if (seconds < 1) {
        return {};
    }
    const int rest = seconds % 60;
    // The added zero keeps the seconds two digits wide: 125 splits into 2 and 5 and gives "2:05".
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void EnergyTimerController::Update() {
    Text* label = Label();
    if (label == nullptr) {
        return;
    }
    const EnergyManager* manager = Manager();
    const int seconds = manager != nullptr ? manager->RemainingTime() : 0;
    // shownSeconds_ starts at 0, so without shownOnce_ a first value of 0 would be skipped and
    // text already on the label would stay.
    if (shownOnce_ && seconds == shownSeconds_) {
        return;
    }
    label->SetText(CountdownText(seconds));
    shownSeconds_ = seconds;
    shownOnce_ = true;
}

Text* EnergyTimerController::Label() {
    if (!label_) {
        if (Text* found = GetComponent<Text>()) {
            label_ = RefTo(*found);
        } else if (!missingLabelReported_) {
            log().Warning("EnergyTimerController on \"" + gameObject().name() +
                          "\" has no Text to write the countdown into; it shows nothing");
            missingLabelReported_ = true;
        }
    }
    return label_.get();
}

EnergyManager* EnergyTimerController::Manager() {
    if (!manager_) {
        if (GameObject* host = engine().FindWithTag("MainScripts")) {
            if (EnergyManager* found = host->GetComponent<EnergyManager>()) {
                manager_ = RefTo(*found);
            }
        }
    }
    return manager_.get();
}

}  // namespace longshot
