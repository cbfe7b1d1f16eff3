/*
 * Checks one driver line by splitting it a second time in a simpler way and comparing the result
 * with what DriverCommand::Parse made of it. The check goes from the echoed line to the command
 * word, then through the arguments and their number readings, and last to a read past the end. A
 * default Status means the property held; the first one that breaks comes back as a refusal.
 */
#include <cmath>
#include <string>

#include "app/DriverCommand.h"
#include "fuzz/FuzzChecks.h"

namespace longshot::fuzz {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

bool IsWord(std::string_view text) {
    return !text.empty() && text.find_first_of(kBlanks) == std::string_view::npos;
}

// Runs of blanks as one space, none at the ends: the line as its words spell it.
std::string Collapsed(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (kBlanks.find(c) != std::string_view::npos) {
            blank = true;
            continue;
        }
        // A space is written only when a later character follows and something is already out, so
        // both ends lose theirs: " a \t b " gives "a b".
        if (blank && !out.empty()) {
            out += ' ';
        }
        blank = false;
        out += c;
    }
    return out;
}

Status CheckNumbers(const DriverCommand& command, std::size_t index) {
    const auto number = command.NumberArg(index);
    if (number && !std::isfinite(*number)) {
        return Status::Refused("a number argument is not finite");
    }
    if (const auto single = command.FloatArg(index); single && !number) {
        return Status::Refused("a float argument that is no number");
    }
    // The int must equal the number reading exactly, so "2.5" may not pass as 2.
    if (const auto whole = command.IntArg(index); whole && (!number || *number != *whole)) {
        return Status::Refused("an int argument that reads as another number");
    }
    return {};
}

}  // namespace

Status CheckDriverCommand(std::string_view input) {
    const auto command = DriverCommand::Parse(input);
    const std::string words = Collapsed(input);
    // No command is right only for a line of blanks or one whose first visible character is '#'.
    if (!command) {
        return words.empty() || words.front() == '#'
                   ? Status()
                   : Status::Refused("a line with a command gave none");
    }
    const std::string& line = command->line();
    // Emptiness is tested first because front() and back() need a character.
    if (line.empty() || kBlanks.find(line.front()) != std::string_view::npos ||
        kBlanks.find(line.back()) != std::string_view::npos ||
        input.find(line) == std::string_view::npos) {
        return Status::Refused("the echoed line is not the input trimmed");
    }
    if (!IsWord(command->name()) || !line.starts_with(command->name())) {
        return Status::Refused("the command word is not the line's first word");
    }
    std::string rebuilt = command->name();
    for (std::size_t i = 0; i < command->argCount(); ++i) {
        const std::string& arg = command->arg(i);
        const std::string rest = command->RestFrom(i);
        // The rest must be a tail of the line that begins with this argument, inner blanks kept:
        // for "go a  b", RestFrom(0) is "a  b".
        if (!IsWord(arg) || !rest.starts_with(arg) || !line.ends_with(rest)) {
            return Status::Refused("argument " + std::to_string(i) + " is not a word of the line");
        }
        if (Status numbers = CheckNumbers(*command, i); !numbers) {
            return numbers;
        }
        rebuilt += ' ' + arg;
    }
    if (rebuilt != words) {
        return Status::Refused("the words do not spell the line");
    }
    // argCount() is the first index with no argument, and reading there must give nothing.
    const std::size_t past = command->argCount();
    if (!command->RestFrom(past).empty() || command->NumberArg(past) || command->IntArg(past)) {
        return Status::Refused("an argument past the last one reads as something");
    }
    return {};
}

}  // namespace longshot::fuzz
