#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandAnswer.h"
#include "app/CommandEntry.h"

namespace longshot {

class DriverCommand;
class DriverContext;

// The driver's commands by name. Each group of commands registers itself here, so a new
// command is one handler and one registration.
class CommandTable {
  public:
    // A later registration of the same name replaces the earlier one.
    void Register(const CommandEntry& entry);
    const CommandEntry* Find(std::string_view name) const;
    std::vector<std::string_view> Names() const;
    // Every entry, by name.
    std::vector<const CommandEntry*> Entries() const;

    // How the command is spelled: "tick SECONDS".
    static std::string UsageOf(const CommandEntry& entry);

    // Unknown commands and wrong argument counts fail here, before any handler runs.
    CommandAnswer Dispatch(DriverContext& context, const DriverCommand& command) const;

  private:
    std::map<std::string, CommandEntry, std::less<>> commands_;
};

}  // namespace longshot
