/*
 * Loads the scene named by playScene when the Play operation runs; both are published by name
 * through the field and operation tables.
 */
#include "menus/MainMenuScreen.h"

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace longshot {

// An unknown scene is logged by the loader and the menu stays.
void MainMenuScreen::Play() {
    engine().scenes().LoadScene(playScene);
}

const FieldTable& MainMenuScreen::Fields() {
    static constexpr Field fields[] = {
        MakeField<&MainMenuScreen::playScene>("playScene"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& MainMenuScreen::Operations() {
    // The Play button built in FirstScene.cpp is bound to this exact name.
    static constexpr Operation operations[] = {
        MakeOperation<&MainMenuScreen::Play>("Play"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
