/*
 * Keeps event subscriptions by name; each public call first drops the ended ones, so their names
 * are free again.
 */
#include "app/EventWatches.h"

#include <utility>

namespace longshot {

bool EventWatches::Add(std::string name, Subscription subscription) {
    DropEnded();
    // When the name is taken, the running watch stays and false comes back.
    return watches_.try_emplace(std::move(name), std::move(subscription)).second;
}

bool EventWatches::Remove(std::string_view name) {
    DropEnded();
    const auto found = watches_.find(name);
    if (found == watches_.end()) {
        return false;
    }
    watches_.erase(found);
    return true;
}

bool EventWatches::Watching(std::string_view name) {
    DropEnded();
    return watches_.find(name) != watches_.end();
}

void EventWatches::DropEnded() {
    std::erase_if(watches_, [](const auto& watch) { return !watch.second.active(); });
}

}  // namespace longshot
