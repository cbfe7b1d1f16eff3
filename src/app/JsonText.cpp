/*
 * Writes text as JSON on a single line: quotes, backslashes and control bytes are escaped, so a
 * line break in the text cannot split the output.
 */
#include "app/JsonText.h"

#include <array>
#include <cstdio>

namespace longshot {
namespace {

std::string ControlEscape(unsigned char c) {
    switch (c) {
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default: {
            std::array<char, 8> buffer{};
            std::snprintf(buffer.data(), buffer.size(), "\\u%04x", static_cast<unsigned>(c));
            return buffer.data();
        }
    }
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte;
        // the cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            json += ControlEscape(byte);
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string JsonStringArray(const std::vector<std::string>& texts) {
    std::string json = "[";
    // An empty list gives [].
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            json += ",";
        }
        json += JsonString(texts[i]);
    }
    return json + "]";
}

}  // namespace longshot
