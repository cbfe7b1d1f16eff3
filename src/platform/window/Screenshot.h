#pragma once

#include <filesystem>

#include "platform/Status.h"

namespace longshot {

// Saves the current default framebuffer (width × height pixels) as a PNG, top row first.
[[nodiscard]] Status SaveScreenshot(int width, int height, const std::filesystem::path& file);

}  // namespace longshot
