/*
 * Keeps driver commands in a map sorted by name and runs them. Dispatch finds the entry, checks
 * the argument count against its limits and only then calls the handler, so handlers can index
 * their required arguments without counting them again.
 */
#include "app/CommandTable.h"

#include "app/DriverCommand.h"

namespace longshot {

std::string CommandTable::UsageOf(const CommandEntry& entry) {
    std::string usage(entry.name);
    if (!entry.arguments.empty()) {
        usage += " " + std::string(entry.arguments);
    }
    return usage;
}

void CommandTable::Register(const CommandEntry& entry) {
    // The key is a copy, but the entry still holds views, so the registered name and argument
    // texts must outlive the table.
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
        // Taken from the entry, so the view refers to the registered text and not to the map's
        // key.
        names.push_back(entry.name);
    }
    return names;
}

std::vector<const CommandEntry*> CommandTable::Entries() const {
    std::vector<const CommandEntry*> entries;
    entries.reserve(commands_.size());
    for (const auto& [name, entry] : commands_) {
        entries.push_back(&entry);
    }
    return entries;
}

CommandAnswer CommandTable::Dispatch(DriverContext& context, const DriverCommand& command) const {
    const CommandEntry* entry = Find(command.name());
    if (entry == nullptr) {
        return CommandAnswer::Failed("unknown command " + CommandAnswer::Quoted(command.name()));
    }
    // kRestOfLine is the largest size_t, so with it the upper limit cannot be exceeded.
    if (command.argCount() < entry->minArgs || command.argCount() > entry->maxArgs) {
        return CommandAnswer::Failed("usage: " + UsageOf(*entry));
    }
    return entry->handle(context, command);
}

}  // namespace longshot
