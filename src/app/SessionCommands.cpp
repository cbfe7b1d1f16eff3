#include "app/SessionCommands.h"

#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "app/JsonText.h"
#include "platform/Engine.h"

namespace longshot {
namespace {

CommandAnswer NewLogLines(DriverContext& context, const DriverCommand& /*command*/) {
    std::vector<std::string> texts;
    for (auto& line : context.engine().log().TakeNew()) {
        texts.push_back(std::move(line.text));
    }
    return CommandAnswer::Value(JsonStringArray(texts));
}

CommandAnswer Quit(DriverContext& context, const DriverCommand& /*command*/) {
    context.RequestQuit();
    return CommandAnswer::Done("bye");
}

}  // namespace

void RegisterSessionCommands(CommandTable& table) {
    table.Register({"log", "", 0, 0, &NewLogLines});
    table.Register({"quit", "", 0, 0, &Quit});
}

}  // namespace longshot
