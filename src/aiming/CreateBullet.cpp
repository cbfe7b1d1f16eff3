/*
 * Replays the final shot with game time stopped and a camera following the bullet. FireBullet
 * freezes the time scale, makes the bullet and sets State to 1; Update then moves it on unscaled
 * time through the launch (1) and the flight (2) until State is 3. Both ways out, Finish and
 * Abandon, restore the time scale and schedule the play screen's notice.
 */
#include "aiming/CreateBullet.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "mission/PlayScreenController.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplates.h"

namespace longshot {

namespace {

// The operation name given to the play screen's Invoke; it must match the name registered there.
constexpr std::string_view kBulletCamDeactivated = "BulletCamDeactivated";
// Bullet-local points of the launch and of the camera beside the bullet.
constexpr glm::vec3 kLaunchFrom{0, 0, -0.8f};
constexpr glm::vec3 kLaunchTo{0, 0, 0.2f};
constexpr glm::vec3 kCameraAtFire{-0.3f, 0, -0.35f};
constexpr glm::vec3 kCameraBehind{-0.15f, 0, -0.35f};
constexpr glm::vec3 kCameraBeside{0.06f, 0, -0.15f};
constexpr float kCameraSlideShare = 0.9f;
constexpr float kCameraStopsEarly = 0.2f;  // seconds before arrival

}  // namespace

void CreateBullet::Start() {
    if (GameObject* found = engine().FindWithTag(kBulletCamTag)) {
        if (auto* camera = found->GetComponent<Camera>()) {
            BulletCam = RefTo(*camera);
        }
    }
    // The camera with the tag wins; the play screen's own is taken only when the tag search gave
    // none.
    if (!BulletCam && PlayScreen() != nullptr && PlayScreenCtrl->BulletCam) {
        // A scene whose camera carries no tag still sees the flight.
        BulletCam = PlayScreenCtrl->BulletCam;
    }
    if (!BulletCam) {
        log().Warning("CreateBullet: no camera tagged \"BulletCam\"; flights run unseen");
    }
}

// Searches by tag while the reference is empty, so a screen that appears after Start is still
// found.
PlayScreenController* CreateBullet::PlayScreen() {
    if (!PlayScreenCtrl) {
        if (GameObject* found = engine().FindWithTag(PlayScreenController::kTag)) {
            if (auto* screen = found->GetComponent<PlayScreenController>()) {
                PlayScreenCtrl = RefTo(*screen);
            }
        }
    }
    return PlayScreenCtrl.get();
}

// Unscaled, because FireBullet sets the time scale to 0 and game time would never advance the
// flight.
float CreateBullet::Now() const {
    return static_cast<float>(engine().time().unscaledTime());
}

void CreateBullet::FireBullet(glm::vec3 start, glm::vec3 target, glm::quat rot) {
    engine().time().SetTimeScale(0);
    if (BulletCam) {
        BulletCam->SetEnabled(true);
    }
    // This call also fills PlayScreenCtrl, which Finish and Abandon read directly without
    // searching.
    if (PlayScreenController* screen = PlayScreen()) {
        screen->BulletCamActivated();
    } else {
        log().Warning("CreateBullet: no PlayScreenController; the flight runs unreported");
    }
    if (BulletCam) {
        BulletCam->transform().SetRotation(rot);
    }
    if (!SpawnBullet()) {
        Abandon();
        return;
    }
    Transform& bullet = Bullet->transform();
    bullet.SetRotation(rot);
    // The bullet stands at `start` while both launch points are worked out, then moves back to the
    // first. Unrotated at scale 1 with start z = 10, the launch runs from z = 9.2 to 10.2.
    bullet.SetPosition(start);
    BulletInitialPos = bullet.TransformPoint(kLaunchFrom);
    StartPos = bullet.TransformPoint(kLaunchTo);
    bullet.SetPosition(BulletInitialPos);
    Distance = glm::distance(start, target);
    // Seconds of unscaled time; equal start and target give 0, which Fly treats as arrived.
    StartToTargetTime = Distance / kSpeed;
    PlaceCamera(kCameraAtFire);
    IsFired = true;
    StartTime = Now();
    TargetPos = target;
    State = 1;
}

bool CreateBullet::SpawnBullet() {
    if (Bullet) {
        engine().Destroy(*Bullet.get());  // a flight fired again replaces the one under way
    }
    GameObject* spawned = engine().templates().Instantiate(kBulletTemplate).first();
    GameObject* model = spawned != nullptr ? spawned->FindChild(kModelName) : nullptr;
    if (model == nullptr) {
        log().Error(std::string("CreateBullet: bullet \"") + std::string(kBulletTemplate) +
                    (spawned == nullptr ? "\" could not be made" : "\" has no child \"Model\"") +
                    "; the final shot is not replayed");
        // A bullet without its model is removed again, so a failed spawn leaves no stray object.
        if (spawned != nullptr) {
            engine().Destroy(*spawned);
        }
        return false;
    }
    Bullet = spawned->ref();
    Model = model->ref();
    return true;
}

void CreateBullet::Abandon() {
    engine().time().SetTimeScale(1);
    // State 3 makes Update idle even if IsFired is still true from an earlier flight.
    State = 3;
    if (PlayScreenCtrl) {
        PlayScreenCtrl->Invoke(kBulletCamDeactivated, kDeactivateDelay);
    }
}

void CreateBullet::Update() {
    if (!IsFired) {
        return;
    }
    // Counts from the start of the current phase, as Launch resets StartTime when it hands over.
    const float elapsed = Now() - StartTime;
    if (State == 1) {
        Launch(elapsed);
    } else if (State == 2) {
        Fly(elapsed);
    }
}

void CreateBullet::Launch(float elapsed) {
    log().Info("Case 1");
    // If the bullet was destroyed elsewhere, finishing at once keeps the game from staying at time
    // scale 0.
    if (!Bullet) {
        Finish();
        return;
    }
    Bullet->transform().SetPosition(
        glm::mix(BulletInitialPos, StartPos, std::clamp(elapsed / kLaunchSeconds, 0.0f, 1.0f)));
    Spin();
    PlaceCamera(kCameraBehind);
    // The clamp has already put the bullet on StartPos in this frame; the flight starts from there
    // with the next Update.
    if (elapsed > kLaunchSeconds) {
        State = 2;
        StartTime = Now();
    }
}

void CreateBullet::Fly(float elapsed) {
    log().Info("Case 2");
    if (!Bullet) {
        Finish();
        return;
    }
    // A flight of length 0 arrives at once.
    const float share = StartToTargetTime > 0 ? elapsed / StartToTargetTime : 1.0f;
    Bullet->transform().SetPosition(glm::mix(StartPos, TargetPos, std::clamp(share, 0.0f, 1.0f)));
    Spin();
    // In a 2-second flight the camera follows until 1.8 s, when share is 0.9 and the slide has
    // covered 0.9 * 0.9 = 0.81 of its way. It then stands still while the bullet flies on. A
    // flight of 0.2 s or less leaves it where the launch put it.
    if (elapsed < StartToTargetTime - kCameraStopsEarly) {
        PlaceCamera(glm::mix(kCameraBehind, kCameraBeside, share * kCameraSlideShare));
    }
    if (elapsed > StartToTargetTime) {
        State = 3;
        Finish();
    }
}

void CreateBullet::Finish() {
    State = 3;
    // Restored before the Invoke below, since delayed calls count game time.
    engine().time().SetTimeScale(1);
    if (Model) {
        Model->SetActive(false);
    }
    if (PlayScreenCtrl) {
        PlayScreenCtrl->Invoke(kBulletCamDeactivated, kDeactivateDelay);
    }
    if (Bullet) {
        engine().Destroy(*Bullet.get());
    }
}

// Turns by a fixed angle per call, so the spin rate follows the frame rate.
void CreateBullet::Spin() {
    if (Model) {
        Model->transform().Rotate({0, 0, kSpinDegrees});
    }
}

// Takes a bullet-local point, so the bullet must be moved before this call; without a camera or
// bullet it does nothing.
void CreateBullet::PlaceCamera(glm::vec3 local) {
    if (BulletCam && Bullet) {
        BulletCam->transform().SetPosition(Bullet->transform().TransformPoint(local));
    }
}

const FieldTable& CreateBullet::Fields() {
    static constexpr Field fields[] = {
        MakeField<&CreateBullet::Bullet>("Bullet"),
        MakeField<&CreateBullet::Model>("Model"),
        MakeField<&CreateBullet::BulletCam>("BulletCam"),
        MakeField<&CreateBullet::IsFired>("IsFired"),
        MakeField<&CreateBullet::StartTime>("StartTime"),
        MakeField<&CreateBullet::StartPos>("StartPos"),
        MakeField<&CreateBullet::TargetPos>("TargetPos"),
        MakeField<&CreateBullet::PlayScreenCtrl>("PlayScreenCtrl"),
        MakeField<&CreateBullet::State>("State"),
        MakeField<&CreateBullet::BulletInitialPos>("BulletInitialPos"),
        MakeField<&CreateBullet::Distance>("Distance"),
        MakeField<&CreateBullet::StartToTargetTime>("StartToTargetTime"),
    };
    static const FieldTable table{fields};
    return table;
}

const OperationTable& CreateBullet::Operations() {
    // FireBullet is therefore not reachable by operation name; it needs a direct call.
    return EmptyOperationTable();
}

}  // namespace longshot
