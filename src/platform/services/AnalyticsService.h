#pragma once

#include <string_view>

namespace longshot {

// Records named events without parameters. A name the service's rule refuses is dropped with
// a warning line; a failure to record throws AnalyticsError, which the caller catches.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace longshot
