/*
 * Tests the two saved volumes and the three audio sources they drive: the music volume sets Theme,
 * the other one sets City and Shoot. Cases seed the prefs or change a volume, then read the result
 * from the sources themselves as well as from the prefs. The later cases cover where the sources
 * come from, whether layout, named children or newly made objects, and the lifetime of the shared
 * instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/FieldTable.h"
#include "support/GameFixture.h"

namespace longshot {
namespace {

class SoundManagerTest : public testing::GameFixture {
  protected:
    GameObject& Host() {
        GameObject& host = engine().CreateObject("MainParent");
        host.SetTag("MainScripts");
        return host;
    }
    SoundManager& Open() { return Host().AddComponent<SoundManager>(); }

    struct Volumes {
        float theme, city, shoot;
    };
    // Reads through all three references, so it may only be called once the manager has found or
    // made its sources.
    static Volumes Applied(const SoundManager& sound) {
        return {sound.Theme->volume(), sound.City->volume(), sound.Shoot->volume()};
    }
};

TEST_F(SoundManagerTest, FirstRunIsAtFullVolumeAndSavesBothVolumes) {
    SoundManager& sound = Open();
    EXPECT_EQ(sound.MusicVolume(), 1.0f);
    EXPECT_EQ(sound.OtherVolume(), 1.0f);
    // The default of -1 lies outside the volume range, so a key that was not written cannot pass
    // for a saved 1.
    EXPECT_EQ(prefs().GetFloat("MusicVolume", -1), 1.0f);
    EXPECT_EQ(prefs().GetFloat("OtherVolume", -1), 1.0f);
    EXPECT_EQ(SoundManager::Instance(), &sound);
}

TEST_F(SoundManagerTest, SavedVolumesApplyToTheirSourcesFromTheStart) {
    // The values have to be stored before Open(), because the manager reads them as it starts and
    // no frame is run afterwards.
    prefs().SetFloat("MusicVolume", 0.25f);
    prefs().SetFloat("OtherVolume", 0.8f);
    SoundManager& sound = Open();
    const Volumes applied = Applied(sound);
    EXPECT_EQ(applied.theme, 0.25f);
    EXPECT_EQ(applied.city, 0.8f);
    EXPECT_EQ(applied.shoot, 0.8f);
    EXPECT_EQ(prefs().GetFloat("MusicVolume"), 0.25f);
}

TEST_F(SoundManagerTest, EachVolumeIsSavedAndReachesOnlyItsSources) {
    // Each row changes one volume from a fresh start at 1, so the sources of the other volume have
    // to stay at 1. Values beyond the range are clamped before they are saved and applied: 1.5 is
    // stored as 1, and -0.2 as 0.
    const struct {
        const char* field;
        float set;
        float stored;
        Volumes applied;
    } cases[] = {
        {"OtherVolume", 0.3f, 0.3f, {1, 0.3f, 0.3f}},
        {"MusicVolume", 0.6f, 0.6f, {0.6f, 1, 1}},
        {"MusicVolume", 0, 0, {0, 1, 1}},
        {"MusicVolume", 1.5f, 1, {1, 1, 1}},
        {"OtherVolume", -0.2f, 0, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.set));
        Restart();
        prefs().DeleteKey("MusicVolume");
        prefs().DeleteKey("OtherVolume");
        SoundManager& sound = Open();
        // The volume is set by field name and text through the field table, the way layout data
        // reaches a component. Saving, clamping and applying therefore have to happen on this path
        // too, not only in direct setter calls.
        const auto slot = ResolveFieldPath(SoundManager::Fields(), &sound, c.field);
        ASSERT_TRUE(slot);
        // std::to_string writes six decimals, enough for these values to read back as the same
        // float, so the exact comparisons below hold.
        ASSERT_TRUE(SetFieldFromText(*slot->field, slot->owner, std::to_string(c.set)).ok());
        EXPECT_EQ(prefs().GetFloat(c.field, -1), c.stored);
        const Volumes applied = Applied(sound);
        EXPECT_EQ(applied.theme, c.applied.theme);
        EXPECT_EQ(applied.city, c.applied.city);
        EXPECT_EQ(applied.shoot, c.applied.shoot);

        Restart();
        // Nothing is set after this restart, so the volumes can only have come from the prefs.
        const Volumes reopened = Applied(Open());
        EXPECT_EQ(reopened.theme, c.applied.theme);
        EXPECT_EQ(reopened.city, c.applied.city);
    }
}

TEST_F(SoundManagerTest, AVolumeThatIsNotANumberIsRefused) {
    SoundManager& sound = Open();
    sound.SetOtherVolume(0.4f);
    // NaN compares false with both ends of the range, so clamping by comparison cannot be relied
    // on to catch it. The refusal has to leave the earlier 0.4 in the field, the prefs and the
    // source.
    sound.SetOtherVolume(std::nanf(""));
    sound.SetMusicVolume(std::nanf(""));
    EXPECT_TRUE(engine().log().Contains(
        "SoundManager refused a value for OtherVolume that is not a number"));
    EXPECT_TRUE(engine().log().Contains(
        "SoundManager refused a value for MusicVolume that is not a number"));
    EXPECT_EQ(sound.OtherVolume(), 0.4f);
    EXPECT_EQ(prefs().GetFloat("OtherVolume"), 0.4f);
    EXPECT_EQ(sound.City->volume(), 0.4f);
    EXPECT_EQ(sound.MusicVolume(), 1.0f);
}

TEST_F(SoundManagerTest, SourcesComeFromTheLayoutThenFromNamedChildrenThenAreMade) {
    GameObject& host = Host();
    // This source sits outside the host under another name, so only the layout reference can lead
    // to it.
    AudioSource& authoredTheme = engine().CreateObject("Music").AddComponent<AudioSource>();
    GameObject& cityChild = engine().CreateObject("City");
    // The child carries the name of the field it is meant for, which is how City is found without
    // a reference.
    cityChild.SetParent(&host, false);
    AudioSource& childCity = cityChild.AddComponent<AudioSource>();
    SoundManager* sound = nullptr;
    {
        // Theme has to be assigned before Awake looks for sources; otherwise the manager would go
        // looking for a Theme of its own.
        Engine::AwakeBatch layout(engine());
        sound = &host.AddComponent<SoundManager>();
        sound->Theme = RefTo(authoredTheme);
    }
    EXPECT_EQ(sound->Theme.get(), &authoredTheme);
    EXPECT_EQ(sound->City.get(), &childCity);
    ASSERT_TRUE(sound->Shoot);
    EXPECT_EQ(&sound->Shoot->gameObject(), host.FindChild("Shoot"));
    EXPECT_FALSE(sound->Shoot->loop());
    // Making a source is logged and finding one by name is not, so the log tells the two ways
    // apart.
    EXPECT_TRUE(engine().log().Contains("has no Shoot source"));
    EXPECT_FALSE(engine().log().Contains("has no City source"));
}

TEST_F(SoundManagerTest, MadeSourcesLoopTheMusicAndTheBackground) {
    SoundManager& sound = Open();
    EXPECT_TRUE(sound.Theme->loop());
    EXPECT_TRUE(sound.City->loop());
    // Made sources hang below the manager's object, so they share its lifetime.
    EXPECT_EQ(sound.Theme->gameObject().parent(), &sound.gameObject());
}

TEST_F(SoundManagerTest, AHostTemplateWiresItsOwnSources) {
    testing::TempDir dir;
    // The ids in the template let the manager refer to children that are described after it. Their
    // object names differ from the field names, so a lookup by name would miss Music, Ambience and
    // Shot.
    dir.Write("Host.json", R"({"objects": [
      {"name": "MainParent", "tag": "MainScripts",
       "components": [{"type": "SoundManager",
                       "fields": {"Theme": {"ref": 2}, "City": {"ref": 3}, "Shoot": {"ref": 4}}}],
       "children": [
         {"id": 2, "name": "Music", "components": [{"type": "AudioSource",
             "fields": {"clip": "menu-theme", "loop": true, "volume": 0.1}}]},
         {"id": 3, "name": "Ambience", "components": [{"type": "AudioSource",
             "fields": {"clip": "city", "loop": true}}]},
         {"id": 4, "name": "Shot", "components": [{"type": "AudioSource",
             "fields": {"clip": "shot"}}]}]}]})");
    engine().resources().SetRoot(dir.path());
    // The template names its components as text, so both types have to be registered before it is
    // instantiated.
    engine().components().Register<AudioSource>();
    engine().components().Register<SoundManager>();
    prefs().SetFloat("OtherVolume", 0.5f);

    InstantiateResult made = engine().templates().Instantiate("Host");
    ASSERT_TRUE(made) << made.error;
    SoundManager* sound = made.first()->GetComponent<SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Theme->clip(), "menu-theme");
    EXPECT_EQ(sound->Theme->volume(), 1.0f);  // the saved music volume wins over the layout's
    EXPECT_EQ(sound->City->clip(), "city");
    EXPECT_EQ(sound->City->volume(), 0.5f);
    EXPECT_EQ(sound->Shoot->gameObject().name(), "Shot");
    // A fourth child would mean that the manager ran before its references were filled in and made
    // a source of its own.
    EXPECT_EQ(made.first()->children().size(), 3u);  // nothing made in addition
}

TEST_F(SoundManagerTest, TheSharedInstanceEmptiesWithItsManager) {
    SoundManager& sound = Open();
    ASSERT_EQ(SoundManager::Instance(), &sound);
    engine().Destroy(sound.gameObject());
    // The destruction takes effect during the frame, so the instance is checked only after it.
    Step();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

}  // namespace
}  // namespace longshot
