/*
 * Driver commands that hand over fresh log lines and end the run.
 */
#include "app/SessionCommands.h"

#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/json/JsonNode.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// TakeNew takes the lines out, so each is reported once; with nothing new the answer is an empty
// JSON array, not an empty text.
CommandAnswer NewLogLines(DriverContext& context, const DriverCommand& /*command*/) {
    JsonNode lines = JsonNode::MakeArray();
    for (auto& line : context.engine().log().TakeNew()) {
        lines.Add(JsonNode(std::move(line.text)));
    }
    return CommandAnswer::Value(lines.Write());
}

CommandAnswer Quit(DriverContext& context, const DriverCommand& /*command*/) {
    // This only asks for the end, so the handler still returns its answer.
    context.RequestQuit();
    return CommandAnswer::Done("bye");
}

}  // namespace

void RegisterSessionCommands(CommandTable& table) {
    table.Register({"log", "", 0, 0, &NewLogLines, "the log lines since the last log, as JSON"});
    table.Register({"quit", "", 0, 0, &Quit, "stops the run"});
}

}  // namespace longshot
