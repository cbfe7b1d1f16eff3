#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace longshot {

class Log;

// The warnings of one read of a file or a save. The first kMaxShown are logged as they come;
// the rest are only counted and summed up in one line by Finish(), so a text full of faults
// can neither drown the log nor slow the start down.
class ProblemReport {
  public:
    static constexpr std::size_t kMaxShown = 20;

    // `subject` opens the summary line: "<subject>: 12 more problems".
    ProblemReport(Log& log, std::string subject) : log_(log), subject_(std::move(subject)) {}
    ProblemReport(const ProblemReport&) = delete;
    ProblemReport& operator=(const ProblemReport&) = delete;
    // Finishes the report if nobody did.
    ~ProblemReport();

    void Add(const std::string& line);
    // Builds the line only when it will be logged.
    template <std::invocable Describe>
    void Add(Describe&& describe) {
        if (Shows()) {
            Add(std::forward<Describe>(describe)());
        } else {
            ++hidden_;
        }
    }
    // Each line prefixed.
    void AddAll(const std::string& prefix, const std::vector<std::string>& lines);
    // Logs how many were not shown, once.
    void Finish();

    std::size_t count() const { return shown_ + hidden_; }

  private:
    bool Shows() const { return shown_ < kMaxShown; }

    Log& log_;
    std::string subject_;
    std::size_t shown_ = 0;
    std::size_t hidden_ = 0;
    bool finished_ = false;
};

}  // namespace longshot
