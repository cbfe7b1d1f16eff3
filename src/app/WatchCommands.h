#pragma once

namespace longshot {

class CommandTable;

// watch and unwatch: a component's events as log lines, by name, through its event table.
void RegisterWatchCommands(CommandTable& table);

}  // namespace longshot
