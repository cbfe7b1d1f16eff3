#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Camera;
class FieldTable;
class OperationTable;
class PlayScreenController;

// The sniper's bullet camera: the final shot is replayed as a bullet flight seen from a camera
// beside the bullet. Game time stands still during the flight, which runs on real time: a 2 s
// launch, then 10 units per second to the target. On the object tagged "BulletScript".
class CreateBullet : public Component {
  public:
    static constexpr std::string_view kTypeName = "CreateBullet";
    static constexpr std::string_view kTag = "BulletScript";
    static constexpr std::string_view kBulletTemplate = "Bullet2";
    static constexpr std::string_view kBulletCamTag = "BulletCam";
    static constexpr std::string_view kModelName = "Model";
    static constexpr float kLaunchSeconds = 2;
    static constexpr float kSpeed = 10;              // units per second of real time
    static constexpr float kDeactivateDelay = 0.5f;  // game seconds after the flight
    static constexpr float kSpinDegrees = 2;         // per frame

    Ref<GameObject> Bullet;
    Ref<GameObject> Model;
    Ref<Camera> BulletCam;
    bool IsFired = false;
    float StartTime = 0;
    glm::vec3 StartPos{0, 0, 0};
    glm::vec3 TargetPos{0, 0, 0};
    Ref<PlayScreenController> PlayScreenCtrl;
    int State = 0;  // 0 idle, 1 launch, 2 flight, 3 done
    glm::vec3 BulletInitialPos{0, 0, 0};
    float Distance = 0;
    float StartToTargetTime = 0;

    // Once before the first frame: the camera of the object tagged "BulletCam".
    void Start() override;
    // Every frame while a flight runs: the launch, then the flight, on real time.
    void Update() override;

    // Freezes game time and starts the flight from `start` to `target`, facing `rot`.
    void FireBullet(glm::vec3 start, glm::vec3 target, glm::quat rot);

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    PlayScreenController* PlayScreen();
    // Spawns the bullet and takes its "Model"; false (nothing left behind) when either fails.
    bool SpawnBullet();
    // The flight cannot run: time goes on and the play screen still hears its end.
    void Abandon();
    void Launch(float elapsed);
    void Fly(float elapsed);
    void Finish();
    void Spin();
    void PlaceCamera(glm::vec3 local);
    float Now() const;
};

}  // namespace longshot
