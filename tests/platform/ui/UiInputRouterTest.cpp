/*
 * Drives UiInputRouter from the outside: tests build widgets on a screen, queue touches, typed
 * text and backspaces on the engine's input, and advance the engine with Step so that the router
 * handles them. They then look at the widgets' values, at the recorded clicks and events, and at
 * which field has focus or which dropdown is open. Touch positions are given as offsets from the
 * centre of the screen, the same measure used to place widgets, with y growing upwards. What is
 * queued takes effect only after a Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInputRouter.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

// Widgets on a 1280x720 screen; a widget of size (w, h) at `position` from the centre.
class UiInputRouterTest : public testing::EngineFixture {
  protected:
    // Asks the engine for its router before anything is stepped, since several tests never call
    // router() themselves.
    UiInputRouterTest() { engine.world<UiInputRouter>(); }

    // New rects are anchored at the middle of their parent, so a position is an offset from there.
    // A null parent makes the object a root.
    GameObject& Widget(const std::string& name, GameObject* parent, glm::vec2 position,
                       glm::vec2 size = {100, 100}) {
        GameObject& object = engine.CreateObject(name);
        object.SetParent(parent, false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return object;
    }

    Button& AddButton(const std::string& name, GameObject* parent, glm::vec2 position) {
        GameObject& object = Widget(name, parent, position);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // The name is captured by value because the callback outlives the parameter, and the
        // subscription is stored so that it lasts as long as the fixture.
        subscriptions.push_back(button.onClick.Subscribe([this, name] { clicks.push_back(name); }));
        // The label has the default size of 100 by 100 and covers the whole button, so a tap on
        // the button also lands on a child that has no click of its own.
        Widget(name + "Label", &object, {0, 0}).AddComponent<Text>().SetText(name);
        return button;
    }

    // Screen coordinates of a point `offset` from the centre.
    static glm::vec2 At(glm::vec2 offset) { return glm::vec2(640, 360) + offset; }

    void Touch(TouchPhase phase, glm::vec2 offset, int finger = 0) {
        engine.input().QueueTouch(phase, finger, At(offset));
        // One step for each touch, so the start and the end of a tap are handled separately and
        // not in one batch.
        Step();
    }
    void Tap(glm::vec2 offset) {
        Touch(TouchPhase::Began, offset);
        Touch(TouchPhase::Ended, offset);
    }

    UiInputRouter& router() { return engine.world<UiInputRouter>(); }

    // Initialised by calling Widget, which needs only the engine from the base class, already
    // built by then.
    GameObject& canvas = Widget("Canvas", nullptr, {0, 0});
    std::vector<std::string> clicks;
    // Comes after clicks, which the callbacks write to, and is therefore destroyed before it.
    std::vector<Subscription> subscriptions;
};

TEST_F(UiInputRouterTest, ATapClicksOnlyAnInteractableButtonItBeganAndEndedOn) {
    struct Case {
        const char* name;
        bool interactable;
        std::vector<glm::vec2> path;  // began, moved…, ended
        bool clicked;
    };
    // The button reaches from -50 to 50 both ways, so 40 and 10 are on it and 200 is beside it.
    const Case cases[] = {
        {"tap", true, {{0, 0}, {0, 0}}, true},
        {"tap on the label", true, {{10, 10}, {10, 10}}, true},
        {"moved within the button", true, {{-40, 0}, {40, 0}, {40, 0}}, true},
        {"left before lifting", true, {{0, 0}, {200, 0}, {200, 0}}, false},
        {"began beside the button", true, {{200, 0}, {0, 0}, {0, 0}}, false},
        {"not interactable", false, {{0, 0}, {0, 0}}, false},
    };
    Button& button = AddButton("Fire", &canvas, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        button.SetInteractable(c.interactable);
        Touch(TouchPhase::Began, c.path.front());
        // Covers only the points between the first and the last: a path of two has no moves, a
        // path of three has one.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            Touch(TouchPhase::Moved, c.path[i]);
        }
        Touch(TouchPhase::Ended, c.path.back());
        EXPECT_EQ(clicks,
                  c.clicked ? std::vector<std::string>{"Fire"} : std::vector<std::string>{});
    }
}

TEST_F(UiInputRouterTest, ACancelledTouchDoesNotClick) {
    AddButton("Fire", &canvas, {0, 0});
    Touch(TouchPhase::Began, {0, 0});
    Touch(TouchPhase::Cancelled, {0, 0});
    // The cancelled touch must have dropped the press, so this late end finds nothing to click.
    Touch(TouchPhase::Ended, {0, 0});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputRouterTest, TheSliderFollowsTheFingerWhileHeld) {
    // 200 wide: x from 540 to 740 on the screen.
    Slider& slider = Widget("Volume", &canvas, {0, 0}, {200, 40}).AddComponent<Slider>();
    // The value follows x across the 200 wide rect: at -50 the finger is 50 from the left edge,
    // and 50 / 200 of 10 is 2.5. At 400 it is past the right edge and the value stays at 10.
    slider.SetMaxValue(10);
    Touch(TouchPhase::Began, {-50, 0});
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Touch(TouchPhase::Moved, {50, 100});  // off the rect, still held
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    Touch(TouchPhase::Moved, {400, 0});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    Touch(TouchPhase::Ended, {400, 0});
    Touch(TouchPhase::Moved, {-100, 0});  // lifted: no longer follows
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // A slider is grabbed only by a touch that begins on it. Had this one counted, the move to the
    // left edge would have brought the value down to 0.
    Touch(TouchPhase::Began, {300, 0});  // beside it: untouched
    Touch(TouchPhase::Moved, {-100, 0});
    EXPECT_FLOAT_EQ(slider.value(), 10);
}

TEST_F(UiInputRouterTest, APopupAboveTheScreenTakesTheTap) {
    AddButton("Play", &canvas, {0, 0});
    GameObject& popup = Widget("Popup", nullptr, {0, 0});
    // Zero extra size, with the anchors set to opposite corners below, makes the backdrop fill its
    // parent.
    GameObject& backdrop = Widget("Backdrop", &popup, {0, 0}, {0, 0});
    backdrop.GetComponent<RectTransform>()->anchorMin = {0, 0};
    backdrop.GetComponent<RectTransform>()->anchorMax = {1, 1};
    backdrop.AddComponent<Image>();
    AddButton("Close", &popup, {0, -200});

    // Lands on the backdrop, which has an image but no button: the tap is swallowed and does not
    // reach Play underneath.
    Tap({0, 0});
    Tap({0, -200});
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    // An inactive popup no longer catches touches, so the same tap now reaches Play.
    popup.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Play"}));
}

TEST_F(UiInputRouterTest, TypingReachesTheFocusedFieldThroughItsRules) {
    InputField& field = Widget("Name", &canvas, {0, 0}).AddComponent<InputField>();
    field.SetCharacterLimit(4);
    std::vector<std::string> ended;
    auto endSub = field.onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });

    // Typed text without a focused field is thrown away and not kept for later: after the tap
    // below, the field holds only what is typed from then on.
    engine.input().QueueText("lost");
    Step();
    EXPECT_EQ(field.text(), "") << "nothing is focused yet";

    Tap({0, 0});
    EXPECT_EQ(router().focused(), &field);
    engine.input().QueueText("Gü\tnter");  // the tab is dropped, the limit cuts
    Step();
    EXPECT_EQ(field.text(), "Günt");
    // Two backspaces queued for the same step both count, taking "Günt" to "Gü".
    engine.input().QueueBackspace();
    engine.input().QueueBackspace();
    Step();
    EXPECT_EQ(field.text(), "Gü");
    engine.input().QueueBackspace();  // a two-byte letter goes whole
    Step();
    EXPECT_EQ(field.text(), "G");

    // A tap beside the field takes the focus away and ends the edit, which raises onEndEdit once
    // with the final text.
    Tap({300, 0});
    EXPECT_EQ(router().focused(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"G"});
    engine.input().QueueText("x");
    Step();
    EXPECT_EQ(field.text(), "G");
}

TEST_F(UiInputRouterTest, ADropdownOpensChoosesAndClosesOnATapElsewhere) {
    // Reaches from y -170 to -70 and so lies under the third option, which spans -140 to -100.
    AddButton("Behind", &canvas, {0, -120});  // where the open list will lie
    Dropdown& dropdown = Widget("Scope", &canvas, {0, 0}, {200, 40}).AddComponent<Dropdown>();
    dropdown.SetOptions({"x2", "x4", "x8"});
    std::vector<int> heard;
    auto sub = dropdown.onValueChanged.Subscribe([&](int v) { heard.push_back(v); });

    Tap({0, 0});
    EXPECT_EQ(router().openDropdown(), &dropdown);
    Tap({0, -110});  // the box spans y -20..20, options 40 tall below: this is the third
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(router().openDropdown(), nullptr);

    // Opens the list again; the box answers taps as before once a choice has closed it.
    Tap({0, 0});
    Tap({400, 0});  // elsewhere: closes, chooses nothing
    EXPECT_EQ(router().openDropdown(), nullptr);
    Tap({0, -120});  // the list is gone: the button beneath answers now
    // A single entry: closing the list by a tap elsewhere raised no event. The one click below
    // also shows that choosing the third option did not press the button under it.
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
}

TEST_F(UiInputRouterTest, AnOpenListTakesTapsMeantForWidgetsBeneath) {
    // Reaches from y -110 to -10, under both options, but leaves the centre of the box free for
    // the tap that opens the list.
    AddButton("Behind", &canvas, {0, -60});
    Dropdown& dropdown = Widget("Scope", &canvas, {0, 0}, {200, 40}).AddComponent<Dropdown>();
    dropdown.SetOptions({"x2", "x4"});
    Tap({0, 0});
    Tap({0, -40});  // the first option, over the button
    // Option 0 was selected already, so the value alone proves little; the empty click list shows
    // that the open list took the tap.
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace longshot
