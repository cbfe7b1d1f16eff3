/*
 * Tests how a window opens, how it reports a quit, and whether the built-in shape meshes are well
 * formed. The first test takes its window from the shared fixture and feeds it a quit event
 * through SDL's own queue; the second calls Window::Open itself, because there the refusal is the
 * wanted result. The shape test needs no window, as it works on vertex and index data alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "WindowTestSupport.h"
#include "platform/window/UnitShapes.h"

namespace longshot::testing {
namespace {

TEST_F(WindowTest, OpensAtTheAskedSizeAndClosesWhenAskedTo) {
    EXPECT_EQ(window->width(), kWidth);
    EXPECT_EQ(window->height(), kHeight);
    std::vector<Uint32> seen;
    const auto record = [&](const SDL_Event& event) { seen.push_back(event.type); };
    EXPECT_TRUE(window->PollEvents(record));

    // The quit goes in by hand, since nobody closes this window. SDL copies the event into its
    // queue, and 1 means it was added rather than filtered out or failed.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->PollEvents(record));
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_QUIT}), seen.end())
        << "the handler hears the quit too";
    EXPECT_FALSE(window->PollEvents(record)) << "and the window stays closing";
}

TEST(WindowOpen, RefusesASizeOfNoArea) {
    Log log;
    for (const auto& [width, height] : {std::pair{0, 720}, {1280, -1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Window::Settings settings;
        settings.width = width;
        settings.height = height;
        const auto opened = Window::Open(settings, log);
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.why().find("not positive"), std::string::npos) << opened.why();
    }
}

TEST(UnitShapes, EveryFaceLooksOutwardsWithinTheUnitBox) {
    struct Case {
        const char* name;
        PrimitiveShape shape;
    };
    for (const Case& c :
         {Case{"box", PrimitiveShape::Box}, Case{"sphere", PrimitiveShape::Sphere},
          Case{"capsule", PrimitiveShape::Capsule}, Case{"plane", PrimitiveShape::Plane}}) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = UnitShapes::Make(c.shape);
        ASSERT_FALSE(mesh.empty());
        for (const glm::vec3 corner : mesh.vertices) {
            EXPECT_LE(std::max({std::abs(corner.x), std::abs(corner.y), std::abs(corner.z)}),
                      0.5f + 1e-5f);
        }
        int inwards = 0;
        // The cross product follows the winding of the three corners: (0,0,0), (0,0,1), (1,0,0)
        // gives (0,1,0), which faces up.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]];
            const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
            const glm::vec3 cc = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 normal = glm::cross(b - a, cc - a);
            // The plane faces up; the solids face away from their middle.
            const glm::vec3 out =
                c.shape == PrimitiveShape::Plane ? glm::vec3(0, 1, 0) : (a + b + cc) / 3.0f;
            // A triangle without area has a zero normal, so it counts as a failure too.
            if (glm::dot(normal, out) <= 0)
                ++inwards;
        }
        EXPECT_EQ(inwards, 0);
    }
}

}  // namespace
}  // namespace longshot::testing
