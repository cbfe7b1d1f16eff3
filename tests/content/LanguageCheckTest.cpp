/*
 * Holds the language checks to their exact complaints, first on a small JSON text and then on the
 * packaged files. The fault table starts from a sound text, spoils one thing in it and looks for a
 * message that names the place. The later tests go through a ResourceLoader, and the last one
 * loads every listed mission catalogue and compares it with the English one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/LanguageCheck.h"
#include "content/MissionCatalogueCheck.h"
#include "content/WordIds.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two required words are enough to spoil one and leave the other intact.
constexpr std::string_view kWords[] = {"play", "back"};

// A sound pair of languages that a test may alter before it calls Validate. Both faults in the
// text and missing resources can be set up, since the two members are independent.
struct Content {
    std::string languages =
        R"({"Languages": [)"
        R"({"Name": "Alpha", "Id": 0, "LevelJsonName": "cat-a", "Words": {"play": "Play", "back": "Back"}},)"
        R"({"Name": "Beta", "Id": 1, "LevelJsonName": "cat-b", "Words": {"play": "Jouer", "back": "Retour"}}]})";
    // The transparent comparator lets contains take a string_view without building a string for
    // each lookup.
    std::set<std::string, std::less<>> resources = {"cat-a", "cat-b"};

    std::vector<std::string> Validate() const {
        const auto parsed = JsonNode::Parse(languages);
        EXPECT_TRUE(parsed.ok()) << parsed.error().message;
        // The lookup reads the set through this object, so a name erased by a test counts as
        // missing at once.
        return ValidateLanguages(parsed.root(), kWords, [this](std::string_view name) {
            return resources.contains(name);
        });
    }
};

// Changes the first match only. The assertion guards against a fault that was never planted: if
// the text is absent the test is marked as failed, though the caller carries on, because a fatal
// assertion leaves just this function.
void Replace(std::string& text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(LanguageCheckTest, SoundLanguagesHaveNoProblems) {
    EXPECT_THAT(Content().Validate(), IsEmpty());
}

TEST(LanguageCheckTest, EachFaultIsNamedWithItsPlace) {
    // Each fault is planted in the second entry where it concerns an entry, so the messages must
    // carry index 1. The "same id" row writes the id as the text "0" and still clashes with the
    // number 0 of the first entry, so digits in quotes count as an id.
    const struct {
        const char* what;
        std::function<void(Content&)> spoil;
        const char* problem;
    } cases[] = {
        {"no list", [](Content& c) { c.languages = R"({"Langs": []})"; },
         "the root has no \"Languages\" array"},
        {"root not an object", [](Content& c) { c.languages = "[1, 2]"; },
         "the root has no \"Languages\" array"},
        {"empty list", [](Content& c) { c.languages = R"({"Languages": []})"; },
         "\"Languages\" is empty"},
        {"entry not an object",
         [](Content& c) {
             // Puts a bare string in front of the second object. The array becomes Alpha, "Beta",
             // Gamma, which leaves the string at index 1 and the JSON well formed.
             Replace(c.languages, R"({"Name": "Beta")", R"("Beta", {"Name": "Gamma")");
         },
         "Languages[1]: not an object"},
        {"no id", [](Content& c) { Replace(c.languages, R"("Id": 1,)", ""); },
         "Languages[1]: Id: missing or not a whole number"},
        {"id not whole", [](Content& c) { Replace(c.languages, R"("Id": 1,)", R"("Id": 1.5,)"); },
         "Languages[1]: Id: missing or not a whole number"},
        {"same id", [](Content& c) { Replace(c.languages, R"("Id": 1,)", R"("Id": "0",)"); },
         "Languages[1]: Id \"0\" is also the Id of Languages[0]"},
        {"same name", [](Content& c) { Replace(c.languages, "Beta", "Alpha"); },
         "Languages[1]: Name \"Alpha\" is also the Name of Languages[0]"},
        {"no name", [](Content& c) { Replace(c.languages, R"("Name": "Beta",)", ""); },
         "Languages[1]: Name: missing or empty"},
        {"name not text", [](Content& c) { Replace(c.languages, R"("Beta")", "{}"); },
         "Languages[1]: Name: an object is not a valid"},
        {"missing word", [](Content& c) { Replace(c.languages, R"(, "back": "Retour")", ""); },
         "Languages[1]: Words: no text for \"back\""},
        {"empty word", [](Content& c) { Replace(c.languages, R"("Retour")", R"("")"); },
         "Languages[1]: Words.back: empty"},
        {"word not text", [](Content& c) { Replace(c.languages, R"("Retour")", "[]"); },
         "Languages[1]: Words.back: not text; skipped"},
        {"no words",
         [](Content& c) {
             // The comma before the key goes too, or the text would fail to parse and the check
             // would not be reached.
             Replace(c.languages, R"(, "Words": {"play": "Jouer", "back": "Retour"})", "");
         },
         "Languages[1]: Words: missing"},
        {"words not an object",
         [](Content& c) {
             // The key stays with a string as its value, which must be told apart from the key
             // being absent.
             Replace(c.languages, R"({"play": "Jouer", "back": "Retour"})", R"("Jouer")");
         },
         "Languages[1]: Words: not an object"},
        {"no catalogue", [](Content& c) { c.resources.erase("cat-b"); },
         "Languages[1]: LevelJsonName \"cat-b\" names no resource"},
        {"catalogue outside the resources",
         [](Content& c) { Replace(c.languages, R"("cat-b")", R"("../cat-b")"); },
         "Languages[1]: LevelJsonName \"../cat-b\" is not a resource name"},
        {"catalogue not named", [](Content& c) { Replace(c.languages, R"("cat-b")", R"("")"); },
         "Languages[1]: LevelJsonName \"\" is not a resource name"},
    };
    for (const auto& c : cases) {
        // A new copy for each row keeps the faults from piling up.
        Content content;
        c.spoil(content);
        // One fault may raise further problems, so the expected message only has to be among those
        // returned.
        EXPECT_THAT(content.Validate(), Contains(HasSubstr(c.problem))) << c.what;
    }
}

TEST(LanguageCheckTest, ALanguagesFileThatIsMissingOrMalformedIsOneProblem) {
    testing::TempDir dir;
    Log log;
    const ResourceLoader resources(dir.path(), log);
    // The directory is still empty here. ElementsAre also demands that nothing else is reported.
    EXPECT_THAT(CheckPackagedLanguages(resources), ElementsAre(HasSubstr("missing (")));
    dir.Write("languages.json", "{\"Languages\": [\n  {\"Name\": }]}");
    EXPECT_THAT(CheckPackagedLanguages(resources),
                ElementsAre(HasSubstr("not valid JSON: line 2, column")));
}

TEST(LanguageCheckTest, EveryWordIdIsListedOnce) {
    const auto all = WordIds::All();
    // A set drops repeats, so its size equals that of the list only if no id occurs twice.
    const std::set<std::string_view> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    EXPECT_FALSE(distinct.contains(""));
}

// The shipped file, held to the word ids the interface uses.
TEST(LanguageCheckTest, PackagedLanguagesAreComplete) {
    Log log;
    const ResourceLoader resources(ResourceLoader::DefaultRoot(), log);
    EXPECT_THAT(CheckPackagedLanguages(resources), IsEmpty());
}

// A switch carries the active mission and the progress over by id and position, and a city's
// name also names its map template: only the texts of groups and missions may differ.
TEST(LanguageCheckTest, PackagedCataloguesMatchTheEnglishOneInAllButTheirTexts) {
    Log log;
    const ResourceLoader resources(ResourceLoader::DefaultRoot(), log);
    const auto english = resources.LoadJson("levels-en");
    const auto languages = resources.LoadJson("languages");
    // Both results are dereferenced below, so the test has to stop here if either failed to load.
    ASSERT_TRUE(english && languages);
    const JsonNode list = (*languages)["Languages"];
    // The count is fixed, so adding or removing a packaged language means changing this number as
    // well.
    ASSERT_EQ(list.Count(), 3u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const std::string name = list[i]["LevelJsonName"].ReadString("");
        SCOPED_TRACE(name);
        const auto catalogue = resources.LoadJson(name);
        // A catalogue that cannot be loaded ends the whole test, and the languages after it are
        // not compared.
        ASSERT_TRUE(catalogue);
        EXPECT_THAT(ValidateMissionCatalogue(*catalogue), IsEmpty());
        EXPECT_THAT(CompareMissionCatalogues(*english, "levels-en", *catalogue, name), IsEmpty());
        const JsonNode cities = (*catalogue)["Cities"];
        for (std::size_t c = 0; c < cities.Count(); ++c) {
            // Cities are paired by position, so the same cities in another order fail as well.
            EXPECT_EQ(cities[c]["Name"].ReadString(""),
                      (*english)["Cities"][c]["Name"].ReadString(""));
        }
    }
}

}  // namespace
}  // namespace longshot
