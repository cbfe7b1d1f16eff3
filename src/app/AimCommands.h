#pragma once

namespace longshot {

class CommandTable;

// aim, fire: the sniper's shot through the look input and the fire button.
void RegisterAimCommands(CommandTable& table);

}  // namespace longshot
