/*
 * Checks how JSON templates become live objects: names, tags, transforms, children, component
 * fields and references by id. Component types are registered by name, and their Fields() tables
 * tie JSON keys to members. Text goes in through a file below a temporary resource root or
 * straight through FromText, and the tests then inspect the objects and the engine's log. Two
 * kinds of failure are kept apart: a broken structure creates nothing and returns an error, while
 * a bad field value is logged and the rest is still built. References are filled before Awake
 * runs.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonParseResult.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

class Label : public Component {
  public:
    static constexpr std::string_view kTypeName = "Label";
    // The tests rely on these defaults: a size still at 12 shows that a bad value was not written.
    std::string text = "default";
    int size = 12;
    // Both statics are made once and shared by all Labels. The strings are the keys that a
    // template's "fields" object uses.
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Label::text>("text"),
                                           MakeField<&Label::size>("size")};
        static const FieldTable table{fields};
        return table;
    }
};

// Checks in Awake that its references were filled before it woke.
class Panel : public Component {
  public:
    static constexpr std::string_view kTypeName = "Panel";
    // A template writes both refs as {"ref": id}. For title the id names an object, and the Label
    // found on that object is what gets stored.
    Ref<Label> title;
    Ref<GameObject> closeButton;
    std::string seenInAwake;
    // Records what the refs held at this moment, since looking after the load could not show
    // whether they were filled in time. With both set, the text reads like "Paused + CloseBtn".
    void Awake() override {
        seenInAwake = title ? title->text : "no title";
        seenInAwake += closeButton ? " + " + closeButton->name() : " + no button";
    }
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Panel::title>("title"),
                                           MakeField<&Panel::closeButton>("closeButton")};
        static const FieldTable table{fields};
        return table;
    }
};

// Not a component, just a record with a field table, which is enough for it to be an element of a
// list. Its keys are capitalised, and the JSON below spells them the same way.
struct Swatch {
    std::string Name;
    int Shade = 0;
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Swatch::Name>("Name"),
                                           MakeField<&Swatch::Shade>("Shade")};
        static const FieldTable table{fields};
        return table;
    }
};

// Lists of references and of records, as routes and material lists are authored.
class Route : public Component {
  public:
    static constexpr std::string_view kTypeName = "Route";
    // The four lists cover different element kinds: objects, components found through their
    // object, records, and plain ints, which the loader does not fill.
    std::vector<Ref<GameObject>> steps;
    std::vector<Ref<Label>> labels;
    std::vector<Swatch> swatches;
    std::vector<int> plain;
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {
            MakeField<&Route::steps>("steps"), MakeField<&Route::labels>("labels"),
            MakeField<&Route::swatches>("swatches"), MakeField<&Route::plain>("plain")};
        static const FieldTable table{fields};
        return table;
    }
};

// Lists of records inside lists of records, each with references, as layout tables are.
struct Slot {
    // Empty if the template gives null, leaves the key out or names an unknown id; the slot itself
    // stays in its list in these cases.
    Ref<GameObject> item;
    Ref<Label> label;
    int count = 0;
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Slot::item>("item"),
                                           MakeField<&Slot::label>("label"),
                                           MakeField<&Slot::count>("count")};
        static const FieldTable table{fields};
        return table;
    }
};
// The middle level: it has a ref of its own besides a list of Slots, so refs must be filled at
// both depths.
struct Shelf {
    Ref<GameObject> sign;
    std::vector<Slot> slots;
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Shelf::sign>("sign"),
                                           MakeField<&Shelf::slots>("slots")};
        static const FieldTable table{fields};
        return table;
    }
};
// The component at the top of the nesting. A ref in it can sit two lists down, as in
// shelves[0].slots[1].item.
class Store : public Component {
  public:
    static constexpr std::string_view kTypeName = "Store";
    std::vector<Shelf> shelves;
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {MakeField<&Store::shelves>("shelves")};
        static const FieldTable table{fields};
        return table;
    }
};

class ObjectTemplatesTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        // Resource names are resolved below this folder, so what a test writes with dir.Write can
        // be instantiated by name.
        engine.resources().SetRoot(dir.path());
        // A template can only use registered types; the name in its "type" is looked up here, and
        // an unknown one makes the whole template fail.
        engine.components().Register<Label>();
        engine.components().Register<Panel>();
        engine.components().Register<Route>();
        engine.components().Register<Store>();
    }
    // Skips the file and resource steps. "Test" stands in for the source name and opens the
    // messages, as in: Test, object "Hud".
    InstantiateResult FromText(std::string_view text) {
        auto parsed = JsonNode::Parse(text);
        EXPECT_TRUE(parsed) << parsed.error().message;
        return engine.templates().InstantiateJson(parsed.root(), "Test");
    }
    testing::TempDir dir;
};

TEST_F(ObjectTemplatesTest, CreatesObjectsComponentsValuesAndReferences) {
    // The panel refers to ids 2 and 3, which appear only later as its children, so refs can be
    // resolved only after the objects exist. The size is given as the string "20" and must arrive
    // as the int 20.
    dir.Write("Popups/Pause.json", R"({"objects": [
      {"id": 1, "name": "PausePopup", "tag": "Popup", "layer": 5, "position": [1, 2, 3],
       "rotation": [0, 90, 0],
       "components": [{"type": "Panel", "fields": {"title": {"ref": 2}, "closeButton": {"ref": 3}}}],
       "children": [
         {"id": 2, "name": "TitleText", "components": [{"type": "Label", "fields": {"text": "Paused", "size": "20"}}]},
         {"id": 3, "name": "CloseBtn", "active": false}
       ]}
    ]})");
    // The name leaves out the .json ending that the file on disk has.
    InstantiateResult result = engine.templates().Instantiate("Popups/Pause");
    ASSERT_TRUE(result) << result.error;
    GameObject* popup = result.first();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tag(), "Popup");
    EXPECT_EQ(popup->layer(), 5);
    EXPECT_EQ(popup->transform().position(), glm::vec3(1, 2, 3));
    // The angle is compared with a tolerance, unlike the position, which must come back exactly.
    EXPECT_NEAR(popup->transform().eulerAngles().y, 90, 1e-3);
    ASSERT_EQ(popup->children().size(), 2u);
    EXPECT_FALSE(popup->children()[1]->activeSelf());

    auto* label = popup->children()[0]->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Paused");
    EXPECT_EQ(label->size, 20);
    auto* panel = popup->GetComponent<Panel>();
    // The ref named the object TitleText, but the field holds a Label, so the object's Label
    // component is stored.
    EXPECT_EQ(panel->title.get(), label);
    // Proves the order: the label's text and both refs were in place before the panel's Awake.
    EXPECT_EQ(panel->seenInAwake, "Paused + CloseBtn");

    // A second copy is independent of the first.
    InstantiateResult again = engine.templates().Instantiate("Popups/Pause");
    ASSERT_TRUE(again);
    EXPECT_NE(again.first(), popup);
    // Ids count within one copy: the second panel's title must sit under the second popup, not
    // under the first.
    EXPECT_EQ(again.first()->GetComponent<Panel>()->title->gameObject().parent(), again.first());
}

TEST_F(ObjectTemplatesTest, BrokenTemplatesMakeNothingAndSayWhy) {
    // Each row pairs a broken template with its full error text. The messages name the source, and
    // the object too where one can be blamed.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"objects": [{"name": "Hud", "components": [{"type": "Radar"}]}]})",
         "Test, object \"Hud\": unknown component type \"Radar\""},
        {R"({"things": []})", "Test: the top level must be an object with an \"objects\" array"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "id": 1}, {"name": "C", "id": 1}]}]})",
         "Test, object \"C\": id 1 is used twice"},
        {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
         "Test, object \"A\": every component needs a \"type\""},
        {R"({"objects": [7]})",
         "Test: every entry of \"objects\" and \"children\" must be an object"},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, because nothing may be left behind even when the fault comes
        // late: in the third row, A and B are read before C repeats id 1.
        const std::size_t before = engine.objectCount();
        InstantiateResult result = FromText(c.text);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(engine.objectCount(), before);
        // The same text must be in the log as well as in the result.
        EXPECT_TRUE(engine.log().Contains(c.error));
    }
}

TEST_F(ObjectTemplatesTest, BadFieldValuesKeepTheirDefaultAndAreNamed) {
    // Four faults, one result that still counts as success: a size that is no number, an unknown
    // key, a ref to a missing id, and a number where a ref belongs.
    InstantiateResult result = FromText(R"({"objects": [
      {"name": "Hud", "components": [
        {"type": "Label", "fields": {"text": "ok", "size": "huge", "colour": 3}},
        {"type": "Panel", "fields": {"title": {"ref": 9}, "closeButton": 4}}]}
    ]})");
    ASSERT_TRUE(result) << result.error;
    auto* label = result.first()->GetComponent<Label>();
    // The good value beside the bad ones is still applied.
    EXPECT_EQ(label->text, "ok");
    EXPECT_EQ(label->size, 12);
    // Contains matches part of the log, so the last entry can stop before the end of its message.
    for (const char* logged :
         {"Test, object \"Hud\", Label, field size: \"huge\" is not a valid int",
          "Test, object \"Hud\", Label, field colour: no such field",
          "Test, object \"Hud\", Panel, field title: no object with id 9",
          "Panel, field closeButton: a reference must be"}) {
        EXPECT_TRUE(engine.log().Contains(logged)) << logged;
    }
}

TEST_F(ObjectTemplatesTest, ListsOfReferencesAndRecordsFillInOrderAndSkipBadEntries) {
    // Of the steps, 3 and 2 resolve, 9 names no object, 5 is no reference and 3 comes again, which
    // leaves Second, First, Second. A repeated id is kept. Of the labels, only object 2 has a
    // Label, so one entry remains.
    InstantiateResult result = FromText(R"({"objects": [
      {"id": 1, "name": "Target", "components": [{"type": "Route", "fields": {
        "steps": [{"ref": 3}, {"ref": 2}, {"ref": 9}, 5, {"ref": 3}],
        "labels": [{"ref": 2}, {"ref": 3}],
        "swatches": [{"Name": "Red", "Shade": 2}, {"Name": "Blue"}],
        "plain": [1, 2]}}],
       "children": [{"id": 2, "name": "First", "components": [{"type": "Label"}]},
                    {"id": 3, "name": "Second"}]}
    ]})");
    ASSERT_TRUE(result) << result.error;
    const auto* route = result.first()->GetComponent<Route>();
    std::vector<std::string> steps;
    for (const auto& step : route->steps) {
        // Would show a gap as "empty", so the comparison also proves that bad entries are left out
        // instead of being stored as empty refs.
        steps.push_back(step ? step->name() : "empty");
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"Second", "First", "Second"}));
    ASSERT_EQ(route->labels.size(), 1U);
    EXPECT_EQ(route->labels[0]->gameObject().name(), "First");
    ASSERT_EQ(route->swatches.size(), 2U);
    EXPECT_EQ(route->swatches[0].Shade, 2);
    EXPECT_EQ(route->swatches[1].Name, "Blue");
    // Stays empty although [1, 2] would fit the ints; the log says why.
    EXPECT_TRUE(route->plain.empty());
    // The index in a message counts entries as written in the template, not in the shortened
    // result: the bad ones are steps[2] and steps[3].
    for (const char* logged :
         {"Route, field steps[2]: must be {\"ref\": id} naming an object of the file",
          "Route, field steps[3]: must be",
          "Route, field labels[1]: object \"Second\" has no component of the element's type",
          "Route, field plain: lists of plain values and maps are not filled"}) {
        EXPECT_TRUE(engine.log().Contains(logged)) << logged;
    }
    // The second swatch has no "Shade", and a left-out key is not a fault.
    EXPECT_FALSE(engine.log().Contains("field swatches"));
}

TEST_F(ObjectTemplatesTest, ReferencesInsideListsOfRecordsInsideListsOfRecordsAreFilled) {
    // A bad ref in a list of records is treated differently from one in a list of refs: it leaves
    // that member empty, but the record keeps its place. Shelf 0 therefore still has two slots,
    // and the last shelf survives although its "slots" is the number 4.
    InstantiateResult result = FromText(R"({"objects": [
      {"id": 1, "name": "Store", "components": [{"type": "Store", "fields": {"shelves": [
        {"sign": {"ref": 2}, "slots": [{"item": {"ref": 3}, "count": 2},
                                       {"item": {"ref": 9}, "label": {"ref": 3}}]},
        {"slots": [{"item": null, "label": {"ref": 2}}, {"count": 5}]},
        {"sign": {"ref": 3}, "slots": 4}]}}],
       "children": [{"id": 2, "name": "Sign", "components": [{"type": "Label"}]},
                    {"id": 3, "name": "Box"}]}
    ]})");
    ASSERT_TRUE(result) << result.error;
    const auto& shelves = result.first()->GetComponent<Store>()->shelves;
    // The size checks are fatal because the lines below index into these lists.
    ASSERT_EQ(shelves.size(), 3U);
    ASSERT_EQ(shelves[0].slots.size(), 2U);
    ASSERT_EQ(shelves[1].slots.size(), 2U);
    EXPECT_EQ(shelves[0].sign->name(), "Sign");
    EXPECT_EQ(shelves[0].slots[0].item->name(), "Box");
    EXPECT_EQ(shelves[0].slots[0].count, 2);
    // This slot fails in two ways: id 9 does not exist, and id 3 exists but is the Box, which
    // carries no Label.
    EXPECT_FALSE(shelves[0].slots[1].item);
    EXPECT_FALSE(shelves[0].slots[1].label) << "Box has no Label";
    // This shelf leaves out "sign" altogether, so the ref stays as it was made.
    EXPECT_FALSE(shelves[1].sign);
    EXPECT_EQ(shelves[1].slots[1].count, 5);
    ASSERT_TRUE(shelves[1].slots[0].label);
    // The null item before it does not stop the label in the same slot from being filled.
    EXPECT_EQ(shelves[1].slots[0].label->gameObject().name(), "Sign");
    EXPECT_EQ(shelves[2].sign->name(), "Box");
    EXPECT_TRUE(shelves[2].slots.empty());
    // The path in each message gives the index at both levels, which leads straight to the faulty
    // entry.
    for (const char* logged :
         {"Store, field shelves[0].slots[1].item: no object with id 9",
          "Store, field shelves[0].slots[1].label: object \"Box\" has no component of the "
          "field's type"}) {
        EXPECT_TRUE(engine.log().Contains(logged)) << logged;
    }
}

TEST_F(ObjectTemplatesTest, ScenesCanBeTemplates) {
    dir.Write("Scenes/Menu.json", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Title", "components": [{"type": "Label"}]}]},
      {"name": "Camera"}
    ]})");
    // Ties a scene name to a template resource in place of a builder function.
    engine.scenes().RegisterTemplate("Menu", "Scenes/Menu");
    // Made outside the template and not marked to survive, so the load must clear it away.
    engine.CreateObject("Leftover");
    ASSERT_TRUE(engine.scenes().LoadImmediately("Menu"));
    EXPECT_EQ(engine.scenes().activeScene(), "Menu");
    // No Step is needed: LoadImmediately has removed the old objects by the time it returns.
    EXPECT_EQ(engine.FindIncludingInactive("Leftover"), nullptr);
    EXPECT_NE(engine.Find("Title"), nullptr);
    // Canvas and Camera are the roots; Title hangs below Canvas and is not counted.
    EXPECT_EQ(engine.RootObjects().size(), 2u);
}

TEST_F(ObjectTemplatesTest, MissingTemplateFileIsAnError) {
    // No such file was written below the root, so this must fail with an error in the log and not
    // one object made.
    InstantiateResult result = engine.templates().Instantiate("Nowhere/Thing");
    EXPECT_FALSE(result);
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_TRUE(engine.log().Contains("Resource \"Nowhere/Thing\" not found"));
}

// Counts its hooks, to see which ran for a component stored off.
class HookCounter : public Component {
  public:
    static constexpr std::string_view kTypeName = "HookCounter";
    int awakes = 0;
    int starts = 0;
    int updates = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

class ObjectTemplatesSwitchedOffTest : public ObjectTemplatesTest {
  protected:
    void SetUp() override {
        // The base must run first: it sets the resource root and registers the other component
        // types.
        ObjectTemplatesTest::SetUp();
        engine.components().Register<HookCounter>();
    }
};

TEST_F(ObjectTemplatesSwitchedOffTest, ComponentsCanBeStoredSwitchedOff) {
    // The four counters cover "enabled" as false, as true, as something that is not a boolean, and
    // left out.
    InstantiateResult result = FromText(R"({"objects": [
      {"name": "Figure", "components": [
        {"type": "HookCounter", "enabled": false},
        {"type": "HookCounter", "enabled": true},
        {"type": "HookCounter", "enabled": "sometimes"},
        {"type": "HookCounter"}]}
    ]})");
    ASSERT_TRUE(result) << result.error;
    std::vector<HookCounter*> counters;
    // Collected in the order of the file, because the index is used below to pair each counter
    // with its expected row.
    for (const auto& component : result.first()->components()) {
        counters.push_back(dynamic_cast<HookCounter*>(component.get()));
    }
    ASSERT_EQ(counters.size(), 4u);
    Step(2);
    // Only a plain false switches a component off; the value "sometimes" is logged and ignored, so
    // its row expects the same as true.
    const struct {
        bool enabled;
        int starts;
    } expected[] = {{false, 0}, {true, 1}, {true, 1}, {true, 1}};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // Adds the index to a failure message, as the four counters are otherwise alike.
        SCOPED_TRACE(i);
        EXPECT_EQ(counters[i]->enabled(), expected[i].enabled);
        // Awake runs once even for the component stored off; only Start and Update wait for it to
        // be enabled.
        EXPECT_EQ(counters[i]->awakes, 1);
        EXPECT_EQ(counters[i]->starts, expected[i].starts);
        // Compares yes with yes, not counts: whoever has started must also have been updated, and
        // whoever has not must have no updates.
        EXPECT_EQ(counters[i]->updates > 0, expected[i].starts > 0);
    }
    EXPECT_TRUE(engine.log().Contains(
        "Test, object \"Figure\", HookCounter: \"enabled\" must be true or false; left enabled"));

    // Switching on a component that was stored off gives it the Start it missed, and its first
    // Update follows in the same frame.
    counters[0]->SetEnabled(true);
    Step();
    EXPECT_EQ(counters[0]->starts, 1);
    EXPECT_EQ(counters[0]->updates, 1);
}

}  // namespace
}  // namespace longshot
