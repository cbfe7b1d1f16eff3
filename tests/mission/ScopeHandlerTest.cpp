/*
 * Checks how the scope view is put away for a bullet's flight and brought back afterwards, and how
 * the static scope state is reset by a new component. The fixture wires one scope handler to an
 * overlay, a zoom slider and a weapon camera. Hiding and showing work as a pair and both go by the
 * static temp flag, so each case sets the flags first and then calls them in that order.
 */
#include <gtest/gtest.h>

#include "aiming/ScopeHandler.h"
#include "aiming/ShootBullet.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

class ScopeHandlerTest : public testing::EngineFixture {
  protected:
    ScopeHandlerTest() {
        engine.components().Register<ScopeHandler>();
        scope.scopeImage = engine.CreateObject("ScopeImage").ref();
        // The value of 30 lies inside the range of 10 to 100, so a jump to the unscoped value of
        // 100 shows up.
        slider.SetMaxValue(100);
        slider.SetMinValue(10);
        slider.SetValue(30);
        scope.zoomSlider = RefTo(slider);
        scope.WeapCameraObj = RefTo(weaponCamera);
    }
    GameObject& overlay() { return *scope.scopeImage.get(); }

    ScopeHandler& scope = engine.CreateObject("Weapon").AddComponent<ScopeHandler>();
    Slider& slider = engine.CreateObject("ZoomSlider").AddComponent<Slider>();
    Camera& weaponCamera = engine.CreateObject("WeaponCamera").AddComponent<Camera>();
};

TEST_F(ScopeHandlerTest, ANewScopeStartsUnscoped) {
    // The statics outlive a component, so they are dirtied first; otherwise the checks would pass
    // without a reset.
    ScopeHandler::toggleZoom = ScopeHandler::temp = true;
    ShootBullet::lastEnemy = true;
    auto& other = engine.CreateObject("Other").AddComponent<ScopeHandler>();
    auto& bullet = engine.CreateObject("Bullet").AddComponent<ShootBullet>();
    // Checked without a step: creating the component alone has to replace ins and clear the flags.
    EXPECT_EQ(ScopeHandler::ins, &other);
    EXPECT_FALSE(ScopeHandler::toggleZoom);
    EXPECT_FALSE(ScopeHandler::temp);
    EXPECT_EQ(ShootBullet::ins, &bullet);
    EXPECT_FALSE(ShootBullet::lastEnemy);
    engine.Destroy(bullet.gameObject());
    // Destruction takes effect during the step, and only then must ins be null.
    Step();
    EXPECT_EQ(ShootBullet::ins, nullptr);
}

TEST_F(ScopeHandlerTest, HideAndShowGoByTheFlagOfTheLastPress) {
    const struct {
        const char* name;
        bool temp;
        bool toggleZoom;
        bool overlayAfterHide;
        bool overlayAfterShow;
        float zoomAfterShow;
        bool cameraAfterShow;
    } cases[] = {
        // Scoped: the overlay goes for the flight and comes back; the zoom stays.
        {"scoped", true, true, false, true, 30, false},
        // temp decides, not toggleZoom.
        {"scoped by the last press only", true, false, false, true, 30, false},
        // Unscoped: hiding changes nothing; showing forces the unscoped view.
        {"unscoped", false, true, true, false, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopeHandler::temp = c.temp;
        ScopeHandler::toggleZoom = c.toggleZoom;
        // Every case begins with the overlay on and the weapon camera off, whatever its flags say.
        // In the unscoped case that makes all three changes visible: overlay off, slider from 30
        // to 100, camera on.
        overlay().SetActive(true);
        weaponCamera.SetEnabled(false);
        slider.SetValue(30);
        scope.HideScope();
        EXPECT_EQ(overlay().activeSelf(), c.overlayAfterHide);
        EXPECT_FALSE(weaponCamera.enabled()) << "hiding leaves the weapon camera alone";
        scope.ShowScope();
        EXPECT_EQ(overlay().activeSelf(), c.overlayAfterShow);
        EXPECT_EQ(slider.value(), c.zoomAfterShow);
        EXPECT_EQ(weaponCamera.enabled(), c.cameraAfterShow);
    }
}

}  // namespace
}  // namespace longshot
