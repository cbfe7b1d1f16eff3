/*
 * Looks up and lists a class's watchable events along its chain of base tables, with a class's own
 * entry hiding an inherited one of the same name.
 */
#include "platform/event/EventTable.h"

namespace longshot {

const WatchableEvent* EventTable::Find(std::string_view name) const {
    for (const auto& event : events_) {
        if (event.name == name) {
            return &event;
        }
    }
    return base_ != nullptr ? base_().Find(name) : nullptr;
}

std::vector<const WatchableEvent*> EventTable::All() const {
    std::vector<const WatchableEvent*> all;
    if (base_ != nullptr) {
        all = base_().All();
        // Without this a redeclared name would be listed twice, while Find returns only the
        // derived entry.
        std::erase_if(all, [this](const WatchableEvent* inherited) {
            for (const auto& own : events_) {
                if (own.name == inherited->name) {
                    return true;
                }
            }
            return false;
        });
    }
    for (const auto& event : events_) {
        all.push_back(&event);
    }
    return all;
}

}  // namespace longshot
