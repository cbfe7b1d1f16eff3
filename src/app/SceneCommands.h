#pragma once

namespace longshot {

class CommandTable;

// scene, load and find: which scene runs and which objects it holds.
void RegisterSceneCommands(CommandTable& table);

}  // namespace longshot
