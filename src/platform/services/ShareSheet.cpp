/*
 * Copies each title and text into a list that grows with every share, and logs only when given a
 * log.
 */
#include "platform/services/ShareSheet.h"

#include "platform/log/Log.h"

namespace longshot {

void RecordedShares::Share(std::string_view title, std::string_view text) {
    shared_.push_back({std::string(title), std::string(text)});
    if (log_ != nullptr) {
        log_->Info("Sharing \"" + std::string(title) + "\": " + std::string(text));
    }
}

}  // namespace longshot
