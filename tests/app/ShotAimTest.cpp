/*
 * Ties the aiming maths to the mesh hit test by a round trip: a point is read off a posed figure,
 * a ray is sent to it from one fixed shooter position, and the strike must land on the same part.
 * The figure tests build their target through the fixture, while the angle and name tests need
 * none. Misses and figures without a mesh must yield an empty distance, not a large or zero one.
 */
#include "app/ShotAim.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "mission/Citizen.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/math/Angles.h"
#include "platform/math/Rotation.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

class ShotAimTest : public testing::EngineFixture {
  protected:
    // A figure standing at `at`, turned by `yaw`, posed as its renderer stands it.
    Citizen& Figure(glm::vec3 at, float yaw, bool withMesh = true) {
        GameObject& object = engine.CreateObject("Figure");
        object.transform().SetPosition(at);
        object.transform().SetLocalEulerAngles({0, yaw, 0});
        Citizen& figure = object.AddComponent<Citizen>();
        if (withMesh) {
            // Without a mesh SMR keeps its default, which is the state the feet test relies on.
            figure.SMR = RefTo(object.AddComponent<SkinnedMeshRenderer>());
        }
        return figure;
    }

    // The two points must differ, since normalising a zero vector gives no usable direction. A
    // unit direction lets a strike distance be compared with glm::length.
    static Ray Towards(glm::vec3 from, glm::vec3 to) {
        return Ray{from, glm::normalize(to - from)};
    }

    const glm::vec3 shooter{-3, 6, -20};
};

TEST_F(ShotAimTest, AnglesReadBackTheLookControlsYawAndPitch) {
    struct Case {
        float yaw;
        float pitch;
    };
    for (const Case c : {Case{0, 0}, Case{90, 0}, Case{-135, 10}, Case{30, -25}, Case{170, 60}}) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        const glm::vec3 forward = Forward(QuaternionFromEuler({c.pitch, c.yaw, 0}));
        const ShotAim::Angles angles = ShotAim::AnglesOf(forward);
        // Yaw is compared round the circle, so -135 and 225 would count as equal. Pitch needs no
        // such care, as the cases stay between -25 and 60.
        EXPECT_NEAR(DeltaAngle(c.yaw, angles.yaw), 0, 1e-3);
        EXPECT_NEAR(angles.pitch, c.pitch, 1e-3);
    }
}

TEST_F(ShotAimTest, ARayThroughAnAimPointStrikesThatPartOfThePosedMesh) {
    const Citizen& figure = Figure({4, 0, 12}, 30);
    for (const ShotAim::Part part : {ShotAim::Part::Head, ShotAim::Part::Body}) {
        SCOPED_TRACE(std::string(ShotAim::NameOf(part)));
        const glm::vec3 point = ShotAim::AimPoint(figure, part);
        const Ray ray = Towards(shooter, point);
        const auto distance = ShotAim::StrikeDistance(ray, figure);
        ASSERT_TRUE(distance.has_value());
        // The mesh's surface lies in front of the point inside it, and not far.
        EXPECT_LT(*distance, glm::length(point - shooter));
        EXPECT_GT(*distance, glm::length(point - shooter) - 0.5f);
        EXPECT_EQ(ShotAim::PartAt(figure, ray.origin + ray.direction * *distance), part);
    }
}

TEST_F(ShotAimTest, RaysBesideOrAwayFromTheFigureMissIt) {
    const Citizen& figure = Figure({4, 0, 12}, 30);
    const glm::vec3 chest = ShotAim::AimPoint(figure, ShotAim::Part::Body);
    // The figure is 32 units away in z and only 7 in x, so a shift of 1.2 along x lies mostly
    // across the line of fire.
    EXPECT_FALSE(ShotAim::StrikeDistance(Towards(shooter, chest + glm::vec3(1.2f, 0, 0)), figure));
    // The reversed ray lies on a line that does pass through the chest, so a test that accepted
    // negative distances would fail here.
    EXPECT_FALSE(ShotAim::StrikeDistance(Ray{shooter, glm::normalize(shooter - chest)}, figure))
        << "a figure behind the shooter is not in the shot";
}

TEST_F(ShotAimTest, AFigureWithoutASkinnedMeshIsAimedAtItsFeetAndNeverStruck) {
    const Citizen& figure = Figure({4, 0, 12}, 0, false);
    const glm::vec3 point = ShotAim::AimPoint(figure, ShotAim::Part::Head);
    EXPECT_EQ(point, glm::vec3(4, 0, 12));
    EXPECT_FALSE(ShotAim::StrikeDistance(Towards(shooter, point), figure));
}

TEST_F(ShotAimTest, PartsAreNamedHeadAndBodyOnly) {
    EXPECT_EQ(ShotAim::PartNamed("head"), ShotAim::Part::Head);
    EXPECT_EQ(ShotAim::PartNamed("body"), ShotAim::Part::Body);
    // Matching is case-sensitive, and an unknown name gives an empty result instead of a default
    // part.
    EXPECT_FALSE(ShotAim::PartNamed("Head"));
    EXPECT_FALSE(ShotAim::PartNamed("legs"));
}

}  // namespace
}  // namespace longshot
