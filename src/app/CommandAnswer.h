#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace longshot {

// What one driver command answers: a value or "ok ..." on success, a reason on failure.
class CommandAnswer {
  public:
    // Queries answer the value itself.
    static CommandAnswer Value(std::string value) { return CommandAnswer(true, std::move(value)); }
    // Actions answer "ok", plus a short fact when there is one.
    static CommandAnswer Done(const std::string& fact = {}) {
        return CommandAnswer(true, fact.empty() ? "ok" : "ok " + fact);
    }
    static CommandAnswer Failed(std::string why) { return CommandAnswer(false, std::move(why)); }

    // Numbers in answers print as the shortest text that reads back to the same float, like
    // field values do.
    static std::string FormatNumber(double value);
    // A name or an argument as answers quote it: "MenuTitle".
    static std::string Quoted(std::string_view text);

    bool ok() const { return ok_; }
    const std::string& text() const { return text_; }
    // The answer as printed: always exactly one line, without its line break; line breaks
    // inside values are written as \n (and \r).
    std::string Line() const;

  private:
    CommandAnswer(bool ok, std::string text) : ok_(ok), text_(std::move(text)) {}

    bool ok_;
    std::string text_;
};

}  // namespace longshot
