/*
 * Keeps log lines in one vector with two independent read positions, one for TakeNew and one for
 * the echo stream. Both are indexes into that vector, so they must move whenever lines leave its
 * front.
 */
#include "platform/log/Log.h"

#include <ostream>

namespace longshot {

void Log::Write(LogLevel level, std::string_view text) {
    // At 100000 lines the first 50000 go. A position of 70000 becomes 20000; one of 30000 becomes
    // 0, and the 20000 dropped lines it had not reached are lost to that reader.
    if (lines_.size() >= kMaxKeptLines) {
        // Drop the older half rather than grow without bound in a long run.
        const std::size_t drop = lines_.size() / 2;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        taken_ = taken_ > drop ? taken_ - drop : 0;
        echoed_ = echoed_ > drop ? echoed_ - drop : 0;
    }
    lines_.push_back({level, std::string(text)});
    if (echo_ != nullptr) {
        Echo(lines_.back());
        // Jumping to the end skips nothing, because EchoTo caught up when the stream was attached.
        echoed_ = lines_.size();
    }
}

void Log::EchoTo(std::ostream* stream) {
    echo_ = stream;
    if (echo_ == nullptr) {
        return;
    }
    for (; echoed_ < lines_.size(); ++echoed_) {
        Echo(lines_[echoed_]);
    }
}

void Log::Echo(const LogLine& line) const {
    if (!Shown(line)) {
        return;
    }
    *echo_ << ToString(line.level) << ": " << line.text << '\n';
}

std::vector<LogLine> Log::TakeNew() {
    std::vector<LogLine> fresh;
    // The position also passes hidden debug lines, so turning ShowDebug on later does not bring
    // them back.
    for (; taken_ < lines_.size(); ++taken_) {
        if (Shown(lines_[taken_])) {
            fresh.push_back(lines_[taken_]);
        }
    }
    return fresh;
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::Clear() {
    lines_.clear();
    taken_ = 0;
    echoed_ = 0;
}

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace longshot
