#pragma once

#include "platform/time/WallClock.h"

namespace longshot {

// The machine's local date-time.
class SystemWallClock final : public WallClock {
  public:
    LocalTime Now() const override;
};

}  // namespace longshot
