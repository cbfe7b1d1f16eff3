#include "app/CommandTable.h"

#include "app/DriverCommand.h"

namespace longshot {
namespace {

std::string Usage(const CommandEntry& entry) {
    std::string usage = "usage: " + std::string(entry.name);
    if (!entry.arguments.empty()) {
        usage += " " + std::string(entry.arguments);
    }
    return usage;
}

}  // namespace

void CommandTable::Register(const CommandEntry& entry) {
    commands_.insert_or_assign(std::string(entry.name), entry);
}

const CommandEntry* CommandTable::Find(std::string_view name) const {
    const auto found = commands_.find(name);
    return found != commands_.end() ? &found->second : nullptr;
}

std::vector<std::string_view> CommandTable::Names() const {
    std::vector<std::string_view> names;
    names.reserve(commands_.size());
    for (const auto& [name, entry] : commands_) {
        names.push_back(entry.name);
    }
    return names;
}

CommandAnswer CommandTable::Dispatch(DriverContext& context, const DriverCommand& command) const {
    const CommandEntry* entry = Find(command.name());
    if (entry == nullptr) {
        return CommandAnswer::Failed("unknown command " + CommandAnswer::Quoted(command.name()));
    }
    if (command.argCount() < entry->minArgs || command.argCount() > entry->maxArgs) {
        return CommandAnswer::Failed(Usage(*entry));
    }
    return entry->handle(context, command);
}

}  // namespace longshot
