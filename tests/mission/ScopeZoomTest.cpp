/*
 * Checks that one slider value drives the whole scope view: the camera's field of view, the
 * overlay and the weapon view. The scope component takes the slider's range from the selected
 * weapon when it starts, on the first step after its creation, and then follows the slider frame
 * by frame. Tests therefore set the weapon's zoom before that first step and step once more after
 * each change to the slider, the button or the bullet camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aiming/ScopeZoom.h"
#include "content/WeaponsManager.h"
#include "mission/AimingFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace longshot {
namespace {

class ScopeZoomTest : public testing::AimingFixture {
  protected:
    // The references are filled in before any step, so they are in place when the component
    // starts.
    ScopeZoomTest() {
        // Authored far off, so the start has to set the whole range.
        slider->SetMaxValue(100);
        slider->SetMinValue(50);
        overlay.SetActive(false);
        scope = &engine.CreateObject("ScopeZoom").AddComponent<ScopeZoom>();
        scope->ZoomSlider = RefTo(*slider);
        scope->ScopeCamera = RefTo(*camera);
        scope->ScopeOverlay = overlay.ref();
        scope->WeaponView = weaponView.ref();
    }

    Slider* slider = &engine.CreateObject("ZoomSlider").AddComponent<Slider>();
    Camera* camera = &engine.CreateObject("ScopeCamera").AddComponent<Camera>();
    GameObject& overlay = engine.CreateObject("ScopeOverlay");
    GameObject& weaponView = engine.CreateObject("WeaponSway");
    ScopeZoom* scope = nullptr;
};

TEST_F(ScopeZoomTest, TheSliderRunsFromOneToTheWeaponsMaxZoom) {
    struct Case {
        const char* name;
        int maxZoom;
        bool withManager;
        float top;
        const char* said;  // a fragment of the log line, or nothing
    };
    // The case without a manager comes last because it destroys the manager and nothing brings it
    // back. A MaxZoom of 0 and a missing weapon both end at a top of 1, but each with its own log
    // line.
    const std::vector<Case> cases = {
        {"a zoom of 4", 4, true, 4, nullptr},
        {"a zoom of 1", 1, true, 1, nullptr},
        {"no zoom", 0, true, 1, "has MaxZoom 0; the zoom stops at 1"},
        {"no weapons", 4, false, 1, "no selected weapon; the zoom stops at 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weapon().BaseMaxZoom = c.maxZoom;
        if (!c.withManager) {
            engine.Destroy(*WeaponsManager::Instance());
            Step();
        }
        // Drops the lines of earlier cases, so both the expected fragment and the expected silence
        // are about this case.
        engine.log().Clear();
        // Puts the far-off range back, so the previous case's result cannot pass for this one. The
        // maximum goes first: after a top of 4, a minimum of 50 would lie above it.
        slider->SetMaxValue(100);
        slider->SetMinValue(50);
        auto& zoom = engine.CreateObject("Zoom").AddComponent<ScopeZoom>();
        zoom.ZoomSlider = RefTo(*slider);
        Step();
        EXPECT_FLOAT_EQ(slider->minValue(), 1);
        EXPECT_FLOAT_EQ(slider->maxValue(), c.top);
        EXPECT_FLOAT_EQ(slider->value(), 1);
        if (c.said != nullptr) {
            EXPECT_TRUE(engine.log().Contains(c.said));
        } else {
            EXPECT_FALSE(engine.log().Contains("ScopeZoom"));
        }
        // The start has to move the range from 50..100 down to 1..top without an intermediate step
        // that is refused.
        EXPECT_FALSE(engine.log().Contains("refused"));
        // Takes this component off the shared slider before the next case adds its own.
        engine.Destroy(zoom.gameObject());
    }
}

TEST_F(ScopeZoomTest, FieldOfViewAndOverlayFollowTheSlider) {
    weapon().BaseMaxZoom = 6;
    Step();
    struct Case {
        float value;
        float fieldOfView;
        bool overlayShown;
    };
    // The field of view is 60 divided by the zoom: 60 / 4 = 15, 60 / 2.5 = 24, 60 / 6 = 10. The
    // overlay is off at exactly 1 and on above it. The closing return to 1 shows that both also go
    // back.
    const std::vector<Case> cases = {
        {1, 60, false}, {4, 15, true}, {2.5f, 24, true}, {6, 10, true}, {1, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.value));
        slider->SetValue(c.value);
        Step();
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.fieldOfView);
        EXPECT_EQ(overlay.activeSelf(), c.overlayShown);
        EXPECT_NE(weaponView.activeSelf(), c.overlayShown) << "the weapon view is put away";
    }

    // It follows on a frozen game too, and a slider pulled below 1 by hand still zooms as at 1.
    engine.time().SetTimeScale(0);
    // The minimum is lowered first so that the slider can hold 0, where dividing by the raw value
    // would fail.
    slider->SetMinValue(0);
    slider->SetValue(0);
    Step(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_FALSE(overlay.activeSelf());
    // Time is still frozen, and 60 / 3 = 20 must arrive all the same.
    slider->SetValue(3);
    Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20);
}

TEST_F(ScopeZoomTest, TheZoomButtonSnapsBetweenThePlainViewAndTheTop) {
    weapon().BaseMaxZoom = 4;
    Step();
    // A press goes to the top of 4 from the plain view and back to 1 from there; the field of view
    // follows within the same step, 60 / 4 = 15 and then 60 again.
    for (const float expected : {4.0f, 1.0f, 4.0f}) {
        engine.input().QueueButtonPress("Zoom");
        Step();
        EXPECT_FLOAT_EQ(slider->value(), expected);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60 / expected);
    }
    slider->SetValue(2);
    engine.input().QueueButtonPress("Zoom");
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 1) << "part-way in, a press goes back to the plain view";
}

TEST_F(ScopeZoomTest, TheBulletFlightIsSeenWithoutTheScope) {
    weapon().BaseMaxZoom = 4;
    Camera& bulletCam = engine.CreateObject("BulletCam").AddComponent<Camera>();
    scope->BulletCam = RefTo(bulletCam);
    // Disabled from the start, as the scope reads an enabled bullet camera as a flight in
    // progress.
    bulletCam.SetEnabled(false);
    Step();
    slider->SetValue(4);
    Step();
    EXPECT_TRUE(overlay.activeSelf());
    // The slider stays at 4 throughout, so the overlay's return after the flight shows that hiding
    // it did not cost the zoom.
    bulletCam.SetEnabled(true);
    Step();
    EXPECT_FALSE(overlay.activeSelf());
    bulletCam.SetEnabled(false);
    Step();
    EXPECT_TRUE(overlay.activeSelf());
}

}  // namespace
}  // namespace longshot
