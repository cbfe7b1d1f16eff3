#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's plain-text log. Keeps every line of the run (up to a cap) so tests and the driver
// can read what was said; optionally echoes each line to a stream.
class Log {
  public:
    static constexpr std::size_t kMaxKeptLines = 100000;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines written since the previous call.
    std::vector<LogLine> TakeNew();
    bool Contains(std::string_view fragment) const;
    void Clear();

    void EchoTo(std::ostream* stream) { echo_ = stream; }

  private:
    std::vector<LogLine> lines_;
    std::size_t taken_ = 0;
    std::ostream* echo_ = nullptr;
};

std::string_view ToString(LogLevel level);

}  // namespace longshot
