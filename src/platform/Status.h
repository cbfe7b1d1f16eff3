#pragma once

#include <string>
#include <utility>

namespace longshot {

// Why an operation refused. Converts to a failed Status or Result<T>.
struct Refusal {
    std::string why;
};

// What an operation that can refuse and has nothing else to answer returns: ok, or why not.
class [[nodiscard]] Status {
  public:
    Status() = default;                                                    // ok
    Status(Refusal refusal) : why_(std::move(refusal.why)), ok_(false) {}  // NOLINT: implicit

    static Status Ok() { return {}; }
    static Status Refused(std::string why) { return Refusal{std::move(why)}; }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty when ok.
    const std::string& why() const { return why_; }

  private:
    std::string why_;
    bool ok_ = true;
};

}  // namespace longshot
