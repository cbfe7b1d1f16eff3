/*
 * Checks that a button click raises onClick and then runs the bindings, each of which names a
 * target object, a component, an operation and an argument as text. CallRecorder writes down what
 * reached it, so its list shows which bindings ran, in what order and with which converted values.
 * ButtonScene puts a button and a recorder into an engine, and the engine's log tells whether a
 * binding was skipped. Further tests reach the button by name, through its operation and field
 * tables and through a JSON template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/JsonParseResult.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace longshot {
namespace {

// Remembers what its operations were called with, in call order.
class CallRecorder : public Component {
  public:
    static constexpr std::string_view kTypeName = "CallRecorder";

    void Ping() { calls.push_back("Ping"); }
    void TakeInt(int value) { calls.push_back("TakeInt " + std::to_string(value)); }
    void TakeFloat(float value) { calls.push_back("TakeFloat " + std::to_string(value)); }
    void TakeText(std::string value) { calls.push_back("TakeText " + value); }
    // Returns a refusal, and Answer below returns a value, so that tests can show a binding
    // disregards both.
    Status Refuse(int value) {
        calls.push_back("Refuse " + std::to_string(value));
        return Refusal{"not today"};
    }
    bool Answer() {
        calls.push_back("Answer");
        return true;
    }

    // Bindings find operations by these strings and not by the C++ names, and the parameter type
    // of each method decides how the argument text is converted.
    static const OperationTable& Operations() {
        static constexpr Operation operations[] = {
            MakeOperation<&CallRecorder::Ping>("Ping"),
            MakeOperation<&CallRecorder::TakeInt>("TakeInt"),
            MakeOperation<&CallRecorder::TakeFloat>("TakeFloat"),
            MakeOperation<&CallRecorder::TakeText>("TakeText"),
            MakeOperation<&CallRecorder::Refuse>("Refuse"),
            MakeOperation<&CallRecorder::Answer>("Answer"),
        };
        static const OperationTable table{operations};
        return table;
    }

    std::vector<std::string> calls;
};

// Wires one more Ping into a button each time it runs, as a menu that builds itself might.
class BindingAdder : public Component {
  public:
    static constexpr std::string_view kTypeName = "BindingAdder";

    // Changes the list of bindings of the very button whose click is running it. Both button and
    // target have to be set before that click.
    void AddPing() { button->AddBinding({target, "CallRecorder", "Ping", ""}); }

    static const OperationTable& Operations() {
        static constexpr Operation operations[] = {
            MakeOperation<&BindingAdder::AddPing>("AddPing"),
        };
        static const OperationTable table{operations};
        return table;
    }

    Button* button = nullptr;
    Ref<GameObject> target;
};

// A button and an object with a recorder for its bindings to call.
struct ButtonScene {
    // Adds a binding aimed at the recorder; operations without a parameter leave the argument out.
    void Bind(std::string operation, std::string argument = {}) {
        button.AddBinding(
            {target.ref(), "CallRecorder", std::move(operation), std::move(argument)});
    }

    // Comes first because the members below are references to things it creates, and members are
    // initialised in order of declaration.
    Engine engine;
    GameObject& target = engine.CreateObject("Target");
    CallRecorder& recorder = target.AddComponent<CallRecorder>();
    GameObject& buttonObject = engine.CreateObject("PlayButton");
    Button& button = buttonObject.AddComponent<Button>();
};

// Inheriting the scene lets tests use its members by plain name, while a test that needs a new
// scene for each case can create ButtonScene itself.
class ButtonTest : public ::testing::Test, protected ButtonScene {};

TEST_F(ButtonTest, ClickRaisesOnClickBeforeRunningBindings) {
    std::vector<std::string> order;
    // Noting how many calls the recorder has at this moment reveals the order: 0 means that no
    // binding has run yet.
    auto subscription = button.onClick.Subscribe([&] {
        order.push_back("onClick with " + std::to_string(recorder.calls.size()) + " calls");
    });
    Bind("Ping");

    EXPECT_TRUE(button.Click());

    EXPECT_EQ(order, std::vector<std::string>{"onClick with 0 calls"});
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Ping"});
}

TEST_F(ButtonTest, BindingsPassTheirArgumentInOrder) {
    Bind("TakeInt", "42");
    Bind("TakeFloat", "0.5");
    Bind("TakeText", "hello world");

    ASSERT_TRUE(button.Click());

    // std::to_string prints a float with six decimals, hence 0.500000 for the argument 0.5.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"TakeInt 42", "TakeFloat 0.500000",
                                                        "TakeText hello world"}));
    // A skipped binding would have left a warning, so an empty log confirms that all three were
    // carried out.
    EXPECT_TRUE(engine.log().lines().empty());
}

// A binding only runs its operation: what the operation answers, a value or a refusal, is its
// own business and never a skipped binding.
TEST_F(ButtonTest, BindingsIgnoreWhatTheirOperationsAnswer) {
    Bind("Refuse", "3");
    Bind("Answer");
    Bind("Ping");

    ASSERT_TRUE(button.Click());

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Refuse 3", "Answer", "Ping"}));
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST(ButtonRefusedClick, RaisesNothingAndCallsNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the cases capture nothing and get the scene
        // passed in.
        void (*prepare)(ButtonScene&);
    };
    const Case cases[] = {
        {"not interactable", [](ButtonScene& t) { t.button.SetInteractable(false); }},
        {"object inactive", [](ButtonScene& t) { t.buttonObject.SetActive(false); }},
        {"component disabled", [](ButtonScene& t) { t.button.SetEnabled(false); }},
        {"parent inactive",
         [](ButtonScene& t) {
             // The button's own object stays active here; the click is refused because of the
             // state it inherits from its parent.
             GameObject& panel = t.engine.CreateObject("Panel");
             t.buttonObject.SetParent(&panel);
             panel.SetActive(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that one case's disabled state cannot be what makes the
        // next one pass.
        ButtonScene fresh;
        fresh.Bind("Ping");
        int raised = 0;
        auto subscription = fresh.button.onClick.Subscribe([&] { ++raised; });
        c.prepare(fresh);

        EXPECT_FALSE(fresh.button.Click());

        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(fresh.recorder.calls.empty());
    }
}

TEST_F(ButtonTest, FailingBindingIsSkippedWithWarningAndOthersStillRun) {
    struct Case {
        const char* name;
        Button::Binding binding;
        const char* reason;
    };
    // Must exist while the cases are built, so that its reference is a real one that goes stale
    // when the object is destroyed below.
    GameObject& doomed = engine.CreateObject("Doomed");
    const Case cases[] = {
        {"unknown component", {target.ref(), "Rifle", "Ping", ""}, "no component \"Rifle\""},
        {"unknown operation", {target.ref(), "CallRecorder", "Explode", ""}, "no such operation"},
        {"text for an int", {target.ref(), "CallRecorder", "TakeInt", "many"}, "not a valid int"},
        {"int out of range",
         {target.ref(), "CallRecorder", "TakeInt", "99999999999"},
         "not a valid int"},
        {"text for a float", {target.ref(), "CallRecorder", "TakeFloat", "1.5x"}, "not a valid"},
        {"destroyed target", {doomed.ref(), "CallRecorder", "Ping", ""}, "a destroyed object"},
    };
    engine.Destroy(doomed);
    // Lets the destroy take effect before any button is clicked.
    engine.Frame();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Button& fresh = engine.CreateObject("Fire").AddComponent<Button>();
        recorder.calls.clear();
        engine.log().Clear();
        fresh.AddBinding(c.binding);
        // A valid binding behind the failing one: its Ping shows that the click went on after the
        // skip.
        fresh.AddBinding({target.ref(), "CallRecorder", "Ping", ""});

        // A click counts as done even if one of its bindings could not run.
        EXPECT_TRUE(fresh.Click());

        EXPECT_EQ(recorder.calls, std::vector<std::string>{"Ping"});
        // Exactly one line, so the failure is reported once and the working binding adds nothing.
        ASSERT_EQ(engine.log().lines().size(), 1u);
        const LogLine& line = engine.log().lines().front();
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("\"Fire\""), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.binding.operation), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
        // A destroyed target has no name left to report, so its name is expected only when the
        // target still exists.
        if (c.binding.target) {
            EXPECT_NE(line.text.find("\"Target\""), std::string::npos) << line.text;
        }
    }
}

TEST_F(ButtonTest, BindingAddedByABoundOperationRunsFromTheNextClick) {
    auto& adder = target.AddComponent<BindingAdder>();
    adder.button = &button;
    adder.target = target.ref();
    button.AddBinding({target.ref(), "BindingAdder", "AddPing", ""});

    // The click runs the bindings that were there when it began. The Ping is appended during it,
    // so the list has grown to two but the recorder is still empty.
    button.Click();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(button.bindings().size(), 2u);

    // Now the first Ping runs, while AddPing appends another one that has to wait in turn, so one
    // call is recorded and not two.
    button.Click();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Ping"});
}

TEST_F(ButtonTest, ClickIsAnOperationAndInteractableAField) {
    Bind("Ping");
    // Looks the click up by name, the way a binding or a delayed call would reach it.
    const Operation* click = button.type().operations->Find("Click");
    ASSERT_NE(click, nullptr);
    // Click takes no parameter, so an empty value is passed.
    EXPECT_TRUE(click->call(&button, FieldValue{}));
    EXPECT_EQ(recorder.calls.size(), 1u);

    // The slot pairs the field's description with the object holding it, and both are needed to
    // write the value from text.
    const auto slot = ResolveFieldPath(Button::Fields(), &button, "interactable");
    ASSERT_TRUE(slot);
    EXPECT_TRUE(SetFieldFromText(*slot->field, slot->owner, "false").ok());
    EXPECT_FALSE(button.interactable());
    // The count stays at 1, so a click made through the operation obeys interactable just as a
    // direct one does.
    click->call(&button, FieldValue{});
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST(ButtonTemplateTest, BindingsAuthoredInATemplateCallTheirTargetsOperations) {
    Engine engine;
    engine.components().Register<Button>();
    engine.components().Register<CallRecorder>();
    // The ids serve to link objects within the template. The last binding refers to id 9, which no
    // object has, to show what happens to an unresolved reference.
    auto parsed = JsonNode::Parse(R"({"objects": [
      {"id": 1, "name": "Screen", "components": [{"type": "CallRecorder"}]},
      {"id": 2, "name": "FireBtn", "components": [{"type": "Button", "fields": {"bindings": [
        {"target": {"ref": 1}, "component": "CallRecorder", "operation": "TakeInt",
         "argument": "7"},
        {"target": {"ref": 1}, "component": "CallRecorder", "operation": "Ping"},
        {"target": {"ref": 9}, "component": "CallRecorder", "operation": "Ping"}]}}]}
    ]})");
    ASSERT_TRUE(parsed);
    InstantiateResult made = engine.templates().InstantiateJson(parsed.root(), "Hud");
    ASSERT_TRUE(made) << made.error;
    auto* button = engine.FindIncludingInactive("FireBtn")->GetComponent<Button>();
    // The binding with the unresolved target is kept in the list and not dropped, so the others
    // keep their positions and the log can name it by index.
    ASSERT_EQ(button->bindings().size(), 3u);
    EXPECT_TRUE(engine.log().Contains(
        "Hud, object \"FireBtn\", Button, field bindings[2].target: no object with id 9"));
    // The two bindings with a valid target still run, in the order they were written, and the
    // third adds no call.
    EXPECT_TRUE(button->Click());
    auto* recorder = engine.FindIncludingInactive("Screen")->GetComponent<CallRecorder>();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"TakeInt 7", "Ping"}));
}

}  // namespace
}  // namespace longshot
