#pragma once

namespace longshot {

class CommandTable;

// prefs get KEY · prefs set KEY int|float|text VALUE · prefs delete KEY
void RegisterPrefsCommands(CommandTable& table);

}  // namespace longshot
