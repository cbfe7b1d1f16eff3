#pragma once

namespace longshot {

// The one polygon flag our meshes carry: walkable ground. Queries include exactly it.
inline constexpr unsigned short kWalkFlag = 0x01;

}  // namespace longshot
