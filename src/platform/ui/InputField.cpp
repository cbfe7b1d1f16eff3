/*
 * Keeps typed text within the field's rules. Each setter runs the text through Clean, which walks
 * it one UTF-8 sequence at a time, and passes the result to Store, which notifies only on a real
 * change. Changing a rule cleans the stored text again, and what is cut then does not come back
 * when the rule is loosened. EndEdit only reports the text.
 */
#include "platform/ui/InputField.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"

namespace longshot {
namespace {

// Where char is signed, bytes from 0x80 up would be negative and fail the range checks below.
unsigned char ByteAt(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Bytes in the well-formed UTF-8 sequence at `at`, 0 when there is none: overlong forms,
// surrogates, code points above U+10FFFF and cut-off sequences are all malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const unsigned char lead = ByteAt(text, at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // Range of the second byte. Some lead bytes narrow it, and that alone shuts out overlong
    // three- and four-byte forms, surrogates and too large code points; later bytes may use the
    // whole range.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would be U+07FF, which fits in two bytes.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        // ED A0 80 would be U+D800, the first surrogate.
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 8F BF BF would be U+FFFF, which fits in three bytes.
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        // F4 90 80 80 would be U+110000, one past the last code point.
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the reads below. The caller keeps `at` below the size, so the subtraction
    // cannot wrap.
    if (text.size() - at < length) {
        return 0;
    }
    const unsigned char second = ByteAt(text, at + 1);
    if (second < secondLow || second > secondHigh) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(ByteAt(text, at + i))) {
            return 0;
        }
    }
    return length;
}

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool IsDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

}  // namespace

void InputField::SetText(std::string text) {
    Store(Clean(text));
}

void InputField::SetDigitsOnly(bool digitsOnly) {
    digitsOnly_ = digitsOnly;
    Store(Clean(text_));
}

void InputField::SetCharacterLimit(int limit) {
    // Refusing negative limits also keeps the conversion to an unsigned size in Clean from turning
    // one into a huge limit.
    if (limit < 0) {
        log().Warning("InputField \"" + gameObject().name() + "\" refused character limit " +
                      std::to_string(limit) + "; it stays " + std::to_string(characterLimit_));
        return;
    }
    characterLimit_ = limit;
    Store(Clean(text_));
}

void InputField::EndEdit() {
    // A copy, so every listener hears the same text even if one edits the field.
    const std::string ended = text_;
    onEndEdit.Raise(ended);
}

std::string InputField::Clean(std::string_view text) const {
    std::string kept;
    std::size_t keptCodePoints = 0;
    std::size_t droppedBytes = 0;
    const auto limit = static_cast<std::size_t>(characterLimit_);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        // Skips a single byte and tries again at the next, so a broken sequence does not swallow
        // what follows: E2 41 loses E2 and keeps the letter A.
        if (length == 0 || (length == 1 && IsControl(ByteAt(text, at)))) {
            ++droppedBytes;
            ++at;
            continue;
        }
        // A digit is one ASCII byte; digits of other scripts take more bytes and are not wanted.
        const bool wanted = !digitsOnly_ || (length == 1 && IsDigit(ByteAt(text, at)));
        // Only kept characters count towards the limit: digits only with a limit of 3 turns
        // "a1b2c34" into "123". The loop runs on past the limit, so the log counts bad bytes in
        // the whole text.
        if (wanted && (limit == 0 || keptCodePoints < limit)) {
            kept.append(text.substr(at, length));
            ++keptCodePoints;
        }
        at += length;
    }
    if (droppedBytes > 0) {
        log().Warning("InputField \"" + gameObject().name() + "\" dropped " +
                      std::to_string(droppedBytes) +
                      " byte(s) that were control characters or not valid UTF-8");
    }
    return kept;
}

void InputField::Store(std::string text) {
    // Compares the cleaned text, so input that differs only in dropped characters raises nothing.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    // A copy, so every listener hears this change even if one edits the field again.
    const std::string changed = text_;
    onValueChanged.Raise(changed);
}

const FieldTable& InputField::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&InputField::text, &InputField::SetText>("text"),
        MakeProperty<&InputField::digitsOnly, &InputField::SetDigitsOnly>("digitsOnly"),
        MakeProperty<&InputField::characterLimit, &InputField::SetCharacterLimit>("characterLimit"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& InputField::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&InputField::EndEdit>("EndEdit"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
