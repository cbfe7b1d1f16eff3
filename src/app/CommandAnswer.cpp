/*
 * Builds the text of driver answers: numbers formatted as float fields, names put in quotes, and
 * the final printed line with its error prefix.
 */
#include "app/CommandAnswer.h"

#include "platform/reflect/FieldValue.h"

namespace longshot {

std::string CommandAnswer::FormatNumber(double value) {
    return FormatFieldValue(FieldValue{value}, FieldKind::Float);
}

std::string CommandAnswer::Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    return quoted.append(1, '"').append(text).append(1, '"');
}

std::string CommandAnswer::Line() const {
    std::string line = ok_ ? std::string() : "error: ";
    line.reserve(line.size() + text_.size());
    // Each line break grows into two visible characters, so a three-character value with a break
    // in the middle prints as four.
    for (const char c : text_) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace longshot
