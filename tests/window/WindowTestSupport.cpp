#include "WindowTestSupport.h"

#include <dlfcn.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/window/Screenshot.h"

namespace longshot::testing {
namespace {

// Every window test draws off screen and plays sound nowhere, unless the developer chose a
// driver of their own; CTest hands the tests no environment of their own for it.
class OffscreenDrivers : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        KeepDriversLoaded();
    }

  private:
    // Mesa and ALSA load their drivers at run time and unload them at exit, before the leak
    // check reads their stacks; kept loaded, what they leave at exit is named after them and
    // tests/lsan.supp can leave it out.
    static void KeepDriversLoaded() {
        for (const char* library :
             {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libasound.so.2"}) {
            // A library this machine lacks is simply not kept.
            (void)dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
};

[[maybe_unused]] const auto* const kOffscreen =
    ::testing::AddGlobalTestEnvironment(new OffscreenDrivers);

}  // namespace

Frame Frame::Read(int width, int height) {
    Frame frame;
    frame.width_ = width;
    frame.height_ = height;
    frame.pixels_ = ReadFramePixels(width, height);
    return frame;
}

Rgb Frame::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

Rgb Frame::AtPoint(float x, float y) const {
    const int px = std::clamp(static_cast<int>(std::lround(x)), 0, width_ - 1);
    const int py = std::clamp(static_cast<int>(std::lround(y)), 0, height_ - 1);
    return At(px, py);
}

int Frame::DistinctColours(int enough) const {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < pixels_.size() && static_cast<int>(colours.size()) < enough;
         i += 4) {
        colours.insert(static_cast<std::uint32_t>(pixels_[i]) << 16 |
                       static_cast<std::uint32_t>(pixels_[i + 1]) << 8 | pixels_[i + 2]);
    }
    return static_cast<int>(colours.size());
}

int Frame::DifferentPixelsNear(const Frame& other, int x, int y, int radius) const {
    int different = 0;
    for (int py = std::max(0, y - radius); py <= std::min(height_ - 1, y + radius); ++py) {
        for (int px = std::max(0, x - radius); px <= std::min(width_ - 1, x + radius); ++px) {
            if (!(At(px, py) == other.At(px, py)))
                ++different;
        }
    }
    return different;
}

void WindowTest::SetUp() {
    Window::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    Result<std::unique_ptr<Window>> opened = Window::Open(settings, log);
    ASSERT_TRUE(opened.ok()) << opened.why();
    window = std::move(opened).value();
}

bool Near(Rgb a, Rgb b, int slack) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
           std::abs(a.b - b.b) <= slack;
}

}  // namespace longshot::testing
