/*
 * Checks the command language of the headless driver: what each line answers, how many frames it
 * runs and what it does to the scene. A small Lab scene is built around a Probe component whose
 * fields, operations and events are there to be read, set, called and watched. Two tables hold
 * most cases, one of single lines that must fail and one of sessions in which state carries over
 * from line to line; the separate tests after them also look into the engine, the log, the input
 * and the output streams. Each test owns a new driver, and some restart it with changed settings
 * before sending commands.
 */
#include "app/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mission/GlobalValue.h"
#include "platform/event/EventTable.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

// The order matters: commands may set a mode by number as well as by name, so 0 answers Idle,
// while 7 lies outside the three and is refused.
enum class ProbeMode { Idle, Scan, Track };

// The unnamed parameter just selects this overload for the enum type. The names must stay in the
// order of the enumerators, as a value is shown by its name and the listing prints
// Idle|Scan|Track.
std::span<const std::string_view> EnumNames(ProbeMode) {
    // Static, because the returned span points into this array after the call has ended.
    static constexpr std::string_view names[] = {"Idle", "Scan", "Track"};
    return names;
}

// A record nested in Probe. Commands reach its members by a dotted path such as limits.high, but
// can't replace it as a whole: setting limits answers that the field is read-only.
struct ProbeLimits {
    int low = 0;
    int high = 10;

    // The order here is the order in the answer {low=0, high=10}.
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {
            MakeField<&ProbeLimits::low>("low"),
            MakeField<&ProbeLimits::high>("high"),
        };
        static const FieldTable table{fields};
        return table;
    }
};

// A component with a field of every kind the driver treats differently, and operations of
// every argument kind.
class Probe : public Component {
  public:
    static constexpr std::string_view kTypeName = "Probe";

    int count = 0;
    float speed = 1.5f;
    // The line break is deliberate: an answer must stay on one line, so get shows it as a
    // backslash and an n.
    std::string label = "two\nlines";
    ProbeMode mode = ProbeMode::Scan;
    ProbeLimits limits;
    Ref<GameObject> target;
    Ref<Text> display;
    std::vector<int> samples{1, 2, 3};
    // Borrowed from the fixture and never freed here. It stays null for a Probe added outside
    // BuildLab, which is why OnDestroy tests it first.
    int* destroyCount = nullptr;
    Event<int> CountChanged;
    Event<> Reseted;
    // Keeps the argument of each pause call in order, so a test can see both a missing call and a
    // repeated one.
    std::vector<bool> pauses;

    int calls() const { return calls_; }

    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

    // Start runs in the first frame, at 0.25 s, so Spawn comes due at 0.75 s. The wait tests rely
    // on this: Spawned appears after exactly three frames of 0.25 s.
    void Start() override { Invoke("Spawn", 0.5f); }
    void OnDestroy() override {
        if (destroyCount != nullptr) {
            ++*destroyCount;
        }
    }

    void Spawn() { engine().CreateObject("Spawned"); }
    // Clears the count but not calls_, which goes up here too, so the number of calls survives a
    // reset.
    void Reset() {
        ++calls_;
        count = 0;
        Reseted.Raise();
    }
    // Raises the event after the change and with the new total, not the amount. Adding 250 and
    // then 2 from zero reports 250 and 252.
    void Add(int amount) {
        ++calls_;
        count += amount;
        CountChanged.Raise(count);
    }
    void Scale(float factor) {
        ++calls_;
        speed *= factor;
    }
    // Leads to Track or Idle, never to Scan, so a call always moves the mode away from its
    // starting value.
    void Arm(bool armed) {
        ++calls_;
        mode = armed ? ProbeMode::Track : ProbeMode::Idle;
    }
    void Rename(std::string name) {
        ++calls_;
        label = std::move(name);
    }
    // Stands for an operation that fails by exception. The driver has to turn it into the answer
    // "the command broke off: boom" and take further commands.
    void Explode() { throw std::runtime_error("boom"); }
    // Reports failure by value rather than by exception; the refusal's text becomes the error
    // answer. The test comes before the subtraction, so a refused call leaves count as it was:
    // with count 0, draining 1 answers "only 0 to drain".
    Status Drain(int amount) {
        if (amount > count) {
            return Refusal{"only " + std::to_string(count) + " to drain"};
        }
        count -= amount;
        return Status::Ok();
    }
    // An operation with a value, which the driver answers in place of "ok called". Zero or fewer
    // laps are refused before the division. With speed 3, two laps give 1.5.
    Result<float> Pace(int laps) {
        if (laps <= 0) {
            return Refusal{"no laps to pace"};
        }
        return speed / static_cast<float>(laps);
    }

    // The listing of the fields command follows this order. Members left out here, such as
    // destroyCount and pauses, don't appear in it, and calls is entered as read-only because it
    // comes from a getter.
    static const FieldTable& Fields() {
        static constexpr Field fields[] = {
            MakeField<&Probe::count>("count"),     MakeField<&Probe::speed>("speed"),
            MakeField<&Probe::label>("label"),     MakeField<&Probe::mode>("mode"),
            MakeField<&Probe::limits>("limits"),   MakeField<&Probe::target>("target"),
            MakeField<&Probe::display>("display"), MakeField<&Probe::samples>("samples"),
            MakeReadOnly<&Probe::calls>("calls"),
        };
        // Built once, on the first call, over an array that is static as well, so the returned
        // reference stays good.
        static const FieldTable table{fields};
        return table;
    }
    // Names on the right are what call and button bindings use. The listing takes the argument and
    // result types from the method signatures, as in Add(int) and Pace(int) -> float, so changing
    // a signature changes expected answers further down.
    static const OperationTable& Operations() {
        static constexpr Operation operations[] = {
            MakeOperation<&Probe::Spawn>("Spawn"),     MakeOperation<&Probe::Reset>("Reset"),
            MakeOperation<&Probe::Add>("Add"),         MakeOperation<&Probe::Scale>("Scale"),
            MakeOperation<&Probe::Arm>("Arm"),         MakeOperation<&Probe::Rename>("Rename"),
            MakeOperation<&Probe::Explode>("Explode"), MakeOperation<&Probe::Drain>("Drain"),
            MakeOperation<&Probe::Pace>("Pace"),
        };
        static const OperationTable table{operations};
        return table;
    }
    // Makes the two events available to watch. Their names also appear in the log lines that a
    // watch writes, for example "Probe Probe.CountChanged 250".
    static const EventTable& Events() {
        static constexpr WatchableEvent events[] = {
            MakeWatchable<&Probe::CountChanged>("CountChanged"),
            MakeWatchable<&Probe::Reseted>("Reseted"),
        };
        static const EventTable table{events};
        return table;
    }

  private:
    // Goes up in Reset, Add, Scale, Arm and Rename. Spawn, Explode, Drain and Pace leave it alone,
    // so a session that mixes them must count just the first five.
    int calls_ = 0;
};

// With no parent given the object stays at the root of the scene.
GameObject& AddLabel(Engine& engine, std::string name, std::string text,
                     GameObject* parent = nullptr) {
    GameObject& object = engine.CreateObject(std::move(name));
    object.SetParent(parent, false);
    object.AddComponent<Text>().SetText(std::move(text));
    return object;
}

Button& AddButton(Engine& engine, std::string name) {
    return engine.CreateObject(std::move(name)).AddComponent<Button>();
}

// Builds the scene that the tables take for granted. Names, texts, limits and the order of
// creation all show up in expected answers, so a change here usually needs a change there.
void BuildLab(Engine& engine, int* destroyCount) {
    GameObject& probe = engine.CreateObject("Probe");
    probe.transform().SetPosition({1, 2, 3});
    probe.AddComponent<Probe>().destroyCount = destroyCount;

    AddLabel(engine, "Label", "hello");
    GameObject& panel = engine.CreateObject("Panel");
    // The panel itself is switched off, and its child is not. Finding PanelText still answers
    // inactive, because an object counts as active only if its parents are too.
    panel.SetActive(false);
    AddLabel(engine, "PanelText", "inside", &panel);

    Button& button = AddButton(engine, "Btn");
    // A click calls Probe.Add on the probe object with the argument given as text, so one click
    // raises count by 2.
    button.AddBinding({probe.ref(), "Probe", "Add", "2"});
    // The button has no Text of its own. As a child, this label lets "text Btn" answer Press,
    // which shows that the command searches the children too.
    AddLabel(engine, "BtnLabel", "Press", &button.gameObject());
    // Two buttons that refuse a click for different reasons, one locked and one inactive, so each
    // error message has its own case.
    AddButton(engine, "LockedBtn").SetInteractable(false);
    AddButton(engine, "HiddenBtn").gameObject().SetActive(false);

    // Keeps the default range from 0 to 1, so the sessions see 2 cut to 1 and -1 raised to 0.
    engine.CreateObject("Vol").AddComponent<Slider>();
    // Eight characters turn "hello there" into "hello th".
    engine.CreateObject("Name").AddComponent<InputField>().SetCharacterLimit(8);
    // Two objects share a name on purpose. A lookup must give the one created first, so the order
    // of these two lines matters.
    AddLabel(engine, "Twin", "first");
    AddLabel(engine, "Twin", "second");
}

// A driver on a small laboratory scene, stepping a quarter second so times are exact.
class DriverTest : public testing::Test {
  protected:
    // A quarter is exact in binary, so sums of steps carry no rounding error and times can be
    // compared directly.
    static constexpr double kStep = 0.25;

    DriverTest() { Start(Settings()); }

    // Returns a new copy on each call. A test that needs another setup changes one member and
    // passes the result to Start.
    DriverSettings Settings() {
        DriverSettings settings;
        settings.seed = 7;
        settings.step = kStep;
        settings.bootScene = "Lab";
        // One minute before the new year, so moving the clock by 60 seconds changes the minute,
        // hour, day, month and year together.
        settings.wallClockStart = std::chrono::local_days{std::chrono::year{2026} / 12 / 31} +
                                  std::chrono::hours{23} + std::chrono::minutes{59};
        // The callbacks capture the fixture and may run at a later load, so the fixture has to
        // outlive the driver.
        settings.registerScenes = [this](SceneLoader& scenes) {
            // Passes on the address of the counter, which each Lab probe raises when it is
            // destroyed.
            scenes.Register("Lab", [this](Engine& engine) { BuildLab(engine, &destroyed); });
            scenes.Register("Other", [](Engine& engine) { engine.CreateObject("OtherThing"); });
        };
        return settings;
    }

    // Also used to replace a running driver in the middle of a test. References taken from the old
    // engine are invalid afterwards.
    void Start(DriverSettings settings) {
        // Ends the old driver before the new one is built. With the assignment alone, both would
        // exist for a moment.
        driver.reset();
        driver = std::make_unique<HeadlessDriver>(std::move(settings));
    }

    std::string Answer(std::string_view line) { return driver->Execute(line).value_or("<none>"); }

    Engine& engine() { return driver->engine(); }
    // Looks the probe up anew each time, as a load or a restart replaces the object. Neither
    // result is checked, so the Lab must be loaded and its probe alive.
    Probe& probe() { return *engine().FindIncludingInactive("Probe")->GetComponent<Probe>(); }

    // Must stay above driver. Members are destroyed in reverse order, so the driver goes first and
    // its probe can still write to this counter.
    int destroyed = 0;
    std::unique_ptr<HeadlessDriver> driver;
};

struct ErrorCase {
    const char* line;
    const char* answer;
};

// GoogleTest finds this by the argument type and prints the failing command instead of the bytes
// of the struct.
void PrintTo(const ErrorCase& error, std::ostream* out) {
    *out << error.line;
}

class DriverErrors : public DriverTest, public testing::WithParamInterface<ErrorCase> {};

// Each case runs on a new Lab. Besides the exact message, it requires exit status 1 and a correct
// answer to the next command, so an error must neither stop the driver nor change the scene.
TEST_P(DriverErrors, AnswersTheErrorAndGoesOn) {
    EXPECT_EQ(Answer(GetParam().line), GetParam().answer);
    EXPECT_EQ(driver->exitStatus(), 1);
    EXPECT_EQ(Answer("scene"), "Lab");
}

// Some cases look alike but fail at different stages. For an int, "two" can't be read at all,
// while 3000000000 reads as a number but exceeds the type, hence the different messages. 1e39 is
// refused because the largest float is about 3.4e38. A tick of 1e12 seconds would need 4e12 frames
// and meets the limit of 1000000 per command. Waiting for Panel runs out although the object
// exists, since an inactive one doesn't count. Calls and watches check the object first, then the
// component, then the member.
INSTANTIATE_TEST_SUITE_P(
    Commands, DriverErrors,
    testing::Values(
        ErrorCase{"fly", "error: unknown command \"fly\""},
        ErrorCase{"TICK 1", "error: unknown command \"TICK\""},
        // time
        ErrorCase{"tick", "error: usage: tick SECONDS"},
        ErrorCase{"tick 1 2", "error: usage: tick SECONDS"},
        ErrorCase{"tick soon", "error: \"soon\" is not a number of seconds"},
        ErrorCase{"tick nan", "error: \"nan\" is not a number of seconds"},
        ErrorCase{"tick -1", "error: seconds must not be negative"},
        ErrorCase{"tick 1e12", "error: that is more than 1000000 frames for one command"},
        ErrorCase{"frames", "error: usage: frames N"},
        ErrorCase{"frames 0", "error: the frame count must be at least 1"},
        ErrorCase{"frames -3", "error: the frame count must be at least 1"},
        ErrorCase{"frames 1.5", "error: \"1.5\" is not a whole number"},
        ErrorCase{"frames 1000001", "error: that is more than 1000000 frames for one command"},
        ErrorCase{"wait Spawned", "error: usage: wait NAME SECONDS"},
        ErrorCase{"wait Spawned later", "error: \"later\" is not a number of seconds"},
        ErrorCase{"wait Spawned -2", "error: seconds must not be negative"},
        ErrorCase{"wait Nobody 0.5", "error: no active \"Nobody\" after 0.5 s"},
        ErrorCase{"wait Panel 0.25", "error: no active \"Panel\" after 0.25 s"},
        // scenes and objects
        ErrorCase{"scene Lab", "error: usage: scene"}, ErrorCase{"load", "error: usage: load NAME"},
        ErrorCase{"load Nowhere", "error: no scene named \"Nowhere\""},
        ErrorCase{"find", "error: usage: find NAME"},
        ErrorCase{"find two words", "error: usage: find NAME"},
        // widgets
        ErrorCase{"text", "error: usage: text NAME"},
        ErrorCase{"text Nobody", "error: no object named \"Nobody\""},
        ErrorCase{"text Probe", "error: \"Probe\" has no Text, nor its children"},
        ErrorCase{"click Nobody", "error: no object named \"Nobody\""},
        ErrorCase{"click Label", "error: \"Label\" has no Button"},
        ErrorCase{"click LockedBtn", "error: \"LockedBtn\" is not interactable"},
        ErrorCase{"click HiddenBtn", "error: \"HiddenBtn\" is inactive"},
        ErrorCase{"slider Vol", "error: usage: slider NAME VALUE"},
        ErrorCase{"slider Nobody 1", "error: no object named \"Nobody\""},
        ErrorCase{"slider Label 1", "error: \"Label\" has no Slider"},
        ErrorCase{"slider Vol loud", "error: \"loud\" is not a number"},
        ErrorCase{"slider Vol 1e39", "error: \"1e39\" is not a number"},
        ErrorCase{"input", "error: usage: input NAME TEXT"},
        ErrorCase{"input Nobody hi", "error: no object named \"Nobody\""},
        ErrorCase{"input Label hi", "error: \"Label\" has no InputField"},
        // pictures need the window
        ErrorCase{"screenshot", "error: usage: screenshot FILE"},
        ErrorCase{"screenshot shot.png", "error: no window to photograph (run without --headless)"},
        // operations
        ErrorCase{"call Probe Probe", "error: usage: call NAME COMPONENT OPERATION [ARG]"},
        ErrorCase{"call Nobody Probe Reset", "error: no object named \"Nobody\""},
        ErrorCase{"call Probe Slider Reset", "error: \"Probe\" has no component \"Slider\""},
        ErrorCase{"call Probe Probe Fly", "error: Probe has no operation \"Fly\""},
        ErrorCase{"call Probe GameObject SetActive false",
                  "error: GameObject is not a component and has no operations"},
        ErrorCase{"call Probe Transform Translate",
                  "error: Transform is not a component and has no operations"},
        ErrorCase{"call Probe Probe Reset now", "error: Probe.Reset takes no argument"},
        ErrorCase{"call Probe Probe Add", "error: Probe.Add needs an argument (int)"},
        ErrorCase{"call Probe Probe Add two", "error: \"two\" is not a valid int"},
        ErrorCase{"call Probe Probe Add 3000000000",
                  "error: Probe.Add refused the argument \"3000000000\""},
        ErrorCase{"call Probe Probe Scale x", "error: \"x\" is not a valid float"},
        ErrorCase{"call Probe Probe Arm maybe", "error: \"maybe\" is not a valid bool"},
        ErrorCase{"call Probe Probe Explode", "error: the command broke off: boom"},
        ErrorCase{"call Probe Probe Drain 1", "error: only 0 to drain"},
        ErrorCase{"call Probe Probe Pace 0", "error: no laps to pace"},
        // help and listings
        ErrorCase{"help nope", "error: unknown command \"nope\""},
        ErrorCase{"help tick frames", "error: usage: help [COMMAND]"},
        ErrorCase{"fields Nobody Probe", "error: no object named \"Nobody\""},
        ErrorCase{"fields Probe Slider", "error: \"Probe\" has no component \"Slider\""},
        ErrorCase{"fields - Probe", "error: no static holder named \"Probe\""},
        ErrorCase{"components Nobody", "error: no object named \"Nobody\""},
        // watches
        ErrorCase{"watch Probe Probe", "error: usage: watch NAME COMPONENT EVENT"},
        ErrorCase{"watch Nobody Probe CountChanged", "error: no object named \"Nobody\""},
        ErrorCase{"watch Probe Slider CountChanged",
                  "error: \"Probe\" has no component \"Slider\""},
        ErrorCase{"watch Probe Probe Exploded", "error: Probe has no watchable event \"Exploded\""},
        ErrorCase{"unwatch Probe Probe CountChanged",
                  "error: not watching Probe Probe.CountChanged"},
        // pause and time scale
        ErrorCase{"resume", "error: the game is not paused"},
        ErrorCase{"pause now", "error: usage: pause"},
        ErrorCase{"timescale -1", "error: \"-1\" is not a time scale from 0 to 100"},
        ErrorCase{"timescale 101", "error: \"101\" is not a time scale from 0 to 100"},
        ErrorCase{"timescale nan", "error: \"nan\" is not a time scale from 0 to 100"},
        ErrorCase{"timescale fast", "error: \"fast\" is not a time scale from 0 to 100"},
        // static holders
        ErrorCase{"get - Nothing TotalCoin", "error: no static holder named \"Nothing\""},
        ErrorCase{"get - GlobalValue Coins", "error: GlobalValue: no field named \"Coins\""},
        ErrorCase{"set - GlobalValue TotalCoin lots", "error: \"lots\" is not a valid int"},
        ErrorCase{"call - GlobalValue TotalCoin", "error: no object named \"-\""},
        // fields
        ErrorCase{"get Probe Probe", "error: usage: get NAME COMPONENT FIELD"},
        ErrorCase{"get Probe Probe count extra", "error: usage: get NAME COMPONENT FIELD"},
        ErrorCase{"get Nobody Probe count", "error: no object named \"Nobody\""},
        ErrorCase{"get Probe Slider value", "error: \"Probe\" has no component \"Slider\""},
        ErrorCase{"get Probe Probe weight", "error: Probe: no field named \"weight\""},
        ErrorCase{"get Probe Probe count.low", "error: Probe: field \"count\" has no fields"},
        ErrorCase{"get Probe Probe limits.mid", "error: Probe: no field named \"mid\""},
        ErrorCase{"get Probe Transform size", "error: Transform: no field named \"size\""},
        ErrorCase{"set Probe Probe count", "error: usage: set NAME COMPONENT FIELD VALUE"},
        ErrorCase{"set Probe Probe count many", "error: \"many\" is not a valid int"},
        ErrorCase{"set Probe Probe count 3000000000",
                  "error: \"3000000000\" does not fit field \"count\""},
        ErrorCase{"set Probe Probe calls 3", "error: field \"calls\" is read-only"},
        ErrorCase{"set Probe Probe limits 1", "error: field \"limits\" is read-only"},
        ErrorCase{"set Probe Probe samples 4", "error: field \"samples\" is read-only"},
        ErrorCase{"set Probe Probe mode Flying", "error: \"Flying\" is not a valid enum"},
        ErrorCase{"set Probe Probe mode 7", "error: \"7\" does not fit field \"mode\""},
        ErrorCase{"set Probe Probe target Nobody", "error: no object named \"Nobody\""},
        ErrorCase{"set Probe Probe display Probe",
                  "error: \"Probe\" does not fit field \"display\""},
        ErrorCase{"set Probe Transform position 1 2", "error: \"1 2\" is not a valid vec3"},
        ErrorCase{"set Probe Transform forward 0 0 1", "error: field \"forward\" is read-only"},
        ErrorCase{"set Probe GameObject activeInHierarchy false",
                  "error: field \"activeInHierarchy\" is read-only"},
        // input and the session
        ErrorCase{"touch began 0 1", "error: usage: touch began|moved|ended|cancelled FINGER X Y"},
        ErrorCase{"touch pressed 0 1 2",
                  "error: \"pressed\" is not a touch phase (began, moved, ended, cancelled)"},
        ErrorCase{"touch began one 1 2", "error: \"one\" is not a finger number"},
        ErrorCase{"touch began 0 left 2", "error: \"left 2\" is not a position in pixels"},
        ErrorCase{"touch began 0 1 1e40", "error: \"1 1e40\" is not a position in pixels"},
        ErrorCase{"axis Horizontal", "error: usage: axis NAME VALUE"},
        ErrorCase{"axis Horizontal full", "error: \"full\" is not a number"},
        ErrorCase{"button", "error: usage: button NAME"},
        ErrorCase{"button Fire Reload", "error: usage: button NAME"},
        ErrorCase{"log all", "error: usage: log"}, ErrorCase{"quit now", "error: usage: quit"},
        // the wall clock
        ErrorCase{"clock 60", "error: \"60\" is not +SECONDS or -SECONDS"},
        ErrorCase{"clock +1.5", "error: \"+1.5\" is not +SECONDS or -SECONDS"},
        ErrorCase{"clock +soon", "error: \"+soon\" is not +SECONDS or -SECONDS"},
        ErrorCase{"clock + 60", "error: usage: clock [+SECONDS|-SECONDS]"},
        // saved values
        ErrorCase{"prefs get", "error: usage: prefs get|set|delete KEY [KIND VALUE]"},
        ErrorCase{"prefs get A B",
                  "error: usage: prefs get KEY | prefs set KEY int|float|text VALUE | prefs "
                  "delete KEY"},
        ErrorCase{"prefs set UserCoin int",
                  "error: usage: prefs get KEY | prefs set KEY int|float|text VALUE | prefs "
                  "delete KEY"},
        ErrorCase{"prefs set UserCoin int many", "error: \"many\" is not an int"},
        ErrorCase{"prefs set UserCoin int 1 2", "error: \"1 2\" is not an int"},
        ErrorCase{"prefs set Volume float 1e39", "error: \"1e39\" is not a float"},
        ErrorCase{"prefs set UserCoin long 5",
                  "error: the kind must be int, float or text, got \"long\""}));

// The lines run in order on one driver, so an answer may depend on those before it.
struct SessionCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> exchanges;  // line, answer
};

void PrintTo(const SessionCase& session, std::ostream* out) {
    *out << session.name;
}

class DriverAnswers : public DriverTest, public testing::WithParamInterface<SessionCase> {};

// The exit status must still be 0 at the end, so a session can't contain a line that answers with
// an error; those belong in the other table.
TEST_P(DriverAnswers, AnswerEachCommandInTurn) {
    for (const auto& [line, answer] : GetParam().exchanges) {
        // Adds the command to the failure text, as the case name alone doesn't tell which exchange
        // went wrong.
        EXPECT_EQ(Answer(line), answer) << line;
    }
    EXPECT_EQ(driver->exitStatus(), 0);
}

// A tick runs whole frames: 0.1 s and 0 s both take one, and 0.4 s takes two. In Call, count goes
// 5, 4, 5 through Add, Drain and Add, then to 0 by Reset and 2 by the click; calls reads 6 because
// Drain and Pace aren't counted. In Watch, log hands over its lines and empties them, so the
// second log shows nothing once CountChanged is unwatched. StaticHolders shows that fields and
// saved keys differ in name: TotalCoin is saved as TotalCoins, and TotalDiamond reads TotalGold.
INSTANTIATE_TEST_SUITE_P(
    Sessions, DriverAnswers,
    testing::Values(
        SessionCase{"Clock",
                    {{"clock", "2026-12-31 23:59:00"},
                     {"clock +60", "2027-01-01 00:00:00"},
                     {"tick 2", "ok 8 frames"},
                     {"clock", "2027-01-01 00:00:02"},
                     {"clock -3600", "2026-12-31 23:00:02"}}},
        SessionCase{"Prefs",
                    {{"prefs get UserCoin", "(missing)"},
                     {"prefs set UserCoin int 250", "250"},
                     {"prefs get UserCoin", "250"},
                     {"prefs set UserCoin text 250 coins", "250 coins"},
                     {"prefs set Volume float 0.25", "0.25"},
                     {"prefs set Name text", ""},
                     {"prefs delete UserCoin", "ok deleted UserCoin"},
                     {"prefs get UserCoin", "(missing)"}}},
        SessionCase{"Find",
                    {{"find Probe", "active"},
                     {"find Panel", "inactive"},
                     {"find PanelText", "inactive"},
                     {"find Nobody", "missing"}}},
        SessionCase{"Text",
                    {{"text Label", "hello"},
                     {"text Btn", "Press"},
                     {"text Panel", "inside"},
                     {"text Twin", "first"}}},
        SessionCase{"Click", {{"click Btn", "ok clicked Btn"}, {"get Probe Probe count", "2"}}},
        SessionCase{"Slider",
                    {{"slider Vol 0.25", "0.25"}, {"slider Vol 2", "1"}, {"slider Vol -1", "0"}}},
        SessionCase{"Input",
                    {{"input Name hello there", "hello th"},
                     {"input Name  a  b ", "a  b"},
                     {"input Name", ""}}},
        SessionCase{"Get",
                    {{"get Probe Probe count", "0"},
                     {"get Probe Probe speed", "1.5"},
                     {"get Probe Probe label", "two\\nlines"},
                     {"get Probe Probe mode", "Scan"},
                     {"get Probe Probe limits", "{low=0, high=10}"},
                     {"get Probe Probe limits.high", "10"},
                     {"get Probe Probe target", "null"},
                     {"get Probe Probe samples", "[1, 2, 3]"},
                     {"get Probe Transform position", "(1, 2, 3)"},
                     {"get Probe GameObject name", "Probe"},
                     {"get Panel GameObject active", "false"},
                     {"get Vol Slider maxValue", "1"}}},
        SessionCase{"SetPlainFields",
                    {{"set Probe Probe count 7", "7"},
                     {"set Probe Probe speed 0.1", "0.1"},
                     {"set Probe Probe label hello  world", "hello  world"},
                     {"set Probe Probe mode Track", "Track"},
                     {"set Probe Probe mode 0", "Idle"},
                     {"set Probe Probe limits.high 20", "20"},
                     {"get Probe Probe limits", "{low=0, high=20}"},
                     {"set Probe Transform position (4, 5, 6)", "(4, 5, 6)"},
                     {"set Vol Slider value 3", "1"}}},
        SessionCase{"SetReferences",
                    {{"set Probe Probe target Panel", "Panel"},
                     {"set Probe Probe display Label", "Label"},
                     {"set Probe Probe target null", "null"}}},
        SessionCase{"SetGameObject",
                    {{"set Label GameObject active false", "false"},
                     {"find Label", "inactive"},
                     {"set Label GameObject name Caption", "Caption"},
                     {"find Label", "missing"},
                     {"text Caption", "hello"}}},
        SessionCase{"Call",
                    {{"call Probe Probe Add 5", "ok called Probe.Add"},
                     {"call Probe Probe Scale 2", "ok called Probe.Scale"},
                     {"call Probe Probe Rename new  name", "ok called Probe.Rename"},
                     {"call Probe Probe Arm false", "ok called Probe.Arm"},
                     {"call Probe Probe Drain 1", "ok called Probe.Drain"},
                     {"call Probe Probe Add 1", "ok called Probe.Add"},
                     {"call Probe Probe Pace 2", "1.5"},
                     {"get Probe Probe count", "5"},
                     {"get Probe Probe speed", "3"},
                     {"get Probe Probe label", "new  name"},
                     {"get Probe Probe mode", "Idle"},
                     {"call Probe Probe Reset", "ok called Probe.Reset"},
                     {"get Probe Probe calls", "6"},
                     {"call Btn Button Click", "true"},
                     {"get Probe Probe count", "2"}}},
        SessionCase{"Time",
                    {{"tick 1", "ok 4 frames"},
                     {"tick 0.1", "ok 1 frame"},
                     {"tick 0", "ok 1 frame"},
                     {"tick 0.4", "ok 2 frames"},
                     {"frames 3", "ok 3 frames"}}},
        SessionCase{"Wait",
                    {{"find Spawned", "missing"},
                     {"wait Spawned 2", "ok after 0.75 s"},
                     {"wait Spawned 2", "ok after 0 s"}}},
        SessionCase{"Load",
                    {{"load Other", "ok scene Other"},
                     {"scene", "Other"},
                     {"find OtherThing", "active"},
                     {"find Probe", "missing"}}},
        SessionCase{"Help",
                    {{"help tick", "tick SECONDS: runs SECONDS worth of frames, at least one"},
                     {"help call",
                      "call NAME COMPONENT OPERATION [ARG]: calls an operation; "
                      "answers its value or refusal"},
                     {"help quit", "quit: stops the run"}}},
        SessionCase{"Fields",
                    {{"fields Probe Probe",
                      "fields: count int, speed float, label text, mode enum Idle|Scan|Track, "
                      "limits record, target object, display component, samples list read-only, "
                      "calls int "
                      "read-only; operations: Spawn(), Reset(), Add(int), Scale(float), "
                      "Arm(bool), Rename(text), Explode(), Drain(int), Pace(int) -> float; "
                      "events: CountChanged(int), Reseted()"},
                     {"fields Probe Transform",
                      "fields: localPosition vec3, localEulerAngles vec3, localScale vec3, "
                      "position vec3, eulerAngles vec3, forward vec3 read-only"},
                     {"fields Vol Slider",
                      "fields: minValue float, maxValue float, wholeNumbers bool, value float; "
                      "operations: none; events: none"}}},
        SessionCase{"Components",
                    {{"components Probe", "Probe"},
                     {"components Btn", "Button"},
                     {"components Panel", "none"}}},
        SessionCase{
            "Watch",
            {{"watch Probe Probe CountChanged", "ok watching Probe Probe.CountChanged"},
             {"watch Probe Probe Reseted", "ok watching Probe Probe.Reseted"},
             {"log", "[]"},
             {"call Probe Probe Add 250", "ok called Probe.Add"},
             {"click Btn", "ok clicked Btn"},
             {"call Probe Probe Reset", "ok called Probe.Reset"},
             {"log",
              "[\"Probe Probe.CountChanged 250\",\"Probe Probe.CountChanged "
              "252\",\"Probe Probe.Reseted\"]"},
             {"unwatch Probe Probe CountChanged", "ok stopped watching Probe Probe.CountChanged"},
             {"call Probe Probe Add 1", "ok called Probe.Add"},
             {"log", "[]"},
             {"watch Probe Probe CountChanged", "ok watching Probe Probe.CountChanged"}}},
        SessionCase{"TimeScale",
                    {{"timescale", "1"},
                     {"timescale 0.5", "0.5"},
                     {"tick 1", "ok 4 frames"},
                     {"timescale 0", "0"},
                     {"timescale", "0"}}},
        SessionCase{"StaticHolders",
                    {{"get - GlobalValue TotalCoin", "0"},
                     {"set - GlobalValue TotalCoin 40", "40"},
                     {"prefs get TotalCoins", "40"},
                     {"prefs set TotalGold int 9", "9"},
                     {"get - GlobalValue TotalDiamond", "9"},
                     {"fields - GlobalValue",
                      "fields: GameRated int, PlayerIndex int, TotalCoin int, TotalDiamond int, "
                      "CurrentLevelIndex int, MusicHandler int, SoundHandler int"}}},
        SessionCase{"Quit", {{"quit", "ok bye"}}}));

TEST_F(DriverTest, HelpListsEveryCommandOfTheTableWithItsUsage) {
    const std::string all = Answer("help");
    // An answer takes one line, so even the full list may not contain a line break.
    EXPECT_EQ(all.find('\n'), std::string::npos);
    for (const std::string_view name : {"tick", "get", "watch", "help", "timescale", "quit"}) {
        EXPECT_NE(all.find(std::string(name)), std::string::npos) << name;
    }
    // The separators on both sides prove that the usage is an entry of its own, with others before
    // and after it.
    EXPECT_NE(all.find("; call NAME COMPONENT OPERATION [ARG]; "), std::string::npos);
}

// The second pause is an error and must not reach the hook again, so the probe records exactly one
// true and one false.
TEST_F(DriverTest, PauseAndResumeReachEveryComponentsHook) {
    EXPECT_EQ(Answer("pause"), "ok paused");
    EXPECT_EQ(Answer("pause"), "error: the game is paused already");
    EXPECT_EQ(Answer("resume"), "ok resumed");
    EXPECT_EQ(probe().pauses, (std::vector<bool>{true, false}));
}

// Four frames of 0.25 s give 1 s of unscaled time and, at half speed, 0.5 s of game time. The
// scale doesn't change the number of frames.
TEST_F(DriverTest, TheTimeScaleSlowsGameTimeOnly) {
    EXPECT_EQ(Answer("timescale 0.5"), "0.5");
    Answer("tick 1");
    EXPECT_DOUBLE_EQ(engine().time().time(), 0.5);
    EXPECT_DOUBLE_EQ(engine().time().unscaledTime(), 1.0);
}

TEST_F(DriverTest, AWatchEndsWithItsObject) {
    EXPECT_EQ(Answer("watch Probe Probe CountChanged"), "ok watching Probe Probe.CountChanged");
    engine().Destroy(*engine().FindIncludingInactive("Probe"));
    // Destruction is complete after a frame, so this one must run before the name is looked up
    // again.
    Answer("frames 1");
    // The object is looked up before the watch, so the message names the missing object and not
    // the missing watch.
    EXPECT_EQ(Answer("unwatch Probe Probe CountChanged"), "error: no object named \"Probe\"");
    // A new object of the same name is a new watch, not the old one.
    engine().CreateObject("Probe").AddComponent<Probe>();
    EXPECT_EQ(Answer("unwatch Probe Probe CountChanged"),
              "error: not watching Probe Probe.CountChanged");
    EXPECT_EQ(Answer("watch Probe Probe CountChanged"), "ok watching Probe Probe.CountChanged");
    EXPECT_EQ(Answer("call Probe Probe Add 3"), "ok called Probe.Add");
    // Exactly one line, so the watch on the destroyed probe doesn't report alongside the new one.
    EXPECT_EQ(Answer("log"), "[\"Probe Probe.CountChanged 3\"]");
}

// The boot scene is loaded while the driver is being constructed, so commands find it with the
// frame count still at 0.
TEST_F(DriverTest, BootsIntoTheBootSceneBeforeAnyFrame) {
    EXPECT_EQ(Answer("scene"), "Lab");
    EXPECT_EQ(engine().time().frameCount(), 0u);
    EXPECT_EQ(driver->step(), kStep);
}

// Such lines give no answer, which differs from an empty one, and run no frame even when the
// comment contains a command.
TEST_F(DriverTest, SkipsBlankLinesAndComments) {
    EXPECT_FALSE(driver->Execute("").has_value());
    EXPECT_FALSE(driver->Execute("  # tick 5").has_value());
    EXPECT_EQ(engine().time().frameCount(), 0u);
}

TEST_F(DriverTest, EachFrameAdvancesTheClockByExactlyOneStep) {
    Answer("tick 1");
    EXPECT_EQ(engine().time().frameCount(), 4u);
    EXPECT_DOUBLE_EQ(engine().time().unscaledTime(), 1.0);
    EXPECT_FLOAT_EQ(engine().time().deltaTime(), 0.25f);
}

// The first wait stops at the third frame, when Spawned appears. The second finds nothing and uses
// its full second, four more frames, so a wait that fails still moves the game on.
TEST_F(DriverTest, WaitRunsOnlyTheFramesItNeeds) {
    EXPECT_EQ(Answer("wait Spawned 10"), "ok after 0.75 s");
    EXPECT_EQ(engine().time().frameCount(), 3u);
    Answer("wait Nobody 1");
    EXPECT_EQ(engine().time().frameCount(), 7u);
}

// Load runs a frame itself, so its answer comes when the new scene is in place and the old probe
// has had its OnDestroy.
TEST_F(DriverTest, LoadRunsOneFrameAndTheOldSceneIsDestroyed) {
    Answer("load Other");
    EXPECT_EQ(engine().time().frameCount(), 1u);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DriverTest, LogAnswersTheLinesSinceTheLastLogAsJson) {
    // Empties the log first, so lines written while booting don't mix with the two below.
    Answer("log");
    engine().log().Info("first");
    // Holds quotes and a backslash, the characters that JSON must escape; both appear with a
    // backslash before them in the answer.
    engine().log().Warning("say \"hi\"\\");
    EXPECT_EQ(Answer("log"), R"(["first","say \"hi\"\\"])");
    EXPECT_EQ(Answer("log"), "[]");
}

// A touch command queues the event, and the input shows it from the next frame on. Finger numbers
// are kept as given, so finger 3 is found as 3.
TEST_F(DriverTest, TouchesReachTheGameOnTheNextFrame) {
    EXPECT_EQ(Answer("touch began 3 10 20"), "ok");
    EXPECT_EQ(engine().input().touchCount(), 0);
    Answer("frames 1");
    const Touch* touch = engine().input().FindTouch(3);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->phase, TouchPhase::Began);
    EXPECT_EQ(touch->position, glm::vec2(10, 20));

    Answer("touch moved 3 15 20.5");
    Answer("frames 1");
    EXPECT_EQ(engine().input().FindTouch(3)->phase, TouchPhase::Moved);
    // The movement since the last frame: 15 - 10 = 5 and 20.5 - 20 = 0.5.
    EXPECT_EQ(engine().input().FindTouch(3)->deltaPosition, glm::vec2(5, 0.5f));

    // An ended touch stays visible for one frame, so the game can see the Ended phase. The frame
    // after that no longer has it.
    Answer("touch ended 3 15 20.5");
    Answer("frames 1");
    EXPECT_EQ(engine().input().FindTouch(3)->phase, TouchPhase::Ended);
    // Finger 4 begins and is cancelled between the same two frames. The game sees just the last
    // phase, Cancelled.
    Answer("touch began 4 0 0");
    Answer("touch cancelled 4 1 1");
    Answer("frames 1");
    EXPECT_EQ(engine().input().FindTouch(3), nullptr);
    EXPECT_EQ(engine().input().FindTouch(4)->phase, TouchPhase::Cancelled);
}

// An axis keeps its value until it is set again, while a button counts as pressed for the one
// frame after the command. Neither is visible before a frame has run.
TEST_F(DriverTest, AxesHoldAndButtonsArePressedForOneFrame) {
    EXPECT_EQ(Answer("axis Horizontal -0.5"), "ok");
    EXPECT_EQ(Answer("button Fire"), "ok");
    EXPECT_FALSE(engine().input().GetButtonDown("Fire"));
    Answer("frames 1");
    EXPECT_FLOAT_EQ(engine().input().GetAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(engine().input().GetButtonDown("Fire"));
    Answer("frames 1");
    EXPECT_FALSE(engine().input().GetButtonDown("Fire"));
    EXPECT_FLOAT_EQ(engine().input().GetAxis("Horizontal"), -0.5f);
}

TEST_F(DriverTest, ReferencesSetByNamePointAtThatObject) {
    Answer("set Probe Probe target Panel");
    // The display field holds a Text, not an object, so the driver takes the component from the
    // named object. Of the two Twins it uses the first.
    Answer("set Probe Probe display Twin");
    EXPECT_EQ(probe().target.get(), engine().FindIncludingInactive("Panel"));
    EXPECT_EQ(probe().display->text(), "first");
}

// The status stays 1 after the bad command, even though a later quit succeeds. The last line is
// not answered, as reading stops at quit, and the blank line and the comment leave no trace in the
// output.
TEST_F(DriverTest, RunAnswersEveryCommandAndStopsAtQuit) {
    std::istringstream in("scene\n\n# comment\nfly\nquit\nscene\n");
    std::ostringstream out;
    EXPECT_EQ(driver->Run(in, out), 1);
    EXPECT_EQ(out.str(), "Lab\nerror: unknown command \"fly\"\nok bye\n");
    EXPECT_TRUE(driver->quitRequested());
}

TEST_F(DriverTest, RunWithEchoPrintsEachCommandFirst) {
    DriverSettings settings = Settings();
    settings.echoCommands = true;
    Start(std::move(settings));
    // Covers outer spaces, a carriage return and a last line without a line break. The echo drops
    // the spaces around the command and the carriage return but keeps the inner spaces as typed.
    std::istringstream in("  find   Probe  \r\ntick 0.5");
    std::ostringstream out;
    EXPECT_EQ(driver->Run(in, out), 0);
    EXPECT_EQ(out.str(), "> find   Probe\nactive\n> tick 0.5\nok 2 frames\n");
}

// Reaching the end of the input does not tear the scene down, so the counter is still 0 after Run.
// Destroying the driver is what raises it.
TEST_F(DriverTest, DestroyingTheDriverRunsEveryOnDestroy) {
    std::istringstream in("tick 1\n");
    std::ostringstream out;
    driver->Run(in, out);
    EXPECT_EQ(destroyed, 0);
    driver.reset();
    EXPECT_EQ(destroyed, 1);
}

// Compares the first draw of two generators with the same seed. It holds only while neither
// booting nor building the Lab draws a number, as that would shift the sequence.
TEST_F(DriverTest, SeedsTheEngine) {
    Random expected(7);
    EXPECT_EQ(engine().random().Range(0, 1000000), expected.Range(0, 1000000));
}

class DriverBadStep : public DriverTest, public testing::WithParamInterface<double> {};

// An unusable step doesn't stop the driver: it uses 1/60 s and writes a log line. One second must
// then be 60 frames exactly, although 1/60 has no exact binary form.
TEST_P(DriverBadStep, FallsBackToSixtyFramesASecondWithALogLine) {
    DriverSettings settings = Settings();
    settings.step = GetParam();
    Start(std::move(settings));
    EXPECT_DOUBLE_EQ(driver->step(), 1.0 / 60.0);
    EXPECT_TRUE(engine().log().Contains("refused"));
    EXPECT_EQ(Answer("tick 1"), "ok 60 frames");
}

// Covers zero, a negative step, one that is too long, and the two values that are not finite.
INSTANTIATE_TEST_SUITE_P(Steps, DriverBadStep,
                         testing::Values(0.0, -0.5, 1.5, std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity()));

// The driver starts without a scene, so the scene name is empty and lookups answer missing. The
// registered scenes are still known, so a later load works.
TEST_F(DriverTest, AnUnknownBootSceneIsLoggedAndCommandsStillRun) {
    DriverSettings settings = Settings();
    settings.bootScene = "Nowhere";
    Start(std::move(settings));
    EXPECT_TRUE(engine().log().Contains("Nowhere"));
    EXPECT_EQ(Answer("scene"), "");
    EXPECT_EQ(Answer("find Probe"), "missing");
    EXPECT_EQ(Answer("load Lab"), "ok scene Lab");
}

}  // namespace
}  // namespace longshot
