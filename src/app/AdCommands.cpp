/*
 * Two driver commands for the ads: one reports what the platform services say of them, the other
 * gives a full-screen ad its result. The handlers keep no state; they reach the services through
 * the engine in the context and turn the outcome into a CommandAnswer.
 */
#include "app/AdCommands.h"

#include "app/CommandTable.h"
#include "app/DriverCommand.h"
#include "app/DriverContext.h"
#include "platform/Status.h"
#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"

namespace longshot {
namespace {

CommandAnswer Describe(DriverContext& context, const DriverCommand& /*command*/) {
    return CommandAnswer::Value(context.engine().services().Describe());
}

CommandAnswer EndShowingAd(DriverContext& context, const DriverCommand& command) {
    // Registered with exactly one argument, so arg(0) is there to read.
    const std::string& result = command.arg(0);
    // The match is exact, so "Finish" or an empty word is refused before the services are asked.
    if (result != "finish" && result != "skip" && result != "fail") {
        return CommandAnswer::Failed("the result must be finish, skip or fail, got \"" + result +
                                     "\"");
    }
    // A refusal from the services passes its own reason on to the answer.
    if (const Status ended = context.engine().services().EndShowingAd(result); !ended) {
        return CommandAnswer::Failed(ended.why());
    }
    return CommandAnswer::Done(result);
}

}  // namespace

void RegisterAdCommands(CommandTable& table) {
    table.Register({"ads", "", 0, 0, &Describe, "what ads show and what is loaded"});
    table.Register({"ad", "finish|skip|fail", 1, 1, &EndShowingAd,
                    "ends the full-screen ad waiting for its result"});
}

}  // namespace longshot
