#pragma once

#include <cstddef>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;
class NavigationWorld;

// Walks its object over the navigation world's mesh toward a destination, on game time, with
// local avoidance between agents, turning the object to face its motion. A destination off the
// mesh goes to the nearest point on it. An agent whose object is moved by hand (a teleport)
// carries on from the new place. Disabled, it stands still and keeps nothing in the crowd.
class NavMeshAgent : public Component {
  public:
    static constexpr std::string_view kTypeName = "NavMeshAgent";

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 360;  // degrees per second
    float stoppingDistance = 0;
    float radius = 0.4f;
    float height = 1.8f;

    // False when there is no mesh to go on or no point of it near the destination.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    // True from SetDestination until the navigation step of that frame has computed the path.
    bool pathPending() const { return pathPending_; }
    // A path to follow exists; false once the agent arrived (within stoppingDistance, or on
    // the destination) or when no destination was set.
    bool hasPath() const { return hasPath_; }
    // Along the path, from the agent to the end; 0 on arrival and before any destination.
    float remainingDistance() const { return remainingDistance_; }
    glm::vec3 velocity() const { return velocity_; }

    void Awake() override;
    void OnDestroy() override;

    static const FieldTable& Fields();

  private:
    friend class NavigationWorld;

    // The field table's writer: SetDestination without its answer.
    void SetDestinationField(glm::vec3 target);

    NavigationWorld* world_ = nullptr;
    glm::vec3 destination_{0, 0, 0};
    bool pathPending_ = false;
    bool hasPath_ = false;
    float remainingDistance_ = 0;
    glm::vec3 velocity_{0, 0, 0};
    int crowdIndex_ = -1;
    glm::vec3 placedAt_{0, 0, 0};  // where the world last put the object
    bool warnedNoDestination_ = false;
    bool stranded_ = false;  // told the log it cannot join the crowd
    float toEnd_ = 0;        // of the path, as last measured or estimated
    int measureAge_ = 0;     // steps until the path is measured again
};

}  // namespace longshot
