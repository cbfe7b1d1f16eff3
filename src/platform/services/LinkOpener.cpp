/*
 * Filters links by scheme before anything acts on them: Open runs CheckScheme, calls the virtual
 * OpenChecked only on success, and returns the verdict either way. RecordedLinks implements that
 * last step by storing the link.
 */
#include "platform/services/LinkOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/log/Log.h"

namespace longshot {

namespace {

std::string LowerScheme(std::string_view link) {
    const auto colon = link.find(':');
    std::string scheme(link.substr(0, colon == std::string_view::npos ? 0 : colon));
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

Status LinkOpener::CheckScheme(std::string_view link) {
    static constexpr std::array<std::string_view, 3> kAllowed = {"http", "https", "market"};
    const std::string scheme = LowerScheme(link);
    if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) {
        return Status::Refused("only http, https and market links are opened, not \"" +
                               std::string(link) + "\"");
    }
    return Status::Ok();
}

Status LinkOpener::Open(std::string_view link) {
    Status allowed = CheckScheme(link);
    if (allowed.ok()) {
        OpenChecked(std::string(link));
    }
    return allowed;
}

void RecordedLinks::OpenChecked(const std::string& link) {
    opened_.push_back(link);
    if (log_ != nullptr) {
        log_->Info("Opening link: " + link);
    }
}

}  // namespace longshot
