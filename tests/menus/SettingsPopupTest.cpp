/*
 * Checks the settings popup against the managers and the saved preferences behind it. Each test
 * spawns the popup, moves its sliders or dropdown as a player would, and reads the result from
 * SoundManager, SettingsManager, LanguageManager and the preference store. The values are checked
 * right after a control changes, with no frame in between, so applying and saving must happen
 * inside the change itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/LanguageManager.h"
#include "economy/SettingsManager.h"
#include "economy/SoundManager.h"
#include "menus/MenusFixture.h"
#include "menus/SettingsPopupController.h"
#include "platform/json/JsonNode.h"
#include "platform/save/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplates.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

class SettingsPopupTest : public testing::MenusFixture {
  protected:
    // A frame runs before the popup is handed back, so that its controls have taken over the saved
    // settings by the time a test reads them.
    GameObject& Open() {
        GameObject& popup = Spawn("Popups/SettingsPopup");
        Step();
        return popup;
    }
    static Slider& SliderOf(GameObject& popup, std::string_view name) {
        // The name is looked up directly under "Panel", and a wrong name is dereferenced as null
        // rather than reported.
        return *popup.FindChild("Panel/" + std::string(name))->GetComponent<Slider>();
    }
    static std::string Label(GameObject& popup, std::string_view name) {
        return popup.FindChild("Panel/" + std::string(name))->GetComponent<Text>()->text();
    }
};

TEST_F(SettingsPopupTest, OpensOnTheSavedSettingsWithoutWritingThem) {
    // The volumes and the blood setting are changed before the popup exists, so the sliders can
    // match them just by reading the settings on opening.
    SoundManager::Instance()->SetMusicVolume(0.25f);
    SoundManager::Instance()->SetOtherVolume(0.5f);
    SettingsManager::SetBloodStatus(false);
    GameObject& popup = Open();
    EXPECT_FLOAT_EQ(SliderOf(popup, "MusicVolumeObject").value(), 0.25f);
    EXPECT_FLOAT_EQ(SliderOf(popup, "SoundVolumeObject").value(), 0.5f);
    EXPECT_EQ(SliderOf(popup, "BloodSlider").value(), 0.0f);
    // Setting up the sliders must not count as a player's change. A stray write of the blood
    // slider's starting value could switch the setting back on.
    EXPECT_FALSE(SettingsManager::IS_BLOOD_ACTIVE());
}

TEST_F(SettingsPopupTest, EverySliderAppliesAndSavesAtOnce) {
    GameObject& popup = Open();
    SliderOf(popup, "MusicVolumeObject").SetValue(0.3f);
    SliderOf(popup, "SoundVolumeObject").SetValue(0.6f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->OtherVolume(), 0.6f);
    EXPECT_FLOAT_EQ(engine().prefs().GetFloat("MusicVolume"), 0.3f);
    EXPECT_FLOAT_EQ(engine().prefs().GetFloat("OtherVolume"), 0.6f);

    SliderOf(popup, "BloodSlider").SetValue(0);
    EXPECT_FALSE(SettingsManager::IS_BLOOD_ACTIVE());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine().prefs().GetInt("bloodactive", -1), 0);
    SliderOf(popup, "BloodSlider").SetValue(1);
    EXPECT_TRUE(SettingsManager::IS_BLOOD_ACTIVE());
    EXPECT_EQ(engine().prefs().GetInt("bloodactive", -1), 1);
}

TEST_F(SettingsPopupTest, ChoosingALanguageRelabelsEveryLiveLabelAndIsSaved) {
    GameObject& settings = Open();
    GameObject& store = Spawn("Popups/StorePopup");
    Step();
    EXPECT_EQ(Label(settings, "MusicLabel"), "Music");
    EXPECT_EQ(Label(store, "TitleText"), "Store");

    Dropdown& languages = *settings.FindChild("Panel/LanguageDropdown")->GetComponent<Dropdown>();
    ASSERT_EQ(languages.options().size(), 3u);
    EXPECT_EQ(languages.value(), 0);
    // Index 2 is the third of the three options and selects Deutsch. The labels of both open
    // popups are compared without another frame, so the switch has to reach them at once.
    languages.SetValue(2);
    const auto& words = LanguageManager::Instance()->ActiveLanguage().Words;
    EXPECT_EQ(LanguageManager::Instance()->ActiveLanguage().Name, "Deutsch");
    EXPECT_EQ(Label(settings, "MusicLabel"), words.at("music"));
    EXPECT_EQ(Label(store, "TitleText"), words.at("store"));
    // This guards the check above, which would also pass if the German word were the English one.
    EXPECT_NE(Label(store, "TitleText"), "Store");
    EXPECT_EQ(engine().prefs().GetInt("Language", -1), 2);

    // A popup opened after the switch starts in the new language.
    GameObject& exchange = Spawn("Popups/ExchangePopup");
    Step();
    EXPECT_EQ(Label(exchange, "TitleText"), words.at("exchange"));
}

TEST_F(SettingsPopupTest, MissingSlidersAreNamedAndTheRestStillWorks) {
    // The template holds a controller whose single reference, id 2, points at its child slider.
    // The other slider fields stay unset.
    const auto document = JsonNode::Parse(R"({"objects": [
        {"id": 1, "name": "Half", "components": [
            {"type": "SettingsPopupController", "fields": {"MusicVolumeObject": {"ref": 2}}}],
         "children": [{"id": 2, "name": "MusicVolumeObject", "components": [{"type": "Slider"}]}]}]})");
    ASSERT_TRUE(document.ok());
    GameObject* popup = engine().templates().InstantiateJson(document.root(), "half").first();
    ASSERT_NE(popup, nullptr);
    // The message is expected as soon as the template is instantiated, before any frame runs.
    EXPECT_TRUE(Logged("a slider is missing"));
    Step();
    popup->FindChild("MusicVolumeObject")->GetComponent<Slider>()->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->MusicVolume(), 0.4f);
    // The handler is called directly because there is no blood slider to move. It has to cope with
    // the unset field, and the setting is expected to be on afterwards.
    popup->GetComponent<SettingsPopupController>()->BloodChanged();
    EXPECT_TRUE(SettingsManager::IS_BLOOD_ACTIVE());
}

}  // namespace
}  // namespace longshot
