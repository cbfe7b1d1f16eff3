#pragma once

#include <string>
#include <utility>

#include "platform/reflect/FieldValue.h"

namespace longshot {

// What calling an operation by name came to: its argument did not fit, it refused (with why),
// or it ran and returned a value (nothing for operations that return none). Callers that only
// run operations, such as delayed calls, may ignore it.
class OperationAnswer {
  public:
    static OperationAnswer Returned(FieldValue value = {}) {
        return OperationAnswer(Outcome::Returned, std::move(value), {});
    }
    static OperationAnswer Refused(std::string why) {
        return OperationAnswer(Outcome::Refused, {}, std::move(why));
    }
    static OperationAnswer ArgumentMisfit() { return OperationAnswer(Outcome::Misfit, {}, {}); }

    bool ok() const { return outcome_ == Outcome::Returned; }
    explicit operator bool() const { return ok(); }
    bool argumentFit() const { return outcome_ != Outcome::Misfit; }
    // Empty unless refused.
    const std::string& why() const { return why_; }
    // Empty (monostate) unless the operation returned a value.
    const FieldValue& value() const { return value_; }

  private:
    enum class Outcome { Returned, Refused, Misfit };

    OperationAnswer(Outcome outcome, FieldValue value, std::string why)
        : outcome_(outcome), value_(std::move(value)), why_(std::move(why)) {}

    Outcome outcome_;
    FieldValue value_;
    std::string why_;
};

}  // namespace longshot
