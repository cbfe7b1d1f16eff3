#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace longshot {

class FieldTable;
class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are
// computed through the parent chain on every read, so they never go stale.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }
    // Degrees, each in [0, 360); applied z, then x, then y.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Product of the scales up the chain; exact only without rotated, non-uniform parents.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

    void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(glm::vec3 degrees);
    // Turns forward towards a world point, keeping up as close to world up as possible.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    GameObject& gameObject() const { return owner_; }

    static const FieldTable& Fields();

  private:
    GameObject& owner_;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
};

}  // namespace longshot
