/*
 * Looks up objects by name and by slash-separated path in a small tree, mostly through driver
 * commands and once through ObjectPath directly. HeadlessDriver boots the Panels scene, which
 * BuildPanels fills, and Answer runs one command line and returns its reply. A path may begin at
 * any object, not just at a root, but each further step must be a direct child. Where several
 * objects match, the oldest is taken unless an active one is wanted, so the order of creation in
 * BuildPanels is part of what is tested.
 */
#include "app/ObjectPath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/DriverSettings.h"
#include "app/HeadlessDriver.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

GameObject& Child(Engine& engine, std::string name, GameObject* parent) {
    GameObject& object = engine.CreateObject(std::move(name));
    object.SetParent(parent, false);
    return object;
}

void AddText(GameObject& object, std::string text) {
    object.AddComponent<Text>().SetText(std::move(text));
}

// Two panels that share widget names, as the top bar and a popup do: TopBar/CoinText,
// Exchange/Body/CoinText (hidden), and a third CoinText of the same name under Exchange/Body
// that is active, so the oldest-first rule is seen.
void BuildPanels(Engine& engine) {
    GameObject& bar = engine.CreateObject("TopBar");
    AddText(Child(engine, "CoinText", &bar), "250");
    GameObject& exchange = engine.CreateObject("Exchange");
    GameObject& body = Child(engine, "Body", &exchange);
    // Created before its visible twin, so a lookup that ignores the active state must give this
    // one.
    GameObject& hidden = Child(engine, "CoinText", &body);
    AddText(hidden, "hidden 10");
    hidden.SetActive(false);
    AddText(Child(engine, "CoinText", &body), "shown 70");
    GameObject& button = Child(engine, "ExchangeBtn", &body);
    button.AddComponent<Button>();
    AddText(Child(engine, "Label", &button), "Exchange");
    // A name that is a step elsewhere: a second "Body", at the root.
    AddText(engine.CreateObject("Body"), "lonely");
}

class ObjectPathTest : public testing::Test {
  protected:
    ObjectPathTest() {
        // The driver takes the settings over when it is made, so the boot scene and its builder
        // have to be set first.
        DriverSettings settings;
        settings.bootScene = "Panels";
        settings.registerScenes = [](SceneLoader& scenes) {
            scenes.Register("Panels", &BuildPanels);
        };
        driver = std::make_unique<HeadlessDriver>(std::move(settings));
    }

    std::string Answer(std::string_view line) { return driver->Execute(line).value_or("<none>"); }

    std::unique_ptr<HeadlessDriver> driver;
};

struct Exchange {
    const char* line;
    const char* answer;
};

TEST_F(ObjectPathTest, EveryCommandThatTakesANameTakesAPath) {
    // The rows run in order on one driver: the set row turns 250 into 300, and the row after it
    // reads that back by plain name. Counting includes hidden objects, so Body/CoinText gives 2,
    // and a path with no match counts 0 without an error.
    const Exchange exchanges[] = {
        {"text CoinText", "250"},
        {"text TopBar/CoinText", "250"},
        {"text Exchange/Body/CoinText", "hidden 10"},
        {"text Body/CoinText", "hidden 10"},
        {"text Exchange/Body/ExchangeBtn/Label", "Exchange"},
        {"get Exchange/Body/CoinText GameObject active", "false"},
        {"set TopBar/CoinText Text text 300", "300"},
        {"text CoinText", "300"},
        {"click Body/ExchangeBtn", "ok clicked Body/ExchangeBtn"},
        {"components Exchange/Body/ExchangeBtn", "Button"},
        {"get Exchange/Body/ExchangeBtn Transform localPosition", "(0, 0, 0)"},
        {"count Body/CoinText", "2"},
        {"count Exchange/CoinText", "0"},
        {"wait Body/CoinText 0", "ok after 0 s"},
    };
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.line);
        EXPECT_EQ(Answer(exchange.line), exchange.answer);
    }
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(ObjectPathTest, FindSaysHowManyShareANameOrPath) {
    // The state is that of the oldest match and the number covers them all. CoinText finds the top
    // bar's active one first of 3, while Body/CoinText finds the hidden one first of 2. A path
    // with an empty step is simply missing here, where other commands call it an error.
    const Exchange exchanges[] = {
        {"find CoinText", "active (3 named CoinText; use a path)"},
        {"find Body/CoinText", "inactive (2 at Body/CoinText; use a longer path)"},
        {"find TopBar/CoinText", "active"},
        {"find Body", "active (2 named Body; use a path)"},
        {"find Exchange/Body", "active"},
        {"find TopBar/Body", "missing"},
        {"find Exchange//Body", "missing"},
    };
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.line);
        EXPECT_EQ(Answer(exchange.line), exchange.answer);
    }
}

TEST_F(ObjectPathTest, APathThatNamesNothingIsRefusedAsSuch) {
    // Two refusals are kept apart: a well-formed path that matches nothing, and one with an empty
    // step, whether the extra slash leads, trails or is doubled.
    const Exchange exchanges[] = {
        // Each step must be a child of the one before, not any descendant.
        {"text Exchange/CoinText", "error: no object at path \"Exchange/CoinText\""},
        {"text TopBar/CoinText/More", "error: no object at path \"TopBar/CoinText/More\""},
        {"click Exchange//ExchangeBtn",
         "error: \"Exchange//ExchangeBtn\" is not a path: a step is empty"},
        {"get /CoinText Text text", "error: \"/CoinText\" is not a path: a step is empty"},
        {"text TopBar/", "error: \"TopBar/\" is not a path: a step is empty"},
        {"wait Exchange/Body/Nobody 0", "error: no active \"Exchange/Body/Nobody\" after 0 s"},
    };
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.line);
        EXPECT_EQ(Answer(exchange.line), exchange.answer);
    }
    // The failed commands leave the driver's status at 1, which is what a script's caller gets to
    // see.
    EXPECT_EQ(driver->exitStatus(), 1);
}

TEST_F(ObjectPathTest, WaitTakesTheActiveOneOfARepeatedPath) {
    // The oldest Body/CoinText is hidden; wait looks past it to the shown one.
    Engine& engine = driver->engine();
    const ObjectPath path("Body/CoinText");
    // Stops the test here on a null result, as the next line reads through the pointer.
    ASSERT_NE(path.FindActive(engine), nullptr);
    EXPECT_EQ(path.FindActive(engine)->GetComponent<Text>()->text(), "shown 70");
    // Find does not look at the active state, so the same path gives the older, hidden object.
    EXPECT_EQ(path.Find(engine)->GetComponent<Text>()->text(), "hidden 10");
}

}  // namespace
}  // namespace longshot
