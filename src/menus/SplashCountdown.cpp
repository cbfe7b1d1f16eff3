/*
 * Shows a falling number and loads the next scene when it reaches zero. Start displays the first
 * number and schedules Tick, which lowers the count until it cancels itself and leaves.
 */
#include "menus/SplashCountdown.h"

#include <string>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"

namespace longshot {

void SplashCountdown::Start() {
    remaining_ = settings.from;
    if (!display) {
        log().Warning("SplashCountdown on \"" + gameObject().name() +
                      "\" has no display; it counts down unseen");
    }
    Show();
    // The first Tick comes one second after the first number: a start of 3 shows 3, 2 and 1, and
    // leaves after three seconds.
    InvokeRepeating("Tick", 1, 1);
}

void SplashCountdown::Tick() {
    --remaining_;
    // Zero is not displayed. A start of zero or less is shown once and ends at the first Tick.
    if (remaining_ > 0) {
        Show();
        return;
    }
    // The repetition is stopped first, so no further Tick can ask for the scene again if this one
    // stays.
    CancelInvoke("Tick");
    // An unknown scene is logged by the loader; the splash then simply stays.
    engine().scenes().LoadScene(settings.nextScene);
}

void SplashCountdown::Show() {
    if (Text* text = display.get()) {
        text->SetText(std::to_string(remaining_));
    }
}

const FieldTable& SplashCountdown::Fields() {
    static constexpr Field fields[] = {
        MakeField<&SplashCountdown::settings>("settings"),
        MakeField<&SplashCountdown::display>("display"),
        MakeReadOnly<&SplashCountdown::remaining>("remaining"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& SplashCountdown::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&SplashCountdown::Tick>("Tick"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
