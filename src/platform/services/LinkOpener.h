#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

namespace longshot {

class Log;

// Opens links outside the game (a store page, a web page). Only "http", "https" and "market"
// links are opened; any other scheme is refused, so a link from content can never start a
// program or reach a local file. Never goes through a shell.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;

    // Refused, with why, for a link of another scheme or an empty one; otherwise opened.
    Status Open(std::string_view link);

    // Ok for "http:", "https:" and "market:" links (the scheme compared without case).
    static Status CheckScheme(std::string_view link);

  protected:
    // Called only with a link whose scheme passed the check.
    virtual void OpenChecked(const std::string& link) = 0;
};

// The local stand-in: keeps every link it was asked to open, in order, and logs it.
class RecordedLinks : public LinkOpener {
  public:
    explicit RecordedLinks(Log* log = nullptr) : log_(log) {}

    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    void OpenChecked(const std::string& link) override;

  private:
    Log* log_;  // not owned; may be null
    std::vector<std::string> opened_;
};

}  // namespace longshot
