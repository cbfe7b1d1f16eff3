#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/log/Log.h"
#include "platform/window/Window.h"

namespace longshot::testing {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One drawn frame read back, top row first.
class Frame {
  public:
    static Frame Read(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // x from the left, y from the top.
    Rgb At(int x, int y) const;
    // The pixel nearest to that point of the window, clamped to it.
    Rgb AtPoint(float x, float y) const;
    // How many distinct colours the frame holds, up to `enough`.
    int DistinctColours(int enough) const;
    // Pixels within `radius` of (x, y) that differ from the other frame's.
    int DifferentPixelsNear(const Frame& other, int x, int y, int radius) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// A small off-screen window with its GL context current, for drawing tests.
class WindowTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override;

    Log log;
    std::unique_ptr<Window> window;
};

// Colours are close when each channel is within `slack`.
bool Near(Rgb a, Rgb b, int slack = 3);

}  // namespace longshot::testing
