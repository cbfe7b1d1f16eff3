/*
 * Keeps a selected index in step with a list of options. Both setters go through Store, which
 * clamps, logs and notifies; SetOptions does its own check, because an index pushed out by a
 * shorter list is no caller's mistake and gets no log line.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Only the upper end needs a check, as value_ is never negative. Index 4 with two new options
    // becomes 1; an index that still fits raises nothing, even if its option now has another text.
    const int kept = std::min(value_, LastIndex());
    if (kept != value_) {
        value_ = kept;
        onValueChanged.Raise(value_);
    }
}

void Dropdown::SetValue(int value) {
    Store(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Store(value, false);
}

std::string Dropdown::captionText() const {
    return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

int Dropdown::LastIndex() const {
    // 0 for an empty list keeps the clamp range in Store valid.
    return options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
}

void Dropdown::Store(int value, bool notify) {
    const int clamped = std::clamp(value, 0, LastIndex());
    // Comes before the check for a change, so a bad index is logged even when the selection stays
    // as it was.
    if (clamped != value) {
        log().Warning("Dropdown \"" + gameObject().name() + "\" has no option " +
                      std::to_string(value) + "; it selects " + std::to_string(clamped));
    }
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    if (notify) {
        onValueChanged.Raise(value_);
    }
}

const FieldTable& Dropdown::Fields() {
    static constexpr Field fields[] = {
        MakeReadOnly<&Dropdown::options>("options"),
        MakeProperty<&Dropdown::value, &Dropdown::SetValue>("value"),
        MakeReadOnly<&Dropdown::captionText>("captionText"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
