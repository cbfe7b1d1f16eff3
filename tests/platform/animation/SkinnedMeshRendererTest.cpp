/*
 * Tests a figure made of box limbs whose pose follows the booleans of an animator on the same
 * object or on its parent. The tests set parameters, step the engine so the renderer takes them
 * up, then read the pose, the limbs or the baked mesh. The helpers reduce limbs and meshes to
 * heights, bounds and ray hits, so that expectations can be stated as plain numbers. A fall is
 * one-way, so tests that need several falls, or a fresh start, build a new object for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/math/Rotation.h"
#include "platform/reflect/FieldTable.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using Limb = SkinnedMeshRenderer::Limb;
using LimbPose = SkinnedMeshRenderer::LimbPose;

// Starts inside out, min at the largest float and max at the lowest, so the first vertex replaces
// both. A mesh without vertices leaves min above max.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

Bounds BoundsOf(const Mesh& mesh) {
    Bounds bounds;
    for (const auto& vertex : mesh.vertices) {
        bounds.min = glm::min(bounds.min, vertex);
        bounds.max = glm::max(bounds.max, vertex);
    }
    return bounds;
}

// The middle of a limb's bottom face: for a lower leg, where the sole meets the ground.
glm::vec3 EndOf(const LimbPose& limb) {
    // Half the height down the limb's own axis, turned with the limb, so a swung leg's end moves
    // in z as well as in y.
    return limb.center + limb.rotation * glm::vec3{0, -limb.size.y / 2, 0};
}

// The lowest and highest corner of one limb's box.
glm::vec2 HeightsOf(const LimbPose& limb) {
    glm::vec2 range{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    // Each bit of i picks the side on one axis: i = 5 sets bits 0 and 2 and gives (0.5, -0.5,
    // 0.5). Counting from 0 to 7 visits each corner once.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f,
                               (i & 4) != 0 ? 0.5f : -0.5f};
        // Size is measured along the limb's own axes, so the corner is scaled before it is
        // rotated; the other way round would skew a tilted box.
        const float y = (limb.center + limb.rotation * (corner * limb.size)).y;
        range = {std::min(range.x, y), std::max(range.y, y)};
    }
    return range;
}

// Möller–Trumbore: whether the ray from origin along dir meets the triangle, either side.
bool RayMeetsTriangle(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 p = glm::cross(dir, ac);
    const float det = glm::dot(ab, p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area. The divisions below would then blow up, so it counts as a miss.
    if (std::abs(det) < 1e-9f) {
        return false;
    }
    const glm::vec3 t = origin - a;
    const float u = glm::dot(t, p) / det;
    const glm::vec3 q = glm::cross(t, ab);
    const float v = glm::dot(dir, q) / det;
    // u and v place the hit inside the triangle, and the last term is the distance along dir, so a
    // triangle behind the origin doesn't count. Dividing by the signed det is what lets both faces
    // be hit.
    return u >= 0 && v >= 0 && u + v <= 1 && glm::dot(ac, q) / det >= 0;
}

bool RayMeetsMesh(const Mesh& mesh, glm::vec3 origin, glm::vec3 dir) {
    // Written as i + 2 < size because size - 2 would wrap around to a huge number for an empty,
    // unsigned-sized list.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (RayMeetsTriangle(origin, dir, mesh.vertices[mesh.indices[i]],
                             mesh.vertices[mesh.indices[i + 1]],
                             mesh.vertices[mesh.indices[i + 2]])) {
            return true;
        }
    }
    return false;
}

// A figure whose animator sits on the parent, as on the game's citizens.
class FigureTest : public testing::EngineFixture {
  protected:
    GameObject& citizen = engine.CreateObject("Citizen");
    Animator& animator = citizen.AddComponent<Animator>();
    // Members are initialised in the order they are declared. The body is thus already a child of
    // the citizen when the renderer is added to it below.
    GameObject& body = [this]() -> GameObject& {
        GameObject& made = engine.CreateObject("Body");
        made.SetParent(&citizen);
        return made;
    }();
    SkinnedMeshRenderer& figure = body.AddComponent<SkinnedMeshRenderer>();

    // Frames of `step` seconds until `seconds` have gone by.
    void Play(double seconds, double step = 1.0 / 120) {
        // Rounded, not truncated: 0.4 s at 1/120 s should be 48 frames, and a quotient a hair
        // under 48 would otherwise lose one.
        Step(static_cast<int>(std::lround(seconds / step)), step);
    }
    glm::vec3 LeftSole() const { return EndOf(figure.limbs()[Limb::LowerLegL]); }
};

TEST_F(FigureTest, PoseFollowsTheAnimatorAndDeathComesFirst) {
    const struct {
        std::vector<const char*> set;
        FigurePose pose;
    } cases[] = {
        {{}, FigurePose::Idle},
        {{"Walk"}, FigurePose::Walk},
        {{"Escape"}, FigurePose::Run},
        {{"Walk", "Escape"}, FigurePose::Run},
        {{"DeathB", "Escape"}, FigurePose::FallBackward},
        {{"DeathF", "Walk"}, FigurePose::FallForward},
        {{"DeathB", "DeathF"}, FigurePose::FallForward},
    };
    for (const auto& c : cases) {
        std::string names;
        // Each case needs its own figure, since one that has fallen would not take up the next
        // pose. Animator and renderer share an object here, unlike in the fixture, where the
        // animator is on the parent.
        GameObject& holder = engine.CreateObject("Holder");
        auto& own = holder.AddComponent<Animator>();
        for (const char* name : c.set) {
            own.SetBool(name, true);
            names += std::string(name) + " ";
        }
        SCOPED_TRACE(names);
        auto& renderer = holder.AddComponent<SkinnedMeshRenderer>();
        Step();
        EXPECT_EQ(renderer.pose(), c.pose);
        engine.Destroy(holder);
    }
}

TEST_F(FigureTest, WithoutAnAnimatorItIdles) {
    auto& lone = engine.CreateObject("Lone").AddComponent<SkinnedMeshRenderer>();
    Step(3);
    EXPECT_EQ(lone.pose(), FigurePose::Idle);
    EXPECT_EQ(lone.poseName(), "Idle");
}

TEST_F(FigureTest, AFallIsFinalWhateverTheAnimatorSaysLater) {
    animator.SetBool("Walk", true);
    Step(3);
    animator.SetBool("DeathF", true);
    Step();
    EXPECT_EQ(figure.pose(), FigurePose::FallForward);
    // Getting up mid-fall is not a thing.
    animator.SetBool("DeathF", false);
    animator.SetBool("DeathB", true);
    Step();
    // Only DeathB is set by now, yet the forward fall goes on: the direction is fixed once the
    // fall starts.
    EXPECT_EQ(figure.pose(), FigurePose::FallForward);
    Play(1.0);
    ASSERT_EQ(figure.pose(), FigurePose::Dead);
    const auto lying = figure.limbs();
    animator.SetBool("DeathB", false);
    animator.SetBool("Escape", true);
    Play(1.0);
    EXPECT_EQ(figure.pose(), FigurePose::Dead);
    for (std::size_t i = 0; i < lying.size(); ++i) {
        // Compared exactly, with no tolerance, because a dead figure must not move at all even
        // though a second of frames has passed.
        EXPECT_EQ(figure.limbs()[i].center, lying[i].center) << "limb " << i;
    }
}

// The soles sit still on the ground while down, which only happens when the cycle's frequency
// matches the speed the figure is moved at.
TEST_F(FigureTest, GaitCyclesKeepPaceWithTheirSpeeds) {
    const struct {
        const char* parameter;
        float speed;
        float minStep;
        float maxStep;
    } gaits[] = {
        {"Walk", 1.5f, 0.6f, 0.8f},
        {"Escape", 3.6f, 0.9f, 1.4f},
    };
    std::vector<double> periods;
    for (const auto& gait : gaits) {
        SCOPED_TRACE(gait.parameter);
        // Both are cleared first because the previous gait is still set, and Escape wins whenever
        // both are on.
        animator.SetBool("Walk", false);
        animator.SetBool("Escape", false);
        animator.SetBool(gait.parameter, true);
        constexpr double kStep = 1.0 / 240;
        // This frame switches the gait before the first sole position is recorded, so no sample
        // spans two gaits.
        Step(1, kStep);
        std::vector<double> forwardCrossings;
        int plantedSamples = 0;
        glm::vec3 last = LeftSole();
        bool lastDown = false;
        // 2.5 s must hold two forward crossings. The slowest walk accepted below takes 2 × 0.8 /
        // 1.5 = 1.07 s a cycle, so the second comes by about 2.13 s.
        for (int frame = 1; frame < 2.5 / kStep; ++frame) {
            Step(1, kStep);
            const glm::vec3 sole = LeftSole();
            // The leg counts as down when its lowest corner is at ground level, y = 0, within a
            // small tolerance.
            const bool down = HeightsOf(figure.limbs()[Limb::LowerLegL]).x < 1e-4f;
            // The sole passes from behind the body to in front of it while swinging, once a cycle.
            // On the way back z changes sign the other way and isn't counted.
            if (last.z < 0 && sole.z >= 0) {
                forwardCrossings.push_back(frame * kStep);
            }
            // Both samples must be down: a difference that spans a lift or a landing would mix
            // swing motion into the speed.
            if (down && lastDown) {
                ++plantedSamples;
                // The figure isn't moved in this test, so a planted sole has to slide back under
                // it at the gait's speed: for the walk -1.5, give or take 0.075.
                EXPECT_NEAR((sole.z - last.z) / kStep, -gait.speed, 0.05 * gait.speed)
                    << "at " << frame * kStep << " s";
            }
            last = sole;
            lastDown = down;
        }
        // Asserted because the first two crossings are indexed below. The planted count is
        // asserted as well, or the speed check could pass by never having run.
        ASSERT_GE(forwardCrossings.size(), 2u);
        ASSERT_GT(plantedSamples, 0);
        const double period = forwardCrossings[1] - forwardCrossings[0];
        periods.push_back(period);
        // A cycle is two steps; the body covers speed × period in it.
        const double step = gait.speed * period / 2;
        // For the walk, steps of 0.6 to 0.8 at speed 1.5 allow a period between 0.8 and 1.07 s.
        EXPECT_GE(step, gait.minStep);
        EXPECT_LE(step, gait.maxStep);
    }
    EXPECT_LT(periods[1], periods[0]) << "the run's legs swing faster than the walk's";
}

TEST_F(FigureTest, TimeScaleZeroFreezesEveryPose) {
    // Walk is still set in the second pass, but DeathB outranks it, so that pass freezes a fall.
    for (const char* parameter : {"Walk", "DeathB"}) {
        SCOPED_TRACE(parameter);
        // The first pass leaves the scale at zero, and the fall could not get going without this.
        engine.time().SetTimeScale(1);
        animator.SetBool(parameter, true);
        Step(2);
        engine.time().SetTimeScale(0);
        // One frame at scale zero goes by before the snapshot, so the comparison covers frozen
        // frames only.
        Step();
        const auto frozen = figure.limbs();
        const FigurePose pose = figure.pose();
        Step(20);
        EXPECT_EQ(figure.pose(), pose);
        for (std::size_t i = 0; i < frozen.size(); ++i) {
            EXPECT_EQ(figure.limbs()[i].center, frozen[i].center) << "limb " << i;
        }
    }
    EXPECT_EQ(figure.pose(), FigurePose::FallBackward) << "the fall waits for the game";
}

TEST_F(FigureTest, FallsEndLyingOnTheSideTheyFellTo) {
    const struct {
        const char* parameter;
        float side;    // +1 in front, -1 behind
        float facing;  // the face's direction in y: down or up
    } falls[] = {
        {"DeathF", 1, -1},
        {"DeathB", -1, 1},
    };
    for (const auto& fall : falls) {
        SCOPED_TRACE(fall.parameter);
        GameObject& holder = engine.CreateObject("Victim");
        auto& own = holder.AddComponent<Animator>();
        auto& renderer = holder.AddComponent<SkinnedMeshRenderer>();
        // Walking first makes the fall start from a stride instead of from standing.
        own.SetBool("Walk", true);
        Step(3);
        own.SetBool(fall.parameter, true);
        // 0.4 s in, the head must be on its way down, neither still up nor already on the ground.
        // With the 0.5 s that follow, the figure has 0.9 s to finish falling.
        Play(0.4);
        const float headMidFall = renderer.limbs()[Limb::Head].center.y;
        EXPECT_GT(headMidFall, 0.5f);
        EXPECT_LT(headMidFall, 1.7f);
        Play(0.5);
        EXPECT_EQ(renderer.pose(), FigurePose::Dead);

        const auto& head = renderer.limbs()[Limb::Head];
        // Multiplying by side lets one check serve both directions: for DeathB a head at z = -1.5
        // gives 1.5.
        EXPECT_GT(head.center.z * fall.side, 1.4f);
        // Forward is a unit vector, so a y beyond 0.9 keeps the face within about 26 degrees of
        // straight down or straight up.
        EXPECT_GT(Forward(head.rotation).y * fall.facing, 0.9f);
        for (const auto& limb : renderer.limbs()) {
            EXPECT_GT(limb.center.z * fall.side, 0.0f);
        }
        const Bounds lying = BoundsOf(renderer.BakeMesh());
        EXPECT_LT(lying.max.y, 0.6f);
        EXPECT_NEAR(lying.min.y, 0, 1e-3f) << "on the ground, not under it";
        engine.Destroy(holder);
    }
}

TEST_F(FigureTest, BakedMeshIsTenBoxesOfTheFiguresHeight) {
    const struct {
        float height;
        const char* parameter;
    } cases[] = {{1.8f, nullptr}, {1.8f, "Walk"}, {1.5f, nullptr}, {2.1f, "Walk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + (c.parameter ? c.parameter : " idle"));
        GameObject& holder = engine.CreateObject("Holder");
        auto& own = holder.AddComponent<Animator>();
        auto& renderer = holder.AddComponent<SkinnedMeshRenderer>();
        renderer.height = c.height;
        if (c.parameter != nullptr) {
            own.SetBool(c.parameter, true);
        }
        Step(4);
        const Mesh mesh = renderer.BakeMesh();
        // Ten boxes of six faces with two triangles each make 120. Eight corners a box make 80
        // vertices, so the faces share their corners.
        EXPECT_EQ(mesh.triangleCount(), 120u);
        EXPECT_EQ(mesh.vertices.size(), 80u);
        EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                [&](std::uint32_t i) { return i < mesh.vertices.size(); }));
        const Bounds bounds = BoundsOf(mesh);
        // The margin grows with the figure: 0.054 at a height of 1.8. It leaves room for the
        // change in height during a stride.
        EXPECT_NEAR(bounds.max.y, c.height, 0.03f * c.height);
        EXPECT_NEAR(bounds.min.y, 0, 0.03f * c.height);
        engine.Destroy(holder);
    }
}

// Hits above 1.65 count as head shots: the head must be all there is up there, on the move too.
TEST_F(FigureTest, OnlyTheHeadIsAboveTheHeadShotLine) {
    // The first entry names neither gait, so both parameters stay false and the figure idles.
    for (const char* parameter : {"", "Walk", "Escape"}) {
        SCOPED_TRACE(parameter);
        // Both are assigned on each pass, which also switches off the gait of the pass before.
        animator.SetBool("Walk", std::string_view(parameter) == "Walk");
        animator.SetBool("Escape", std::string_view(parameter) == "Escape");
        for (int frame = 0; frame < 120; ++frame) {
            Step(1, 1.0 / 120);
            const auto& limbs = figure.limbs();
            EXPECT_GT(HeightsOf(limbs[Limb::Head]).x, 1.65f);
            // Counting from Torso skips the head, which relies on Head coming before Torso in the
            // enum; a new limb placed after Torso is covered without a change here.
            for (int limb = Limb::Torso; limb < Limb::kLimbCount; ++limb) {
                EXPECT_LT(HeightsOf(limbs[static_cast<std::size_t>(limb)]).y, 1.65f)
                    << "limb " << limb;
            }
        }
    }
}

TEST_F(FigureTest, ARayBetweenStridingLegsPassesWhileOneThroughTheTorsoHits) {
    animator.SetBool("Walk", true);
    Step(1, 0.0);  // starts the walk at its widest stride
    const Mesh mesh = figure.BakeMesh();
    // The lower end of the thigh gives the knee's height, where the rays look for the gap.
    const float knee = EndOf(figure.limbs()[Limb::UpperLegL]).y;
    const glm::vec3 frontShin = figure.limbs()[Limb::LowerLegL].center;
    // With the legs nearly side by side the rays below would prove nothing about a stride, so the
    // test stops here.
    ASSERT_GT(std::abs(frontShin.z), 0.05f) << "not mid-stride";

    // Both rays pass through the body's middle axis at knee height, one from the side and one from
    // behind. A single box around the whole figure would stop them.
    EXPECT_FALSE(RayMeetsMesh(mesh, {-3, knee, 0}, {1, 0, 0})) << "across, between the legs";
    EXPECT_FALSE(RayMeetsMesh(mesh, {0, knee, -3}, {0, 0, 1})) << "along, between the legs";
    EXPECT_TRUE(RayMeetsMesh(mesh, {-3, frontShin.y, frontShin.z}, {1, 0, 0})) << "a shin";
    EXPECT_TRUE(RayMeetsMesh(mesh, {-3, 1.2f, 0}, {1, 0, 0})) << "the torso";
    EXPECT_TRUE(RayMeetsMesh(mesh, {0, 1.72f, -3}, {0, 0, 1})) << "the head";
}

TEST_F(FigureTest, AHeightNoFigureCanHaveStandsItAtTheDefault) {
    for (const float height : {-2.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(height);
        // Cleared on each pass, so a message left by an earlier height can't satisfy the check.
        engine.log().Clear();
        GameObject& holder = engine.CreateObject("Tall");
        auto& renderer = holder.AddComponent<SkinnedMeshRenderer>();
        renderer.height = height;
        Step();
        EXPECT_TRUE(engine.log().Contains("SkinnedMeshRenderer on \"Tall\": height"));
        // The field itself is put back to the default, not just the size of the mesh.
        EXPECT_EQ(renderer.height, 1.8f);
        EXPECT_NEAR(BoundsOf(renderer.BakeMesh()).max.y, 1.8f, 1e-3f);
        engine.Destroy(holder);
    }
}

TEST_F(FigureTest, PoseFieldReadsTheNameAndCannotBeWritten) {
    animator.SetBool("Escape", true);
    Step();
    const Field* pose = SkinnedMeshRenderer::Fields().Find("pose");
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(FormatField(*pose, &figure), "Run");
    // The text names a pose that exists, so the refusal comes from the field being read-only and
    // not from a failed parse.
    EXPECT_FALSE(SetFieldFromText(*pose, &figure, "Dead").ok());
    EXPECT_EQ(figure.pose(), FigurePose::Run);
}

}  // namespace
}  // namespace longshot
