/*
 * Builds the splash and main menu scenes object by object in code. RegisterFirstScenes gives the
 * scene loader one build function per scene name. Each build function opens an awake batch, adds
 * an Initializer, then a canvas, and hangs its widgets under that canvas through AddWidget and
 * AddLabel. The Play button reaches MainMenuScreen on the canvas through a binding and not through
 * a direct call.
 */
#include "menus/FirstScene.h"

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "content/LanguageDropdown.h"
#include "content/LanguageItem.h"
#include "content/WordIds.h"
#include "core/Initializer.h"
#include "menus/MainMenuScreen.h"
#include "menus/SplashCountdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Both screens are placeholders for the real ones: just enough widgets for the driver and the
// end-to-end scripts to exercise.

namespace longshot {
namespace {

// Sizes are in pixels of the 1280×720 layout the window scales from.
GameObject& AddWidget(Engine& engine, std::string name, GameObject* parent, glm::vec2 position,
                      glm::vec2 size = {300, 48}) {
    // Each widget gets its RectTransform here, so callers add only what is drawn or clicked;
    // parent may be null, as it is for the two canvases.
    GameObject& object = engine.CreateObject(std::move(name));
    object.SetParent(parent, false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// Returns the Text and not its object, so callers can chain SetFontSize; the object is still
// reached through gameObject().
Text& AddLabel(Engine& engine, std::string name, GameObject* parent, glm::vec2 position,
               std::string text, glm::vec2 size = {600, 60}) {
    Text& label = AddWidget(engine, std::move(name), parent, position, size).AddComponent<Text>();
    label.SetText(std::move(text));
    return label;
}

constexpr glm::vec4 kPanelColour{0.12f, 0.16f, 0.22f, 1};
constexpr glm::vec4 kButtonColour{0.85f, 0.55f, 0.15f, 1};
constexpr glm::vec4 kFieldColour{0.95f, 0.95f, 0.95f, 1};

void BuildSplash(Engine& engine) {
    // Declared first so that it outlives the steps below: the scene's objects and components are
    // added, and fields such as display are set, while the batch is open.
    Engine::AwakeBatch batch(engine);
    engine.CreateObject("Initializer").AddComponent<Initializer>();
    GameObject& canvas = AddWidget(engine, "SplashCanvas", nullptr, {0, 0});
    canvas.AddComponent<Image>().SetColor(kPanelColour);
    AddLabel(engine, "TitleText", &canvas, {0, 80}, "Longshot", {800, 120}).SetFontSize(96);
    Text& countdownText = AddLabel(engine, "CountdownText", &canvas, {0, -60}, "", {200, 80});
    countdownText.SetFontSize(48);
    // The text is created before this line because the countdown needs a reference to it.
    canvas.AddComponent<SplashCountdown>().display = RefTo(countdownText);
}

void BuildMainMenu(Engine& engine) {
    Engine::AwakeBatch batch(engine);
    engine.CreateObject("Initializer").AddComponent<Initializer>();
    GameObject& canvas = AddWidget(engine, "MainMenuCanvas", nullptr, {0, 0});
    canvas.AddComponent<Image>().SetColor(kPanelColour);
    canvas.AddComponent<MainMenuScreen>();
    AddLabel(engine, "MenuTitle", &canvas, {0, 220}, "Main Menu", {800, 80}).SetFontSize(36);

    GameObject& play = AddWidget(engine, "PlayBtn", &canvas, {0, 110}, {280, 72});
    play.AddComponent<Image>().SetColor(kButtonColour);
    // The component type and the operation are given as text, which the compiler cannot check, so
    // renaming the operation in MainMenuScreen means changing it here too.
    play.AddComponent<Button>().AddBinding(
        {canvas.ref(), std::string(MainMenuScreen::kTypeName), "Play", ""});
    Text& playLabel = AddLabel(engine, "PlayBtnLabel", &play, {0, 0}, "Play", {280, 72});
    playLabel.SetFontSize(36);
    playLabel.gameObject().AddComponent<LanguageItem>().Id = std::string(WordIds::kPlay);

    Slider& volume =
        AddWidget(engine, "VolumeSlider", &canvas, {0, 10}, {360, 24}).AddComponent<Slider>();
    volume.SetValue(1);

    GameObject& name = AddWidget(engine, "NameInput", &canvas, {0, -60}, {360, 48});
    name.AddComponent<Image>().SetColor(kFieldColour);
    name.AddComponent<InputField>().SetCharacterLimit(16);

    // Lists the languages of the languages file and switches to the one chosen.
    GameObject& languages = AddWidget(engine, "LanguageDropdown", &canvas, {0, -130}, {360, 48});
    languages.AddComponent<Image>().SetColor(kFieldColour);
    languages.AddComponent<Dropdown>();
    languages.AddComponent<LanguageDropdown>();
}

}  // namespace

void RegisterFirstScenes(SceneLoader& scenes) {
    // Only the function's address is passed; no object is created until the loader calls it.
    scenes.Register(std::string(kSplashScene), &BuildSplash);
    scenes.Register(std::string(kMainMenuScene), &BuildMainMenu);
}

}  // namespace longshot
