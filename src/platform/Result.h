#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "platform/Status.h"

namespace longshot {

// A value, or why an operation refused to produce one. Read the value only when ok().
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}              // NOLINT: implicit
    Result(Refusal refusal) : why_(std::move(refusal.why)) {}  // NOLINT: implicit

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T& value() & {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Empty when ok.
    const std::string& why() const { return why_; }
    // The refusal as a Status, for callers that pass it on.
    Status status() const { return ok() ? Status::Ok() : Status::Refused(why_); }

  private:
    std::optional<T> value_;
    std::string why_;
};

}  // namespace longshot
