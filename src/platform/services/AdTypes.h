#pragma once

#include <optional>
#include <string_view>

namespace longshot {

// The small vocabulary the game and the ad networks share.

// Banner sizes in device-independent pixels.
enum class AdSize {
    Standard,         // 320 x 50
    MediumRectangle,  // 300 x 250
};

enum class AdCorner { TopRight, BottomRight };

// How a full-screen ad ended, as a network reports it.
enum class ShowResult { Failed, Skipped, Finished };

// How a simulated network ends the full-screen ads it shows: with a result at once, or
// (Manual) only when someone ends it with a result.
enum class ShowOutcome { Finished, Skipped, Failed, Manual };

std::string_view ToString(AdSize size);
std::string_view ToString(AdCorner corner);
std::string_view ToString(ShowResult result);
std::string_view ToString(ShowOutcome outcome);

// "finished", "skipped", "failed", also the driver's "finish", "skip", "fail".
std::optional<ShowResult> ParseShowResult(std::string_view text);
// "finished", "skipped", "failed" or "manual".
std::optional<ShowOutcome> ParseShowOutcome(std::string_view text);

}  // namespace longshot
