#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/time/ManualRealClock.h"

namespace longshot::testing {

// A 40 m square of ground (top at y = 0) with a 6 m box standing in its middle, on an engine
// stepped at 60 frames a second.
class NavigationFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kBoxHalf = 3;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            static_cast<ManualRealClock&>(engine.realClock()).Advance(kFrame);
            engine.Frame();
        }
    }

    // A source placed in its parent's space.
    static void AddSource(GameObject& parent, const std::string& name, glm::vec3 position,
                          glm::vec3 size, bool walkable) {
        GameObject& object = parent.engine().CreateObject(name);
        object.SetParent(&parent, false);
        object.transform().SetLocalPosition(position);
        auto& source = object.AddComponent<NavMeshSource>();
        source.size = size;
        source.walkable = walkable;
    }

    // The level: ground and one box, baked when the surface is added.
    GameObject& MakeLevel(const std::string& name = "Level", float boxHalf = kBoxHalf) {
        GameObject& level = engine.CreateObject(name);
        AddSource(level, "Ground", {0, -0.5f, 0}, {40, 1, 40}, true);
        AddSource(level, "Box", {0, 2, 0}, {boxHalf * 2, 4, boxHalf * 2}, false);
        level.AddComponent<NavMeshSurface>();
        return level;
    }

    NavMeshAgent& MakeAgent(glm::vec3 position, const std::string& name = "Walker") {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    // The game's own test of having arrived.
    static bool Arrived(const NavMeshAgent& agent) {
        return !agent.pathPending() && agent.enabled() &&
               agent.remainingDistance() <= agent.stoppingDistance &&
               (!agent.hasPath() || agent.velocity() == glm::vec3(0));
    }

    static bool InsideBox(glm::vec3 p, float margin = 0) {
        return std::abs(p.x) < kBoxHalf - margin && std::abs(p.z) < kBoxHalf - margin;
    }

    // Steps until the agent arrives or the frames run out; false if it never arrived.
    bool WalkUntilArrived(NavMeshAgent& agent, int maxFrames = 60 * 30) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (Arrived(agent)) {
                return true;
            }
        }
        return false;
    }

    NavigationWorld& world() { return engine.world<NavigationWorld>(); }

    Engine engine;
};

inline float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

}  // namespace longshot::testing
