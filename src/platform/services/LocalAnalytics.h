#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsService.h"

namespace longshot {

class Log;
class Time;

// The game's own analytics: every accepted event is one JSON line
//   {"name":"LoadingScreen","session":"3f0c…","sequence":1,"time":2.5}
// appended to analytics.jsonl in the data folder (or kept in memory only). The sequence counts
// the session's accepted events from 1, so a gap in the file marks an event that could not be
// written; time is the game time in seconds, to the millisecond.
class LocalAnalytics final : public AnalyticsService {
  public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    // Lines kept for lines(); older ones are forgotten (the file keeps them all).
    static constexpr std::size_t kMaxKeptLines = 10000;

    // Appends to <dataDir>/analytics.jsonl, creating the folder and the file when the first
    // event comes. Never throws here: a file that cannot be opened or written fails each event.
    static std::unique_ptr<LocalAnalytics> WritingTo(const std::filesystem::path& dataDir, Log& log,
                                                     const Time& time, std::string sessionId);
    // Writes no file.
    static std::unique_ptr<LocalAnalytics> InMemory(Log& log, const Time& time,
                                                    std::string sessionId);
    // 16 hex digits, new every run. Not from the game's seeded generator, so recording
    // analytics never changes what a seeded run does.
    static std::string NewSessionId();

    // A name the rule refuses is dropped with a warning line. Throws AnalyticsError when the
    // line cannot be written.
    void LogEvent(std::string_view name) override;

    // The session's latest lines, oldest first, file or not.
    const std::deque<std::string>& lines() const { return lines_; }
    // Empty when nothing is written to disk.
    const std::filesystem::path& file() const { return file_; }
    const std::string& sessionId() const { return sessionId_; }

  private:
    LocalAnalytics(Log& log, const Time& time, std::string sessionId, std::filesystem::path file);

    std::string LineFor(std::string_view name, std::uint64_t sequence) const;
    void Append(const std::string& line);
    void Keep(std::string line);

    Log& log_;
    const Time& time_;
    std::string sessionId_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::uint64_t sequence_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace longshot
