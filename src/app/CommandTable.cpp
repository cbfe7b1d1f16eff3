#include "app/CommandTable.h"

#include "app/DriverCommand.h"

namespace longshot {
namespace {

std::string Usage(const CommandSpec& spec) {
    std::string usage = "usage: " + std::string(spec.name);
    if (!spec.arguments.empty()) {
        usage += " " + std::string(spec.arguments);
    }
    return usage;
}

}  // namespace

void CommandTable::Register(const CommandSpec& spec) {
    commands_.insert_or_assign(std::string(spec.name), spec);
}

const CommandSpec* CommandTable::Find(std::string_view name) const {
    const auto found = commands_.find(name);
    return found != commands_.end() ? &found->second : nullptr;
}

std::vector<std::string_view> CommandTable::Names() const {
    std::vector<std::string_view> names;
    names.reserve(commands_.size());
    for (const auto& [name, spec] : commands_) {
        names.push_back(spec.name);
    }
    return names;
}

CommandAnswer CommandTable::Dispatch(DriverContext& context, const DriverCommand& command) const {
    const CommandSpec* spec = Find(command.name());
    if (spec == nullptr) {
        return CommandAnswer::Failed("unknown command \"" + command.name() + "\"");
    }
    if (command.argCount() < spec->minArgs || command.argCount() > spec->maxArgs) {
        return CommandAnswer::Failed(Usage(*spec));
    }
    return spec->handle(context, command);
}

}  // namespace longshot
