/*
 * Keeps the parameters in a sorted map and shows them to reflection as read-only.
 */
#include "platform/animation/Animator.h"

#include "platform/reflect/FieldTable.h"

namespace longshot {

void Animator::SetBool(std::string_view name, bool value) {
    // The map's transparent comparator lets a string_view be looked up directly, so a string is
    // built only for a new name.
    if (auto found = parameters_.find(name); found != parameters_.end()) {
        found->second = value;
        return;
    }
    parameters_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const auto found = parameters_.find(name);
    return found != parameters_.end() && found->second;
}

const FieldTable& Animator::Fields() {
    static constexpr Field fields[] = {
        MakeReadOnly<&Animator::parameters>("parameters"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
