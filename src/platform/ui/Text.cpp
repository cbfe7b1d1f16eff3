/*
 * Supplies the out-of-line parts of a label: the names of its alignments, the guarded font size
 * setter and the table that exposes its properties by name through their getters and setters.
 */
#include "platform/ui/Text.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

// Indexed by the enumerator's value, so the names must keep the enum's order: LowerLeft is 6 and
// names[6] is "LowerLeft".
std::span<const std::string_view> EnumNames(TextAlignment) {
    static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

void Text::SetFontSize(int size) {
    if (size < 1) {
        log().Warning("Text \"" + gameObject().name() + "\" refused font size " +
                      std::to_string(size) + "; it stays " + std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
}

const FieldTable& Text::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&Text::text, &Text::SetText>("text"),
        MakeProperty<&Text::color, &Text::SetColor>("color"),
        MakeProperty<&Text::fontSize, &Text::SetFontSize>("fontSize"),
        MakeProperty<&Text::alignment, &Text::SetAlignment>("alignment"),
        MakeProperty<&Text::wrap, &Text::SetWrap>("wrap"),
    };
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
