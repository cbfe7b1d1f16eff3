#pragma once

namespace longshot {

class CommandTable;

// mission: open any mission directly; figures: the walking figures of the mission scene.
void RegisterMissionCommands(CommandTable& table);

}  // namespace longshot
