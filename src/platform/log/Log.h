#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

// Debug lines are for whoever asks for them (--verbose): kept, but shown only when asked.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's plain-text log. Keeps every line of the run (up to a cap) so tests and the driver
// can read what was said; optionally echoes each line to a stream. Lines written before a
// stream is attached are echoed when it is, so a run's first lines reach it too. Debug lines
// are kept too, but neither echoed nor taken unless ShowDebug is on.
class Log {
  public:
    static constexpr std::size_t kMaxKeptLines = 100000;

    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    // Lines written since the previous call (debug lines only when shown).
    std::vector<LogLine> TakeNew();
    bool Contains(std::string_view fragment) const;
    void Clear();

    // Writes the kept lines no stream has seen yet to `stream`, then each new line. Null stops
    // echoing.
    void EchoTo(std::ostream* stream);
    // Whether echoes and TakeNew include debug lines; off unless asked for.
    void ShowDebug(bool show) { showDebug_ = show; }
    bool Shown(const LogLine& line) const { return showDebug_ || line.level != LogLevel::Debug; }

  private:
    void Echo(const LogLine& line) const;

    std::vector<LogLine> lines_;
    std::size_t taken_ = 0;
    std::size_t echoed_ = 0;  // lines_ before this one have been echoed
    std::ostream* echo_ = nullptr;
    bool showDebug_ = false;
};

std::string_view ToString(LogLevel level);

}  // namespace longshot
