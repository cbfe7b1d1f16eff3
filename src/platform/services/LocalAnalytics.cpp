/*
 * Turns each accepted event name into one line of JSON, appends it to a file if a path was given,
 * and keeps the latest lines in memory. LogEvent runs the steps in order: check the name, number
 * the event, write, keep. The file is opened at the first event rather than at construction, and
 * stays open between events unless a write fails.
 */
#include "platform/services/LocalAnalytics.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsError.h"
#include "platform/services/EventNameRule.h"
#include "platform/time/Time.h"

namespace longshot {

LocalAnalytics::LocalAnalytics(Log& log, const Time& time, std::string sessionId,
                               std::filesystem::path file)
    : log_(log), time_(time), sessionId_(std::move(sessionId)), file_(std::move(file)) {}

std::unique_ptr<LocalAnalytics> LocalAnalytics::WritingTo(const std::filesystem::path& dataDir,
                                                          Log& log, const Time& time,
                                                          std::string sessionId) {
    return std::unique_ptr<LocalAnalytics>(
        new LocalAnalytics(log, time, std::move(sessionId), dataDir / kFileName));
}

std::unique_ptr<LocalAnalytics> LocalAnalytics::InMemory(Log& log, const Time& time,
                                                         std::string sessionId) {
    // The empty path stands for memory only; LogEvent tests for it before appending.
    return std::unique_ptr<LocalAnalytics>(new LocalAnalytics(log, time, std::move(sessionId), {}));
}

std::string LocalAnalytics::NewSessionId() {
    std::uint64_t bits = 0;
    try {
        std::random_device device;
        // One draw fills the upper 32 bits and the other the lower. An upper 0x1 with a lower 0x2
        // prints as 0000000100000002.
        bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock still tells runs apart.
        bits =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    std::ostringstream text;
    text << std::hex << std::setw(16) << std::setfill('0') << bits;
    return text.str();
}

void LocalAnalytics::LogEvent(std::string_view name) {
    if (!EventNameRule::IsValid(name)) {
        log_.Warning("Analytics dropped the event \"" + std::string(name) + "\": a name must be " +
                     std::string(EventNameRule::kDescription));
        return;
    }
    // A refused name uses up no number. An event whose append throws does, which leaves a gap in
    // the sequence, and it is not kept in memory either.
    std::string line = LineFor(name, ++sequence_);
    if (!file_.empty()) {
        Append(line);
    }
    Keep(std::move(line));
}

std::string LocalAnalytics::LineFor(std::string_view name, std::uint64_t sequence) const {
    // Rounds to whole milliseconds: 12.34567 scales to 12345.67, rounds to 12346 and is written as
    // 12.346.
    const double seconds = std::round(time_.time() * 1000.0) / 1000.0;
    // The ordered type keeps the members as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    line["session"] = sessionId_;
    line["sequence"] = sequence;
    line["time"] = seconds;
    return line.dump();
}

void LocalAnalytics::Append(const std::string& line) {
    if (!out_.is_open()) {
        std::error_code ignored;  // opening says what went wrong
        std::filesystem::create_directories(file_.parent_path(), ignored);
        out_.clear();
        // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' a single byte on
        // Windows.
        out_.open(file_, std::ios::app | std::ios::binary);
        if (!out_.is_open()) {
            throw AnalyticsError("cannot open " + file_.string() + " for appending");
        }
    }
    out_ << line << '\n';
    // Flushing for each event brings a failed write to light in the check below, while the event
    // concerned is still at hand.
    out_.flush();
    if (!out_) {
        // Opened afresh for the next event: the disk may have room again by then.
        out_.close();
        out_.clear();
        throw AnalyticsError("cannot write to " + file_.string());
    }
}

void LocalAnalytics::Keep(std::string line) {
    if (lines_.size() == kMaxKeptLines) {
        lines_.pop_front();
    }
    lines_.push_back(std::move(line));
}

}  // namespace longshot
