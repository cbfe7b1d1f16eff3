/*
 * Checks layout arithmetic on plain rectangles, then on whole object trees. The table tests call
 * the static functions of UiLayout with no engine, so a failure there points at the arithmetic.
 * The tree tests build widgets in an engine, construct a UiLayout from it with a screen size, and
 * look rectangles up by object or read the entries in order. Y grows upwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace longshot {
namespace {

// EXPECT rather than ASSERT, so one wrong rectangle reports all of its wrong edges.
void ExpectRect(const UiRect& rect, glm::vec2 min, glm::vec2 max) {
    EXPECT_FLOAT_EQ(rect.min.x, min.x);
    EXPECT_FLOAT_EQ(rect.min.y, min.y);
    EXPECT_FLOAT_EQ(rect.max.x, max.x);
    EXPECT_FLOAT_EQ(rect.max.y, max.y);
}

TEST(UiLayoutTest, ChildRectFollowsAnchorsPivotAndOffsets) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        float scale;
        glm::vec2 min, max;
    };
    // Parent rect: (100, 50) to (500, 250), 400 x 200.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         1,
         {250, 130},
         {350, 170}},
        {"offset from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 40},
         1,
         {270, 120},
         {370, 160}},
        {"bottom-left pivot at the top-right anchor",
         {1, 1},
         {1, 1},
         {0, 0},
         {0, 0},
         {30, 20},
         1,
         {500, 250},
         {530, 270}},
        {"top-right pivot at the top-right anchor",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {30, 20},
         1,
         {465, 225},
         {495, 245}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         1,
         {110, 60},
         {490, 240}},
        {"stretched across the bottom half",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0},
         {0, 0},
         {0, 0},
         1,
         {100, 50},
         {500, 150}},
        {"offsets and sizes scale",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {100, 40},
         0.5f,
         {280, 140},
         {330, 160}},
        {"anchored span does not scale",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         2,
         {120, 70},
         {480, 230}},
    };
    const UiRect parent{{100, 50}, {500, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform transform;
        transform.anchorMin = c.anchorMin;
        transform.anchorMax = c.anchorMax;
        transform.pivot = c.pivot;
        transform.anchoredPosition = c.position;
        transform.sizeDelta = c.sizeDelta;
        // The size is the anchor span plus sizeDelta times scale, and its pivot point lands on the
        // matching point of the span plus the scaled position. At scale 0.5, position (10, 0) and
        // size (100, 40) move the centre from (300, 150) to (305, 150) and make the size 50 by 20,
        // giving (280, 140) to (330, 160).
        ExpectRect(UiLayout::ChildRect(transform, parent, c.scale), c.min, c.max);
    }
}

TEST(UiLayoutTest, ScaleKeepsTheReferenceProportions) {
    struct Case {
        int width, height;
        float scale;
    };
    // The smaller of width / 1280 and height / 720 decides: 640 by 720 gives min(0.5, 1) = 0.5. A
    // zero or negative width gives 0, not a negative scale.
    const Case cases[] = {{1280, 720, 1},    {2560, 1440, 2}, {640, 720, 0.5f},
                          {1280, 360, 0.5f}, {0, 720, 0},     {-5, 720, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(UiLayout::ScaleFor(c.width, c.height), c.scale);
    }
}

TEST(UiLayoutTest, OptionsStackBelowTheBox) {
    const UiRect box{{10, 100}, {110, 130}};
    ExpectRect(UiLayout::OptionRect(box, 0), {10, 70}, {110, 100});
    // Each option is as tall as the box, 30 here, so the top of option 2 lies at 100 - 2 * 30 =
    // 40.
    ExpectRect(UiLayout::OptionRect(box, 2), {10, 10}, {110, 40});
}

class UiLayoutTreeTest : public ::testing::Test {
  protected:
    // Sets only the position; anchors, pivot and size keep their defaults, which the expected
    // rectangles below depend on. A null parent makes a root.
    GameObject& Widget(const std::string& name, GameObject* parent, glm::vec2 position) {
        GameObject& object = engine.CreateObject(name);
        object.SetParent(parent, false);
        object.AddComponent<RectTransform>().anchoredPosition = position;
        return object;
    }

    std::string Order(const UiLayout& layout) {
        std::string names;
        for (const auto& entry : layout.entries()) {
            names += (names.empty() ? "" : " ") + entry.object->name();
        }
        return names;
    }

    Engine engine;
};

TEST_F(UiLayoutTreeTest, RootsFillTheScreenAndChildrenNestInParents) {
    GameObject& canvas = Widget("Canvas", nullptr, {500, 500});  // a canvas ignores its fields
    GameObject& panel = Widget("Panel", &canvas, {100, 0});
    Widget("Label", &panel, {0, 10});
    const UiLayout layout(engine, 2560, 1440);
    ExpectRect(layout.Find(canvas)->rect, {0, 0}, {2560, 1440});
    // The scale is 2, so a position of (100, 0) moves the centre from (1280, 720) to (1480, 720),
    // and the default size of 100 by 100 becomes 200 by 200.
    ExpectRect(layout.Find(panel)->rect, {1380, 620}, {1580, 820});
    ExpectRect(layout.Find(*panel.FindChild("Label"))->rect, {1380, 640}, {1580, 840});
}

TEST_F(UiLayoutTreeTest, ObjectWithoutRectTransformStartsNewCanvases) {
    GameObject& holder = engine.CreateObject("Holder");
    holder.transform().SetLocalPosition({3, 4, 5});
    GameObject& canvas = Widget("Canvas", &holder, {10, 10});
    const UiLayout layout(engine, 1280, 720);
    // An object without a RectTransform gets no entry, and its own position does not shift the
    // canvas below it.
    EXPECT_EQ(layout.Find(holder), nullptr);
    ExpectRect(layout.Find(canvas)->rect, {0, 0}, {1280, 720});
}

TEST_F(UiLayoutTreeTest, DrawOrderIsHierarchyOrderWithoutHiddenOrGoingObjects) {
    GameObject& screen = Widget("Screen", nullptr, {});
    GameObject& first = Widget("First", &screen, {});
    Widget("FirstChild", &first, {});
    Widget("Second", &screen, {});
    Widget("Hidden", &screen, {}).SetActive(false);
    Widget("Popup", nullptr, {});
    // No frame runs after this, so the object must drop out of the layout as soon as its
    // destruction is requested.
    engine.Destroy(Widget("Going", nullptr, {}));
    EXPECT_EQ(Order(UiLayout(engine, 1280, 720)), "Screen First FirstChild Second Popup");
}

}  // namespace
}  // namespace longshot
