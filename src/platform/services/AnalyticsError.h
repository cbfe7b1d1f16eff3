#pragma once

#include <stdexcept>

namespace longshot {

// The analytics service could not record an event (its file cannot be written, say).
class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace longshot
