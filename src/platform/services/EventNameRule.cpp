/*
 * Checks names with plain ASCII comparisons, independent of the locale. The emptiness test comes
 * first because front() on an empty view is undefined.
 */
#include "platform/services/EventNameRule.h"

#include <algorithm>

namespace longshot {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAllowed(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '/' || c == '-' || c == '.';
}

}  // namespace

bool EventNameRule::IsValid(std::string_view name) {
    return !name.empty() && name.size() <= kMaxLength && IsLetter(name.front()) &&
           std::all_of(name.begin(), name.end(), IsAllowed);
}

}  // namespace longshot
