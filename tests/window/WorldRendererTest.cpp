/*
 * Draws small scenes through WorldRenderer and checks the pixels that come back, so camera choice,
 * clipping, layers, outlines and figures are judged by what shows. The tests put objects into the
 * fixture's engine, draw, and sample the frame at its centre or where a hand-made projection says
 * a point must land. Colours are compared by a clear lead of one channel or by closeness to the
 * sky sampled during set-up, not by exact shade. Engine and camera last for a whole test, so loops
 * over cases remove or reset what the case before changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WindowTestSupport.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineEffect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/window/WorldRenderer.h"

namespace longshot::testing {
namespace {

// The leading channel is nine times the other two, which leaves room for the margin of 40 out of
// 255 that the checks ask for.
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1};
constexpr glm::vec4 kBlue{0.1f, 0.1f, 0.9f, 1};
constexpr glm::vec4 kGreen{0.1f, 0.9f, 0.1f, 1};

// A camera at the origin looking along +z with a 60° view, and solids placed around it.
class WorldRendererTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the renderer would be built with no window open.
        if (!window)
            return;
        renderer = std::make_unique<WorldRenderer>(log);
        camera = &engine.CreateObject("Eye").AddComponent<Camera>();
        // Sampled while the engine holds nothing but the camera, so this corner is the plain
        // background that later checks compare with.
        sky = Draw().At(0, 0);
    }

    MeshRenderer& AddSolid(const std::string& name, glm::vec3 position, glm::vec3 size,
                           glm::vec4 color, PrimitiveShape shape = PrimitiveShape::Box) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.shape = shape;
        mesh.size = size;
        mesh.material.Color = color;
        return mesh;
    }

    Frame Draw() {
        renderer->Draw(engine, kWidth, kHeight);
        return Frame::Read(kWidth, kHeight);
    }

    // Where a point in front of the camera at the origin lands, in pixels from the top left.
    static glm::vec2 Pixel(glm::vec3 point) {
        // Half of the 60° view. The tangent gives half the visible height at distance 1, and the
        // aspect ratio widens it for x.
        const float tanHalf = std::tan(glm::radians(30.0f));
        const float aspect = static_cast<float>(kWidth) / kHeight;
        // For (3, 0, 10), x is 3 / (10 * 0.577 * 1.778) = 0.292 of the half width, so the pixel is
        // 1.292 * 160 = 206.8 across and 90 down. The point's z must be above zero. y is
        // subtracted because rows count downwards from the top.
        return {(1 + point.x / (point.z * tanHalf * aspect)) * kWidth / 2,
                (1 - point.y / (point.z * tanHalf)) * kHeight / 2};
    }

    // Members are destroyed in reverse order, so the renderer goes before the engine, and both go
    // before the base fixture's window and the log the renderer was given.
    Engine engine;
    std::unique_ptr<WorldRenderer> renderer;
    // Not owned here: it points at the component on the "Eye" object in the engine, and stays null
    // if no window opened.
    Camera* camera = nullptr;
    Rgb sky;
};

TEST_F(WorldRendererTest, WithoutACameraOnlyTheSkyIsDrawn) {
    AddSolid("Block", {0, 0, 5}, {2, 2, 2}, kRed);
    camera->SetEnabled(false);
    const Frame frame = Draw();
    // Counting stops at two colours, so a result of 1 means the whole frame is uniform, not just
    // the sampled centre.
    EXPECT_EQ(frame.DistinctColours(2), 1);
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), sky));
}

TEST_F(WorldRendererTest, SolidsAppearWhereTheCameraSeesThem) {
    struct Case {
        const char* name;
        glm::vec3 position;
        PrimitiveShape shape;
    };
    // Right is right and up is up: each solid shows at its own place and not at its mirror.
    for (const Case& c : {Case{"right", {3, 0, 10}, PrimitiveShape::Box},
                          Case{"up", {0, 2, 10}, PrimitiveShape::Sphere},
                          Case{"left and down", {-4, -1.5f, 12}, PrimitiveShape::Capsule}}) {
        SCOPED_TRACE(c.name);
        MeshRenderer& solid = AddSolid(c.name, c.position, {1, 1, 1}, kRed, c.shape);
        const Frame frame = Draw();
        const glm::vec2 at = Pixel(c.position);
        const Rgb seen = frame.AtPoint(at.x, at.y);
        EXPECT_GT(seen.r, seen.g + 40);
        // Negating x and y reflects the point through the centre of the image. For "up" the solid
        // is expected near row 59 and its mirror near row 121, so a flipped picture fails both
        // checks.
        const glm::vec2 mirror = Pixel({-c.position.x, -c.position.y, c.position.z});
        EXPECT_TRUE(Near(frame.AtPoint(mirror.x, mirror.y), sky));
        engine.Destroy(solid.gameObject());
        engine.Frame();
    }
}

TEST_F(WorldRendererTest, WhatTheCameraCannotSeeLeavesTheSky) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 size;
        // Whether the object is active, not whether it is visible: each case expects an empty
        // frame, and the first three must get it from their position alone.
        bool shown;
    };
    // Inside a box only its back faces face the eye, and they are not drawn.
    for (const Case& c : {Case{"behind", {0, 0, -10}, {2, 2, 2}, true},
                          Case{"around the eye", {0, 0, 0}, {4, 4, 4}, true},
                          Case{"beyond the far plane", {0, 0, 60}, {4, 4, 4}, true},
                          Case{"on an inactive object", {0, 0, 10}, {4, 4, 4}, false}}) {
        SCOPED_TRACE(c.name);
        // The far box reaches from z = 58 to 62, so a plane at 50 cuts it off whole.
        camera->farClipPlane = 50;
        MeshRenderer& solid = AddSolid(c.name, c.position, c.size, kRed);
        solid.gameObject().SetActive(c.shown);
        EXPECT_EQ(Draw().DistinctColours(2), 1);
        engine.Destroy(solid.gameObject());
        engine.Frame();
    }
}

TEST_F(WorldRendererTest, TheEnabledCameraWithTheHighestDepthLooks) {
    AddSolid("Ahead", {0, 0, 5}, {2, 2, 2}, kRed);
    AddSolid("Behind", {0, 0, -5}, {2, 2, 2}, kBlue);
    GameObject& back = engine.CreateObject("BackEye");
    back.transform().SetEulerAngles({0, 180, 0});
    Camera& backCamera = back.AddComponent<Camera>();
    // Both cameras are enabled at first, so depth alone has to decide which one looks.
    backCamera.depth = 1;

    Rgb seen = Draw().At(kWidth / 2, kHeight / 2);
    EXPECT_GT(seen.b, seen.r + 40) << "the deeper camera looks back";
    backCamera.SetEnabled(false);
    seen = Draw().At(kWidth / 2, kHeight / 2);
    EXPECT_GT(seen.r, seen.b + 40) << "a disabled camera does not look";
    // Enabled again before its object is switched off, so that the inactive object is the sole
    // reason left for passing this camera over.
    backCamera.SetEnabled(true);
    back.SetActive(false);
    seen = Draw().At(kWidth / 2, kHeight / 2);
    EXPECT_GT(seen.r, seen.b + 40) << "nor one on an inactive object";
}

TEST_F(WorldRendererTest, AChildCameraLooksFromWhereItsParentHasMoved) {
    struct Case {
        const char* name;
        glm::vec3 parentPosition;
        glm::vec3 parentAngles;
        // For "moved and turned right" the camera ends at (0, 1, -4), and a yaw of 90 turns its
        // view from +z to +x, so 8 ahead is (8, 1, -4).
        glm::vec3 target;
    };
    // The camera sits 1 above its parent; the target stands straight ahead of it each time.
    for (const Case& c : {Case{"moved aside", {6, 0, 0}, {0, 0, 0}, {6, 1, 10}},
                          Case{"moved and turned right", {0, 0, -4}, {0, 90, 0}, {8, 1, -4}},
                          Case{"turned round", {0, 0, 0}, {0, 180, 0}, {0, 1, -10}}}) {
        SCOPED_TRACE(c.name);
        GameObject& player = engine.CreateObject("Player");
        camera->gameObject().SetParent(&player, false);
        camera->transform().SetLocalPosition({0, 1, 0});
        MeshRenderer& target = AddSolid("Target", c.target, {1, 1, 1}, kRed);
        // This draw also comes before the move on purpose: a camera pose kept from it would miss
        // the target in the next one.
        EXPECT_TRUE(Near(Draw().At(kWidth / 2, kHeight / 2), sky)) << "not in view yet";

        player.transform().SetPosition(c.parentPosition);
        player.transform().SetEulerAngles(c.parentAngles);
        const Rgb seen = Draw().At(kWidth / 2, kHeight / 2);
        EXPECT_GT(seen.r, seen.g + 40);

        // The camera serves the next case too, so it is detached and put back at the origin before
        // the player is destroyed.
        camera->gameObject().SetParent(nullptr, false);
        camera->transform().SetPosition({0, 0, 0});
        engine.Destroy(player);
        engine.Destroy(target.gameObject());
        engine.Frame();
    }
}

TEST_F(WorldRendererTest, TheViewModelIsDrawnOverTheWorld) {
    // A wall 2 ahead and the weapon, held by the camera, 3 ahead: only on its own layer and
    // seen through its own camera does the weapon show through the wall.
    AddSolid("Wall", {0, 0, 2}, {20, 20, 0.2f}, kRed);
    MeshRenderer& weapon = AddSolid("Weapon", {0, 0, 3}, {0.5f, 0.5f, 0.5f}, kBlue);
    weapon.gameObject().SetParent(&camera->gameObject());
    // It is left unmoved and looks the same way as the first camera, and its depth puts it first
    // once enabled. The view stays the same, and what changes is whose camera it is.
    Camera& other = engine.CreateObject("BulletEye").AddComponent<Camera>();
    other.depth = 1;
    const int viewModel = Layers::NameToLayer("ViewModel");
    ASSERT_GE(viewModel, 0);
    struct Case {
        const char* name;
        int layer;
        bool otherLooks;
        bool weaponShown;
    };
    for (const Case& c : {Case{"on the view-model layer", viewModel, false, true},
                          Case{"on the default layer", 0, false, false},
                          Case{"seen through another camera", viewModel, true, false}}) {
        SCOPED_TRACE(c.name);
        weapon.gameObject().SetLayer(c.layer);
        other.SetEnabled(c.otherLooks);
        const Frame frame = Draw();
        const Rgb centre = frame.At(kWidth / 2, kHeight / 2);
        EXPECT_EQ(centre.b > centre.r + 40, c.weaponShown);
        // The wall still stands around the weapon.
        const Rgb aside = frame.At(kWidth / 8, kHeight / 2);
        // The weapon's front face at z = 2.75 reaches about 14 pixels either side of column 160,
        // so column 40 is clear of it.
        EXPECT_GT(aside.r, aside.b + 40);
    }
}

TEST_F(WorldRendererTest, AFigureIsDrawnAsItsPosedLimbs) {
    camera->transform().SetPosition({0, 1, 0});
    GameObject& person = engine.CreateObject("Person");
    person.transform().SetPosition({0, 0, 4});
    auto& figure = person.AddComponent<SkinnedMeshRenderer>();
    figure.material.Color = kBlue;
    const Frame shown = Draw();
    // Pixel expects a camera at the origin, so heights are given relative to the eye: 1.3 - 1 =
    // 0.3, which lands near row 78.
    const glm::vec2 chest = Pixel({0, 0.3f, 4});  // the chest, 1.3 up, seen from 1 up
    const Rgb seen = shown.AtPoint(chest.x, chest.y);
    EXPECT_GT(seen.b, seen.r + 40);
    const glm::vec2 head = Pixel({0, 0.65f, 4});
    EXPECT_FALSE(Near(shown.AtPoint(head.x, head.y), sky));

    person.SetActive(false);
    const Frame hidden = Draw();
    // A radius of 3 covers 7 by 7 = 49 pixels, and more than 40 of them must change, so the figure
    // has to fill the spot rather than touch it.
    EXPECT_GT(
        shown.DifferentPixelsNear(hidden, static_cast<int>(chest.x), static_cast<int>(chest.y), 3),
        40);
}

TEST_F(WorldRendererTest, AnEnabledOutlineSurroundsItsObjectsMeshes) {
    GameObject& holder = engine.CreateObject("Marked");
    // The outline sits on the parent and the mesh on its child, so the effect has to reach down
    // the hierarchy.
    auto& outline = holder.AddComponent<OutlineEffect>();
    outline.color = kGreen;
    outline.width = 4;
    MeshRenderer& solid = AddSolid("Body", {0, 0, 10}, {2, 2, 2}, kRed);
    solid.gameObject().SetParent(&holder);
    // Just beyond the front face's right edge at z = 9.
    const glm::vec2 edge = Pixel({1, 0, 9});
    const glm::vec2 inside = Pixel({0, 0, 9});

    Frame frame = Draw();
    // The edge lands near column 177.3 and the sample is taken at 179, past the solid but within
    // an outline 4 wide.
    Rgb beyond = frame.AtPoint(edge.x + 2, edge.y);
    EXPECT_GT(beyond.g, beyond.r + 40) << "outline colour beside the solid";
    Rgb middle = frame.AtPoint(inside.x, inside.y);
    EXPECT_GT(middle.r, middle.g + 40) << "the solid stays in front of its outline";

    for (const bool disable : {true, false}) {
        SCOPED_TRACE(disable ? "disabled" : "no width");
        outline.SetEnabled(!disable);
        // The disabled case keeps a good width, and the NaN case is enabled, so each has one
        // reason for showing no outline.
        outline.width = disable ? 4.0f : std::nanf("");
        frame = Draw();
        EXPECT_TRUE(Near(frame.AtPoint(edge.x + 2, edge.y), sky));
    }
}

TEST_F(WorldRendererTest, ACameraThatCannotSeeFallsBackToTheDefaultsWithALogLine) {
    AddSolid("Ahead", {0, 0, 5}, {2, 2, 2}, kRed);
    struct Case {
        const char* field;
        float Camera::*member;
        float value;
        bool logged;  // said once per camera and field: a repeat stays quiet
    };
    // The order matters: NaN comes first and is logged, so 180 for the same field must stay quiet
    // although the value differs. The far plane of 0.1 is bad because it lies nearer than the near
    // plane of 0.3.
    for (const Case& c : {Case{"fieldOfView", &Camera::fieldOfView, std::nanf(""), true},
                          Case{"fieldOfView", &Camera::fieldOfView, 180, false},
                          Case{"nearClipPlane", &Camera::nearClipPlane, -1, true},
                          Case{"farClipPlane", &Camera::farClipPlane, 0.1f, true}}) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        // The three fields start from good values in each case, so the one set through the member
        // pointer is the only bad one.
        camera->fieldOfView = 60;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = 2000;
        camera->*c.member = c.value;
        // Emptied just before drawing, so a line from an earlier case cannot pass for one from
        // this draw.
        log.Clear();
        const Rgb seen = Draw().At(kWidth / 2, kHeight / 2);
        EXPECT_GT(seen.r, seen.g + 40) << "still drawn through the defaults";
        bool named = false;
        for (const auto& line : log.TakeNew()) {
            named = named || (line.text.find("\"Eye\"") != std::string::npos &&
                              line.text.find(c.field) != std::string::npos);
        }
        EXPECT_EQ(named, c.logged) << "the log names the camera and the field";
    }
}

}  // namespace
}  // namespace longshot::testing
