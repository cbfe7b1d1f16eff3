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
// can read what was said; optionally echoes each line to a stream. Lines written before a
// stream is attached are echoed when it is, so a run's first lines reach it too.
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

    // Writes the kept lines no stream has seen yet to `stream`, then each new line. Null stops
    // echoing.
    void EchoTo(std::ostream* stream);

  private:
    void Echo(const LogLine& line) const;

    std::vector<LogLine> lines_;
    std::size_t taken_ = 0;
    std::size_t echoed_ = 0;  // lines_ before this one have been echoed
    std::ostream* echo_ = nullptr;
};

std::string_view ToString(LogLevel level);

}  // namespace longshot
