#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mission/HitData.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Citizen;
class FieldTable;
class MeshCollider;
class MeshColliderUpdate;
class OperationTable;
class PlayScreenController;
class PlayerAnimations;
class SoundManager;
class WeaponsManager;

// The sniper's shot and clip, on the aiming object: shots start at its position and run along
// its forward direction. A shot tests the coarse colliders of the figures on the ray, then each
// struck figure's posed mesh, and harms only the nearest figure whose mesh was struck. Every
// allowed shot, hit or miss, sends the civilians running and the targets on their escape.
class PlayerShooting : public Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerShooting";
    static constexpr std::string_view kAddBullet = "AddBullet";
    static constexpr std::string_view kDecreaseBullet = "DecreaseBullet";

    Ref<PlayScreenController> PlayScreenCtrl;
    Ref<PlayerAnimations> PlayerAnimController;
    float timeBetweenBullets = 0.3f;
    float range = 100000;
    float timer = 0;
    Ray shootRay;
    RaycastHit shootHit;  // its collider is valid only during the shot
    std::vector<RaycastHit> shootHits;
    std::uint32_t shootableMask = 0;
    int bulletCount = 0;
    std::string Bullet = "Ui/BulletIcon";  // template of one bullet icon
    Ref<GameObject> BulletHolder;
    std::vector<Ref<GameObject>> bullets;
    Ref<WeaponsManager> WeaponsMngr;
    std::uint32_t possibleTargetMask = 0;
    Ref<SoundManager> SoundMngr;
    std::string Blood = "Effects/Blood";  // template of the blood effect
    Ref<GameObject> obj;                  // the object of the hit examined last by the latest shot
    // The figures struck by the latest allowed shot, nearest first; the first took the shot.
    std::vector<HitData> lastHits;
    static constexpr float kIconSpacing = 30;  // pixels between icon origins, left to right
    static constexpr float kReloadFirstDelay = 0.3f;
    static constexpr float kHeadShotHeight = 1.65f;
    static constexpr float kFinalShotDelay = 0.1f;  // DecreaseBullet waits out the bullet flight

    // When created: the layer masks.
    void Awake() override;
    // Once before the first frame: the managers and a full clip of icons.
    void Start() override;
    // Every frame: the fire-rate timer runs while the mission is started.
    void Update() override;

    // Fires one shot if the fire rate, the clip and the reload allow; otherwise does nothing.
    void Shoot();
    int BulletCount() const { return bulletCount; }
    // Clamps to the icons, redraws them, and starts the reload at 0.
    void SetBulletCount(int count);
    void AddBullet();
    void DecreaseBullet();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    PlayScreenController* PlayScreen();
    void FindManagers();
    void MakeIcons();
    void DrawIcons();
    void StartReload();
    // The second, precise test of one figure whose coarse collider `coarse` struck.
    void ExamineFigure(const RaycastHit& coarse, std::vector<HitData>& hits);
    void SpillBlood(GameObject& figure, const RaycastHit& hit);
    void FinalShot(const HitData& killed);
    void Scatter();
    int ClipSize() const { return static_cast<int>(bullets.size()); }

    bool toldNoScreen_ = false;
    bool toldNoBlood_ = false;
};

}  // namespace longshot
