#pragma once

namespace longshot {

class CommandTable;

// get, set and call: any component's fields and operations by name, through their tables.
void RegisterFieldCommands(CommandTable& table);

}  // namespace longshot
