/*
 * Converts the ad enumerations to fixed words and parses two of them back. The switches have no
 * default label, so a compiler can warn about an enumerator without a case; the return after each
 * switch serves only values outside the enumeration. Parsing matches exact lower-case words and
 * gives nullopt for anything else.
 */
#include "platform/services/AdTypes.h"

namespace longshot {

std::string_view ToString(AdSize size) {
    switch (size) {
        case AdSize::Standard:
            return "standard";
        case AdSize::MediumRectangle:
            return "medium rectangle";
    }
    return "standard";
}

std::string_view ToString(AdCorner corner) {
    switch (corner) {
        case AdCorner::TopRight:
            return "top-right";
        case AdCorner::BottomRight:
            return "bottom-right";
    }
    return "top-right";
}

std::string_view ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

std::string_view ToString(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Finished:
            return "finished";
        case ShowOutcome::Skipped:
            return "skipped";
        case ShowOutcome::Failed:
            return "failed";
        case ShowOutcome::Manual:
            return "manual";
    }
    return "finished";
}

// Text and result need not round-trip: "skip" parses to Skipped, which ToString spells "skipped".
std::optional<ShowResult> ParseShowResult(std::string_view text) {
    if (text == "finished" || text == "finish") {
        return ShowResult::Finished;
    }
    if (text == "skipped" || text == "skip") {
        return ShowResult::Skipped;
    }
    if (text == "failed" || text == "fail") {
        return ShowResult::Failed;
    }
    return std::nullopt;
}

std::optional<ShowOutcome> ParseShowOutcome(std::string_view text) {
    // Comparing with ToString keeps both directions in step, but a new outcome must be added to
    // this list before it can be parsed.
    for (ShowOutcome outcome :
         {ShowOutcome::Finished, ShowOutcome::Skipped, ShowOutcome::Failed, ShowOutcome::Manual}) {
        if (text == ToString(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

}  // namespace longshot
