#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class Log;

// The system's share sheet: offers a title and a text to the player's other apps.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;

    virtual void Share(std::string_view title, std::string_view text) = 0;
};

// The local stand-in: keeps what it was asked to share, in order, and logs it.
class RecordedShares : public ShareSheet {
  public:
    struct Shared {
        std::string title;
        std::string text;
    };

    explicit RecordedShares(Log* log = nullptr) : log_(log) {}

    void Share(std::string_view title, std::string_view text) override;
    const std::vector<Shared>& shared() const { return shared_; }

  private:
    Log* log_;  // not owned; may be null
    std::vector<Shared> shared_;
};

}  // namespace longshot
