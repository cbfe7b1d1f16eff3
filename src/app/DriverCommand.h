#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

// One line of driver input split into its command word and space-separated arguments.
class DriverCommand {
  public:
    // Nothing for blank lines and comments (first visible character '#').
    static std::optional<DriverCommand> Parse(std::string_view line);

    // The line without surrounding whitespace, as echoed.
    const std::string& line() const { return line_; }
    const std::string& name() const { return name_; }
    std::size_t argCount() const { return args_.size(); }
    const std::string& arg(std::size_t index) const { return args_.at(index).text; }
    // Everything from argument `index` to the end of the line, inner spaces kept; empty when
    // there is no such argument.
    std::string RestFrom(std::size_t index) const;

    // Numbers as the field readers spell them; nothing for anything else, or non-finite.
    std::optional<double> NumberArg(std::size_t index) const;
    // Also nothing when the number is beyond what a float holds.
    std::optional<float> FloatArg(std::size_t index) const;
    std::optional<int> IntArg(std::size_t index) const;

  private:
    struct Word {
        std::string text;
        std::size_t offset;  // in line_
    };

    std::string line_;
    std::string name_;
    std::vector<Word> args_;
};

}  // namespace longshot
