/*
 * Logs problem lines up to a limit and counts the rest, which Finish() sums up, at the latest from
 * the destructor.
 */
#include "content/ProblemReport.h"

#include "platform/log/Log.h"

namespace longshot {

ProblemReport::~ProblemReport() {
    Finish();
}

void ProblemReport::Add(const std::string& line) {
    if (!Shows()) {
        ++hidden_;
        return;
    }
    ++shown_;
    log_.Warning(line);
}

void ProblemReport::AddAll(const std::string& prefix, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Passed as a callable, so a line over the limit is never joined to its prefix.
        Add([&] { return prefix + line; });
    }
}

void ProblemReport::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (hidden_ > 0) {
        log_.Warning(subject_ + ": " + std::to_string(hidden_) + " more problems");
    }
}

}  // namespace longshot
