#pragma once

namespace longshot {

class CommandTable;

// ads · ad finish|skip|fail
void RegisterAdCommands(CommandTable& table);

}  // namespace longshot
