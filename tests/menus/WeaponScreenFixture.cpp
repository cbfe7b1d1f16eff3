/*
 * Runs the weapon menu scene inside a real engine, over a temporary copy of the packaged
 * resources, so tests can click and look things up by object name. The constructor does the setup
 * in a fixed order: copy the resources, replace the files the tests depend on, start the engine,
 * create the host with its managers, then instantiate the scene and run one frame. After that,
 * time moves only through Step. Object is the lookup behind most helpers: a missing name is
 * recorded as a test failure and the host stands in for it, so a wrong name does not end the run
 * at that point.
 */
#include "menus/WeaponScreenFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/AdmobManager.h"
#include "app/AllComponents.h"
#include "content/WeaponsManager.h"
#include "core/ScreenManager.h"
#include "economy/CoinManager.h"
#include "economy/DiamondManager.h"
#include "menus/UpgradeMenuControler.h"
#include "menus/WeaponListController.h"
#include "menus/WeaponStatHudController.h"
#include "menus/WeaponsScreenController.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/time/ManualRealClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot::testing {

namespace {

// Three rows per kind; `rows` gives each kind's amounts as JSON members.
std::string Upgrades(const std::string (&rows)[6]) {
    // The separator goes in front of a row and is skipped only while the text is still empty, so
    // no comma trails. Kind 0, level 2 gives {"Type": 0, "Level": 2, "Price": 200, "Damage": 10,
    // "ReloadTime": -0.3}.
    std::string text;
    for (int kind = 0; kind < 6; ++kind) {
        for (int level = 1; level <= 3; ++level) {
            text += (text.empty() ? "" : ", ") + std::string(R"({"Type": )") +
                    std::to_string(kind) + R"(, "Level": )" + std::to_string(level) +
                    R"(, "Price": )" + std::to_string(100 * level) +
                    (rows[kind].empty() ? "" : ", " + rows[kind]) + "}";
        }
    }
    return "[" + text + "]";
}

std::string WeaponJson(const std::string& name, int id, bool purchased, float reload) {
    // The position in this array is the number written as "Type", so reordering the entries would
    // hand each kind another kind's amounts.
    const std::string rows[6] = {R"("Damage": 10, "ReloadTime": -0.3)",
                                 R"("ReloadTime": 0.2)",
                                 R"("Range": 100)",
                                 R"("Stability": 10)",
                                 R"("MaxZoom": 2)",
                                 R"("ClipSize": 1)"};
    std::ostringstream text;
    // The flag is written out as a word because a stream prints a bool as 1 or 0 by default, which
    // JSON would read as a number.
    text << R"({"Name": ")" << name << R"(", "ID": )" << id
         << R"(, "PriceCash": 500, "PriceDiamond": 40, "BaseDamage": 100, "BaseRange": 1000,
             "BaseStability": 30, "BaseMaxZoom": 4, "BaseClipSize": 5, "BaseReloadTime": )"
         << reload << R"(, "Purchased": )" << (purchased ? "true" : "false") << R"(, "Upgrades": )"
         << Upgrades(rows) << "}";
    return text.str();
}

std::string Catalogue() {
    return R"({"Weapons": [)" + WeaponJson("AWM", 0, true, 3.5f) + ", " +
           WeaponJson("Halden-SR", 1, true, 2.8f) + ", " + WeaponJson("Quillon-7", 2, false, 2.7f) +
           "]}";
}

// The shared top bar belongs to another screen's work; its controller is not what these
// tests are about, so the copy of the scene goes without it.
void DropTopBarController(const std::filesystem::path& scene) {
    // Edits the scene as plain text: it finds the component's type, goes back to the brace that
    // opens its object, and counts braces forward to the one that closes it.
    std::ifstream in(scene);
    std::stringstream text;
    text << in.rdbuf();
    // The read handle is closed before the same path is opened for writing at the end.
    in.close();
    std::string json = text.str();
    // The match is on exact text, including the single space after the colon; a scene that spells
    // it differently counts as having no such component and stays as it is.
    const std::string type = R"("type": "TopBarController")";
    const auto at = json.find(type);
    if (at == std::string::npos) {
        return;
    }
    // The component is an object "{ "type": ..., "fields": {...} }" inside a list.
    const auto open = json.rfind('{', at);
    // Depth is 1 at the opening brace, 2 inside "fields", 1 after it, and 0 at the brace that ends
    // the component.
    int depth = 0;
    std::size_t close = open;
    for (; close < json.size(); ++close) {
        depth += json[close] == '{' ? 1 : json[close] == '}' ? -1 : 0;
        if (depth == 0) {
            break;
        }
    }
    // The comma in front goes too, or the list would be left with two in a row. This relies on
    // another component standing before this one in the list. The length counts both ends: a comma
    // at 100 and a closing brace at 180 remove 81 characters.
    const auto comma = json.rfind(',', open);
    json.erase(comma, close + 1 - comma);
    std::ofstream(scene) << json;
}

}  // namespace

WeaponScreenFixture::WeaponScreenFixture() {
    // Working on a copy lets a test delete or rewrite resource files without touching the packaged
    // ones.
    std::filesystem::copy(ResourceLoader::DefaultRoot(), resources.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // The replacements must follow the copy, which overwrites existing files and would put the
    // packaged versions back.
    resources.Write("weapons.json", Catalogue());
    resources.Write("Popups/StorePopup.json", R"({"objects": [{"name": "StorePopup"}]})");
    resources.Write("Popups/SettingsPopup.json", R"({"objects": [{"name": "SettingsPopup"}]})");
    DropTopBarController(resources.path() / "Scenes/WeaponScreen.json");

    Engine::Options options;
    options.resources = resources.path();
    engine_ = std::make_unique<Engine>(std::move(options));
    // Component types are registered before the scene is instantiated, because the scene file
    // refers to them by type name.
    RegisterAllComponents(engine_->components());
    host_ = &engine_->CreateObject("MainParent");
    host_->SetTag("MainScripts");
    host_->AddComponent<ScreenManager>();
    host_->AddComponent<CoinManager>();
    host_->AddComponent<DiamondManager>();
    host_->AddComponent<WeaponsManager>();
    host_->AddComponent<AdmobManager>();
    // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(engine_->templates().Instantiate("Scenes/WeaponScreen"));
    Step();
}

// Defined here because the header only forward-declares Engine, and destroying the unique_ptr
// needs the complete type.
WeaponScreenFixture::~WeaponScreenFixture() = default;

void WeaponScreenFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame runs, so each frame sees 0.1 s gone by. The cast is
        // unchecked and relies on the engine having a ManualRealClock.
        static_cast<ManualRealClock&>(engine_->realClock()).Advance(kStep);
        engine_->Frame();
    }
}

void WeaponScreenFixture::Press(const std::string& name) {
    // No frame runs here; a test that expects something from the next update has to call Step
    // itself.
    ButtonNamed(name).Click();
}

GameObject& WeaponScreenFixture::Object(const std::string& name) const {
    GameObject* found = engine_->FindIncludingInactive(name);
    if (found == nullptr) {
        ADD_FAILURE() << "no object " << name;
        return *host_;
    }
    return *found;
}

bool WeaponScreenFixture::Shown(const std::string& name) const {
    return Object(name).activeInHierarchy();
}

// "Parent/Child" reaches a label whose name repeats under other parents.
std::string WeaponScreenFixture::TextOf(const std::string& path) const {
    // Without a slash, find gives npos and substr takes the whole path as the object's name.
    // "StatController/Name" starts at StatController and looks for its child Name.
    const auto slash = path.find('/');
    GameObject& start = Object(path.substr(0, slash));
    GameObject* found =
        slash == std::string::npos ? &start : start.FindChild(path.substr(slash + 1));
    Text* text = found != nullptr ? found->GetComponent<Text>() : nullptr;
    // The marker carries the path, so a failed comparison shows which label was not found.
    return text != nullptr ? text->text() : "<no text " + path + ">";
}

Button& WeaponScreenFixture::ButtonNamed(const std::string& name) const {
    // The named object must carry a Button, as the component is dereferenced directly; SliderNamed
    // has the same precondition.
    return *Object(name).GetComponent<Button>();
}

Slider& WeaponScreenFixture::SliderNamed(const std::string& name) const {
    return *Object(name).GetComponent<Slider>();
}

GameObject* WeaponScreenFixture::Preview() const {
    return screen().SelectedWeapon.get();
}

bool WeaponScreenFixture::Logged(const std::string& fragment) const {
    return engine_->log().Contains(fragment);
}

int WeaponScreenFixture::Popups(const std::string& name) const {
    return static_cast<int>(engine_->FindAllNamed(name).size());
}

WeaponsScreenController& WeaponScreenFixture::screen() const {
    return *engine_->FindObjectOfType<WeaponsScreenController>(true);
}
WeaponListController& WeaponScreenFixture::list() const {
    return *engine_->FindObjectOfType<WeaponListController>(true);
}
WeaponStatHudController& WeaponScreenFixture::stats() const {
    return *engine_->FindObjectOfType<WeaponStatHudController>(true);
}
UpgradeMenuControler& WeaponScreenFixture::upgrades() const {
    return *engine_->FindObjectOfType<UpgradeMenuControler>(true);
}
WeaponsManager& WeaponScreenFixture::weapons() const {
    return *host_->GetComponent<WeaponsManager>();
}
CoinManager& WeaponScreenFixture::coins() const {
    return *host_->GetComponent<CoinManager>();
}
DiamondManager& WeaponScreenFixture::diamonds() const {
    return *host_->GetComponent<DiamondManager>();
}
ScreenManager& WeaponScreenFixture::screens() const {
    return *host_->GetComponent<ScreenManager>();
}

}  // namespace longshot::testing
