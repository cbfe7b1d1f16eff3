/*
 * Holds the current screen as a reflected field and resets it to the splash screen on start.
 */
#include "core/ScreenManager.h"

namespace longshot {

void ScreenManager::Start() {
    // Replaces any value set before Start.
    ActiveScreen = Enums::Screen::Splash;
}

const FieldTable& ScreenManager::Fields() {
    static constexpr Field fields[] = {MakeField<&ScreenManager::ActiveScreen>("ActiveScreen")};
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
