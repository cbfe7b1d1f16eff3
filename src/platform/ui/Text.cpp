#include "platform/ui/Text.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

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
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
