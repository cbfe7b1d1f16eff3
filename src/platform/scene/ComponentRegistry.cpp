/*
 * Looks up component classes by name; returned pointers survive later registrations, since map
 * nodes stay put.
 */
#include "platform/scene/ComponentRegistry.h"

namespace longshot {

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    const auto found = entries_.find(name);
    return found != entries_.end() ? &found->second : nullptr;
}

}  // namespace longshot
