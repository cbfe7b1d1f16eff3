/*
 * Splits one line of driver text into a command name and arguments and reads those arguments back
 * as text or numbers. Parse keeps the trimmed line and notes where each word starts in it, which
 * RestFrom later uses to cut out the untouched tail. The number readers parse one argument and
 * answer nothing when it is missing or does not fit.
 */
#include "app/DriverCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "platform/reflect/FieldValue.h"

namespace longshot {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<DriverCommand> DriverCommand::Parse(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') {
        return std::nullopt;
    }
    DriverCommand command;
    command.line_ = std::string(trimmed);
    // A view of the stored line, not of the caller's, so the offsets recorded below are positions
    // RestFrom can use in line_.
    const std::string_view text = command.line_;
    std::size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        const auto start = text.find_first_not_of(kBlanks, pos);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it; min turns npos into the line's length.
        const auto end = std::min(text.find_first_of(kBlanks, start), text.size());
        std::string word(text.substr(start, end - start));
        if (first) {
            command.name_ = std::move(word);
            first = false;
        } else {
            command.args_.push_back({std::move(word), start});
        }
        pos = end;
    }
    return command;
}

std::string DriverCommand::RestFrom(std::size_t index) const {
    if (index >= args_.size()) {
        return {};
    }
    // For "set A B C x  y" the fourth argument starts at 10, so index 3 gives "x  y" with both
    // spaces.
    return line_.substr(args_[index].offset);
}

std::optional<double> DriverCommand::NumberArg(std::size_t index) const {
    if (index >= args_.size()) {
        return std::nullopt;
    }
    const auto value = ParseFieldValue(args_[index].text, FieldKind::Float);
    const auto* number = value ? std::get_if<double>(&*value) : nullptr;
    if (number == nullptr) {
        return std::nullopt;
    }
    return *number;
}

std::optional<float> DriverCommand::FloatArg(std::size_t index) const {
    const auto number = NumberArg(index);
    // Compared as a double, since converting an out-of-range value to float is undefined: 1e39
    // gives nothing.
    if (!number || std::abs(*number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

std::optional<int> DriverCommand::IntArg(std::size_t index) const {
    if (index >= args_.size()) {
        return std::nullopt;
    }
    const auto value = ParseFieldValue(args_[index].text, FieldKind::Int);
    const auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    // 3000000000 parses as 64 bits but is beyond a 32-bit int, so it gives nothing instead of a
    // wrapped number.
    if (number == nullptr || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

}  // namespace longshot
