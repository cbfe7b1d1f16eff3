/*
 * Carries the sniper's clip and shot from trigger to aftermath. The row of bullet icons is the
 * clip: their number is its capacity, so Start must find the weapon and build the icons before it
 * fills the clip. Shoot casts a first ray at coarse colliders, lets ExamineFigure retest each
 * figure against its mesh, harms the nearest, starts the bullet camera if no target is left, and
 * then schedules the loss of one round. A clip that reaches zero reloads by itself through
 * repeated AddBullet calls. The play screen is shared state: its IsGameStarted drives the fire
 * timer and its IsReloading blocks shots.
 */
#include "mission/PlayerShooting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "aiming/CreateBullet.h"
#include "aiming/PlayerAnimations.h"
#include "content/WeaponsManager.h"
#include "economy/SettingsManager.h"
#include "economy/SoundManager.h"
#include "mission/Citizen.h"
#include "mission/MeshColliderUpdate.h"
#include "mission/PlayScreenController.h"
#include "mission/TargetScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace longshot {

namespace {

constexpr std::string_view kHostTag = "MainScripts";
constexpr std::string_view kTargetDataTag = "TargetData";
constexpr std::string_view kBulletCamDeactivated = "BulletCamDeactivated";
constexpr glm::vec4 kLoaded{1, 1, 1, 1};
constexpr glm::vec4 kSpent{0, 0, 0, 0.3f};
// A catalogue may drive the reload time to 0 or below; repeating calls need a positive interval.
constexpr float kShortestReloadStep = 0.01f;

}  // namespace

void PlayerShooting::Awake() {
    shootableMask = Layers::GetMask({"Shootable"});
    possibleTargetMask = Layers::GetMask({"PossibleTarget"});
}

// The order matters: MakeIcons reads the selected weapon from WeaponsMngr, and SetBulletCount
// clamps to the icons that exist by then.
void PlayerShooting::Start() {
    FindManagers();
    MakeIcons();
    SetBulletCount(ClipSize());
}

void PlayerShooting::Update() {
    // With the default values the timer begins at 0, so the first shot is possible only after 0.3
    // s of started play.
    if (PlayScreenController* screen = PlayScreen(); screen != nullptr && screen->IsGameStarted) {
        timer += engine().time().deltaTime();
    }
}

// Looks the screen up on demand and keeps the reference, so a screen that appears later is still
// found. The result may be null, and callers test for it.
PlayScreenController* PlayerShooting::PlayScreen() {
    if (!PlayScreenCtrl) {
        if (GameObject* found = engine().FindWithTag(PlayScreenController::kTag)) {
            if (auto* screen = found->GetComponent<PlayScreenController>()) {
                PlayScreenCtrl = RefTo(*screen);
            }
        }
    }
    if (!PlayScreenCtrl && !toldNoScreen_) {
        toldNoScreen_ = true;
        log().Warning("PlayerShooting on \"" + gameObject().name() +
                      "\": no PlayScreenController; shots stay refused");
    }
    return PlayScreenCtrl.get();
}

void PlayerShooting::FindManagers() {
    GameObject* host = engine().FindWithTag(kHostTag);
    if (host != nullptr) {
        if (auto* sound = host->GetComponent<SoundManager>()) {
            SoundMngr = RefTo(*sound);
        }
        if (auto* weapons = host->GetComponent<WeaponsManager>()) {
            WeaponsMngr = RefTo(*weapons);
        }
    }
    if (!SoundMngr || !WeaponsMngr) {
        log().Warning("PlayerShooting on \"" + gameObject().name() +
                      "\": no SoundManager or WeaponsManager on the object tagged \"MainScripts\"");
    }
}

// An early return before the loop adds no icons. With a capacity of 0, bulletCount stays below 1
// and Shoot refuses.
void PlayerShooting::MakeIcons() {
    const Weapon* weapon = WeaponsMngr ? WeaponsMngr->SelectedWeapon() : nullptr;
    if (weapon == nullptr) {
        log().Warning("PlayerShooting on \"" + gameObject().name() +
                      "\": no selected weapon; the clip stays empty");
        return;
    }
    if (!BulletHolder) {
        log().Warning("PlayerShooting on \"" + gameObject().name() +
                      "\": no BulletHolder; the clip stays empty");
        return;
    }
    const int clipSize = std::max(weapon->ClipSize(), 0);
    for (int i = 0; i < clipSize; ++i) {
        GameObject* icon = engine().templates().Instantiate(Bullet, BulletHolder.get()).first();
        if (icon == nullptr) {
            log().Warning("PlayerShooting on \"" + gameObject().name() + "\": bullet icon \"" +
                          Bullet + "\" could not be made; the clip stays empty");
            return;
        }
        // No layout groups: each icon sits at its place in the row.
        if (auto* rect = icon->GetComponent<RectTransform>()) {
            rect->anchoredPosition.x = kIconSpacing * static_cast<float>(i);
        }
        bullets.push_back(icon->ref());
    }
}

// AddBullet, DecreaseBullet and writes through the field table all pass through here, so they
// share the clamp, the redraw and the automatic reload. With 5 icons, 6 becomes 5 and -1 becomes
// 0. Setting 0 again during a reload restarts it.
void PlayerShooting::SetBulletCount(int count) {
    bulletCount = std::clamp(count, 0, ClipSize());
    DrawIcons();
    // A weapon without a clip has nothing to reload.
    if (bulletCount == 0 && ClipSize() > 0) {
        StartReload();
    }
}

void PlayerShooting::DrawIcons() {
    // Icons fill from the left: with 3 rounds of 5, icons 0 to 2 get kLoaded, 3 and 4 get kSpent.
    // An icon without an Image is skipped but still counts towards the clip.
    for (int i = 0; i < ClipSize(); ++i) {
        GameObject* icon = bullets[static_cast<std::size_t>(i)].get();
        Image* image = icon != nullptr ? icon->GetComponent<Image>() : nullptr;
        if (image != nullptr) {
            image->SetColor(i < bulletCount ? kLoaded : kSpent);
        }
    }
}

void PlayerShooting::StartReload() {
    if (PlayScreenController* screen = PlayScreen()) {
        screen->IsReloading = true;
    }
    if (PlayerAnimController) {
        PlayerAnimController->Reload();
    }
    const float reloadTime = WeaponsMngr && WeaponsMngr->SelectedWeapon() != nullptr
                                 ? WeaponsMngr->SelectedWeapon()->ReloadTime()
                                 : 0.0f;
    // SetBulletCount starts a reload only when there is at least one icon, so the divisor is never
    // 0.
    float interval = reloadTime / static_cast<float>(ClipSize());
    // The negated comparison also catches NaN, which fails every ordered comparison. A reload of 2
    // s for 5 bullets gives 0.4 s and passes; 0 s gives 0 and becomes 0.01 s.
    if (!(interval >= kShortestReloadStep)) {
        log().Warning("PlayerShooting: reload time " + std::to_string(reloadTime) + " for " +
                      std::to_string(ClipSize()) + " bullets; each reload step takes 0.01 s");
        interval = kShortestReloadStep;
    }
    // One reload at a time, whatever emptied the clip.
    CancelInvoke(kAddBullet);
    InvokeRepeating(kAddBullet, kReloadFirstDelay, interval);
}

// The reload ends one call after the clip is full, because the old count is compared. With 5
// bullets and 2 s, calls at 0.3, 0.7, 1.1, 1.5 and 1.9 s fill the clip; the sixth, at 2.3 s, adds
// nothing, stops the repetition and reports the end.
void PlayerShooting::AddBullet() {
    const int before = bulletCount;
    SetBulletCount(before + 1);
    if (before == ClipSize()) {
        CancelInvoke(kAddBullet);
        if (PlayScreenController* screen = PlayScreen()) {
            screen->ReloadFinished();
        }
    }
}

void PlayerShooting::DecreaseBullet() {
    SetBulletCount(bulletCount - 1);
}

void PlayerShooting::Shoot() {
    PlayScreenController* screen = PlayScreen();
    // A refused shot returns before the timer is reset, so pulling the trigger too early does not
    // prolong the wait.
    if (screen == nullptr || timer < timeBetweenBullets || bulletCount < 1 || screen->IsReloading) {
        return;
    }
    if (SoundMngr && SoundMngr->Shoot) {
        SoundMngr->Shoot->Play();
    }
    timer = 0;
    std::vector<HitData> hits;
    shootRay = Ray{transform().position(), transform().forward()};
    // All coarse hits are needed, since the ray may pass by the mesh of the figure whose coarse
    // collider is nearest.
    shootHits = engine().world<PhysicsWorld>().RaycastAll(shootRay, range, possibleTargetMask);
    for (const RaycastHit& coarse : shootHits) {
        ExamineFigure(coarse, hits);
    }
    float delay = 0;
    if (!hits.empty()) {
        // Sorted by the distance of the mesh hits, which may rank figures differently from their
        // coarse colliders. Equal distances keep the order of examination.
        std::stable_sort(hits.begin(), hits.end(), [](const HitData& a, const HitData& b) {
            return a.Distance < b.Distance;
        });
        if (Citizen* struck = hits.front().Cit.get()) {
            struck->Hit(hits.front().IsBack, hits.front().IsHeadShot);
        }
        // Asked after Hit, so that the effect of this very shot is counted.
        if (!screen->IsThereAnyTargetAlive()) {
            FinalShot(hits.front());
            delay = kFinalShotDelay;
        }
    }
    lastHits = std::move(hits);
    Scatter();
    Invoke(kDecreaseBullet, delay);
}

// Swaps the figure's coarse collider for its mesh, repeats the ray and swaps back, adding at most
// one entry to hits. It relies on shootRay being set, and its early returns come before the swap.
void PlayerShooting::ExamineFigure(const RaycastHit& coarse, std::vector<HitData>& hits) {
    shootHit = coarse;
    GameObject* figure = coarse.gameObject();
    obj = figure != nullptr ? figure->ref() : Ref<GameObject>{};
    if (figure == nullptr ||
        !(figure->CompareTag(Citizen::kCitizenTag) || figure->CompareTag(Citizen::kTargetTag))) {
        return;
    }
    auto* precise = figure->GetComponentInChildren<MeshCollider>(true);
    auto* refresher = figure->GetComponentInChildren<MeshColliderUpdate>(true);
    auto* citizen = figure->GetComponent<Citizen>();
    if (precise == nullptr || refresher == nullptr || citizen == nullptr) {
        log().Error("PlayerShooting: figure \"" + figure->name() +
                    "\" has no MeshCollider, MeshColliderUpdate or Citizen; the hit is ignored");
        return;
    }
    coarse.collider->SetEnabled(false);
    precise->SetEnabled(true);
    refresher->SetEnabled(true);
    refresher->UpdateCollider();
    const Transform& frame = figure->transform();
    // A negative local z lies behind the figure's origin, so -0.2 counts as a hit in the back. The
    // side comes from the coarse point, while height and distance come from the mesh hit.
    const float z = frame.InverseTransformPoint(coarse.point).z;
    if (engine().world<PhysicsWorld>().Raycast(shootRay, shootHit, range, shootableMask)) {
        // Height is measured in the figure's own space: 1.7 is a head shot, 1.6 is not.
        const float y = frame.InverseTransformPoint(shootHit.point).y;
        hits.emplace_back(RefTo(*citizen), z<0, shootHit.distance, y> kHeadShotHeight,
                          shootHit.point);
        if (SettingsManager::IS_BLOOD_ACTIVE()) {
            SpillBlood(*figure, shootHit);
        }
    }
    // Done on hit and miss alike: the coarse collider must be back for the next shot to find this
    // figure, and the mesh must be off so that the next figure's ray does not meet it.
    coarse.collider->SetEnabled(true);
    precise->SetEnabled(false);
    refresher->SetEnabled(false);
    log().Info(figure->tag());
}

void PlayerShooting::SpillBlood(GameObject& figure, const RaycastHit& hit) {
    GameObject* blood = engine().templates().Instantiate(Blood, &figure).first();
    if (blood == nullptr) {
        if (!toldNoBlood_) {
            toldNoBlood_ = true;
            log().Warning("PlayerShooting: blood effect \"" + Blood + "\" could not be made");
        }
        return;
    }
    const Transform& frame = figure.transform();
    // The blood is a child of the figure, so the world-space hit point is converted to the
    // figure's space.
    blood->transform().SetLocalPosition(frame.InverseTransformPoint(hit.point));
    blood->transform().SetLocalEulerAngles(frame.InverseTransformPoint(hit.normal));
}

void PlayerShooting::FinalShot(const HitData& killed) {
    GameObject* holder = engine().FindWithTag(CreateBullet::kTag);
    CreateBullet* camera = holder != nullptr ? holder->GetComponent<CreateBullet>() : nullptr;
    if (camera != nullptr) {
        // The killed figure's own hit: with several figures on the ray the last one examined
        // may be another.
        camera->FireBullet(transform().position(), killed.Point, transform().rotation());
        return;
    }
    // Without a bullet camera the success must still be recorded: the play screen goes through
    // the same steps, only without a flight.
    log().Error(
        "PlayerShooting: no object tagged \"BulletScript\" with a CreateBullet; the "
        "final shot has no bullet camera");
    if (PlayScreenController* screen = PlayScreen()) {
        // This locks the look, so the deactivation scheduled next is needed to unlock it.
        screen->BulletCamActivated();
        screen->Invoke(kBulletCamDeactivated, CreateBullet::kDeactivateDelay);
    }
}

void PlayerShooting::Scatter() {
    for (GameObject* civilian : engine().FindGameObjectsWithTag(Citizen::kCitizenTag)) {
        if (auto* citizen = civilian->GetComponent<Citizen>()) {
            citizen->RunForestRun();
        }
    }
    for (GameObject* definition : engine().FindGameObjectsWithTag(kTargetDataTag)) {
        if (auto* target = definition->GetComponent<TargetScript>()) {
            target->Escape();
        }
    }
}

// bulletCount is listed as a property, so writing it by name runs SetBulletCount and can start a
// reload.
const FieldTable& PlayerShooting::Fields() {
    static constexpr Field fields[] = {
        MakeField<&PlayerShooting::PlayScreenCtrl>("PlayScreenCtrl"),
        MakeField<&PlayerShooting::PlayerAnimController>("PlayerAnimController"),
        MakeField<&PlayerShooting::timeBetweenBullets>("timeBetweenBullets"),
        MakeField<&PlayerShooting::range>("range"),
        MakeField<&PlayerShooting::timer>("timer"),
        MakeProperty<&PlayerShooting::BulletCount, &PlayerShooting::SetBulletCount>("bulletCount"),
        MakeField<&PlayerShooting::Bullet>("Bullet"),
        MakeField<&PlayerShooting::BulletHolder>("BulletHolder"),
        MakeField<&PlayerShooting::bullets>("bullets"),
        MakeField<&PlayerShooting::WeaponsMngr>("WeaponsMngr"),
        MakeField<&PlayerShooting::SoundMngr>("SoundMngr"),
        MakeField<&PlayerShooting::Blood>("Blood"),
        MakeField<&PlayerShooting::obj>("obj"),
    };
    static const FieldTable table{fields};
    return table;
}

// AddBullet and DecreaseBullet are listed with the same spelling as kAddBullet and
// kDecreaseBullet, the names handed to the delayed calls.
const OperationTable& PlayerShooting::Operations() {
    static constexpr Operation operations[] = {
        MakeOperation<&PlayerShooting::Shoot>("Shoot"),
        MakeOperation<&PlayerShooting::AddBullet>("AddBullet"),
        MakeOperation<&PlayerShooting::DecreaseBullet>("DecreaseBullet"),
    };
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
