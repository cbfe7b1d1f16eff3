#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Status.h"

namespace longshot {

// The current default framebuffer (width × height pixels) as opaque RGBA bytes, top row first.
// Empty for a size of no area.
std::vector<std::uint8_t> ReadFramePixels(int width, int height);

// Saves the current default framebuffer (width × height pixels) as a PNG, top row first.
[[nodiscard]] Status SaveScreenshot(int width, int height, const std::filesystem::path& file);

}  // namespace longshot
