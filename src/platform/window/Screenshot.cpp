#include "platform/window/Screenshot.h"

#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>

namespace longshot {

namespace {

constexpr int kChannels = 4;

// GL reads bottom row first; a PNG starts at the top.
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * kChannels;
    std::vector<std::uint8_t> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(top) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace

std::vector<std::uint8_t> ReadFramePixels(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * kChannels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame is opaque; an alpha the clear left below 1 would make a PNG see-through.
    for (std::size_t i = kChannels - 1; i < pixels.size(); i += kChannels)
        pixels[i] = 255;
    FlipRows(pixels, width, height);
    return pixels;
}

Status SaveScreenshot(int width, int height, const std::filesystem::path& file) {
    if (file.empty())
        return Status::Refused("no file named for the screenshot");
    if (width <= 0 || height <= 0)
        return Status::Refused("nothing to photograph at " + std::to_string(width) + "x" +
                               std::to_string(height));
    // Errors of earlier drawing are not the read's (bounded: without a context some stubs
    // never stop answering one).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    const std::vector<std::uint8_t> pixels = ReadFramePixels(width, height);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        return Status::Refused("could not read the frame (GL error " + std::to_string(error) + ")");
    if (stbi_write_png(file.string().c_str(), width, height, kChannels, pixels.data(),
                       width * kChannels) == 0)
        return Status::Refused("could not write " + file.string());
    return Status::Ok();
}

}  // namespace longshot
