/*
 * Checks how objects and components are found: by tag, by name, by type, by child path and through
 * refs. The common rule is that results follow creation order and leave out inactive objects
 * unless the caller asks for them. Tests disturb that order by retagging, hiding, reparenting or
 * destroying, then compare addresses, so the right twin must come back and not merely an equal
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"

namespace longshot {
namespace {

using ::testing::ElementsAre;
using testing::EngineFixture;

struct Base : Component {
    static constexpr std::string_view kTypeName = "Base";
};
// Has a type name of its own, which separates lookup by C++ type, where a Derived counts as a
// Base, from lookup by name, where it does not.
struct Derived : Base {
    static constexpr std::string_view kTypeName = "Derived";
};

class LookupTest : public EngineFixture {};

TEST_F(LookupTest, TagLookupsFollowCreationOrderAfterRetagging) {
    GameObject& first = engine.CreateObject("First");
    GameObject& second = engine.CreateObject("Second");
    GameObject& third = engine.CreateObject("Third");
    // Tagged as third, first, second on purpose: an index that kept tagging order would return
    // third ahead of first.
    third.SetTag("Target");
    first.SetTag("Target");
    second.SetTag("Target");
    EXPECT_EQ(engine.FindWithTag("Target"), &first);
    EXPECT_THAT(engine.FindGameObjectsWithTag("Target"), ElementsAre(&first, &second, &third));

    first.SetActive(false);
    second.SetTag("Citizen");
    // The first object is hidden and the second has changed its tag, which leaves the third.
    EXPECT_EQ(engine.FindWithTag("Target"), &third);
    EXPECT_THAT(engine.FindGameObjectsWithTag("Citizen"), ElementsAre(&second));
    EXPECT_EQ(engine.FindWithTag("Nobody"), nullptr);
}

TEST_F(LookupTest, TagLookupsForgetDestroyedObjectsAndKeepTheRestInOrder) {
    // Plain pointers: entries 0 and 3 dangle once their Step has run, so later lines use only the
    // others.
    std::vector<GameObject*> guards;
    for (int i = 0; i < 6; ++i) {
        guards.push_back(&engine.CreateObject("Guard " + std::to_string(i)));
        guards.back()->SetTag("Guard");
    }
    engine.Destroy(*guards[0]);
    // No frame has run yet; the request alone takes guard 0 out of the lookup.
    EXPECT_EQ(engine.FindWithTag("Guard"), guards[1]);
    Step();
    engine.Destroy(*guards[3]);
    // Leaving and rejoining the tag while guard 3 is still waiting to be removed must not move
    // guard 2 behind guards 4 and 5.
    guards[2]->SetTag("Untagged");
    guards[2]->SetTag("Guard");
    Step();
    EXPECT_THAT(engine.FindGameObjectsWithTag("Guard"),
                ElementsAre(guards[1], guards[2], guards[4], guards[5]));
    // A new object with the tag goes last; retagging an old one puts it back in its place.
    GameObject& late = engine.CreateObject("Late");
    late.SetTag("Guard");
    guards[1]->SetTag("Untagged");
    guards[1]->SetTag("Guard");
    EXPECT_THAT(engine.FindGameObjectsWithTag("Guard"),
                ElementsAre(guards[1], guards[2], guards[4], guards[5], &late));
    // Every object still alive carries "Guard" by now, so the tag passed through on the way must
    // have kept nothing.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Untagged").size(), 0u);
}

TEST_F(LookupTest, NameLookupsPreferTheOldestAndSkipInactiveUnlessAsked) {
    GameObject& hidden = engine.CreateObject("Twin");
    GameObject& shown = engine.CreateObject("Twin");
    hidden.SetActive(false);
    // The hidden twin is older, so it wins only when inactive objects are included.
    EXPECT_EQ(engine.Find("Twin"), &shown);
    EXPECT_EQ(engine.FindIncludingInactive("Twin"), &hidden);
    engine.Destroy(hidden);
    EXPECT_EQ(engine.FindIncludingInactive("Twin"), &shown);
}

TEST_F(LookupTest, ComponentLookupsMatchDerivedTypesAndChildren) {
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child");
    child.SetParent(&parent);
    auto& derived = child.AddComponent<Derived>();
    auto& base = engine.CreateObject("Other").AddComponent<Base>();

    // GetComponent looks at the object alone, while the InChildren form goes down the hierarchy.
    EXPECT_EQ(parent.GetComponent<Base>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Base>(), &derived);
    // The search upwards begins with the object itself, not with its parent.
    EXPECT_EQ(child.GetComponentInParent<Derived>(), &derived);
    EXPECT_THAT(engine.FindObjectsOfType<Base>(), ElementsAre(&derived, &base));
    // A name must match the component's own type name exactly; "Base" does not find a Derived.
    EXPECT_EQ(child.FindComponent("Derived"), &derived);
    EXPECT_EQ(child.FindComponent("Base"), nullptr);

    child.SetActive(false);
    EXPECT_EQ(parent.GetComponentInChildren<Base>(), nullptr);
    // Passing true includes inactive objects; without it the hidden child's component is passed
    // over.
    EXPECT_EQ(parent.GetComponentInChildren<Base>(true), &derived);
    EXPECT_EQ(engine.FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Derived>(true), &derived);
}

TEST_F(LookupTest, ChildPathsAndHierarchyCycles) {
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& panel = engine.CreateObject("Panel");
    GameObject& button = engine.CreateObject("StartBtn");
    panel.SetParent(&canvas);
    button.SetParent(&panel);
    EXPECT_EQ(canvas.FindChild("Panel/StartBtn"), &button);
    // A path is followed step by step from the direct children, so a grandchild is not found by
    // its bare name.
    EXPECT_EQ(canvas.FindChild("StartBtn"), nullptr);

    // The button already sits below the canvas, so this would close a loop. The request is refused
    // with a log entry, and the canvas stays a root.
    canvas.SetParent(&button);
    EXPECT_EQ(canvas.parent(), nullptr);
    EXPECT_TRUE(engine.log().Contains("cannot become a child"));
}

TEST_F(LookupTest, ReparentingKeepsTheWorldPose) {
    GameObject& parent = engine.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = engine.CreateObject("Child");
    child.transform().SetPosition({10, 0, 5});
    // The child's position was set while it was a root, so SetParent has to work out a new local
    // pose that leaves the world pose as it was.
    child.SetParent(&parent);
    const glm::vec3 world = child.transform().position();
    // Compared with a tolerance because the position goes through the parent's rotation in
    // floating point.
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // (0,0,5) in the world is 5 to the parent's left once it faces +x.
    EXPECT_NEAR(child.transform().localPosition().x, -5, 1e-4);
}

TEST_F(LookupTest, RefsEmptyOnceTheTargetIsGone) {
    GameObject& object = engine.CreateObject("A");
    auto& base = object.AddComponent<Base>();
    Ref<Base> componentRef = RefTo(base);
    Ref<GameObject> objectRef = object.ref();
    // Only the object is destroyed, yet the ref to its component must empty as well.
    engine.Destroy(object);
    Step();
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_FALSE(objectRef);
}

}  // namespace
}  // namespace longshot
