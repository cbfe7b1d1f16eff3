/*
 * Checks how resource names become files under a root folder, and what is logged when they do not.
 * Names carry no extension: "inside" reads inside.json. A refused, missing or malformed resource
 * comes back empty, so the log line is what tells the cases apart.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

TEST(ResourceLoaderTest, PathsThatCouldLeaveTheFolderAreRefused) {
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"weapons", true},      {"Levels/0/1/2", true}, {"Citizen/Enemy1", true},
        {"..", false},          {"../secret", false},   {"Levels/../../etc/passwd", false},
        {"/etc/passwd", false}, {"Levels\\0", false},   {"", false},
        {"Levels//0", false},   {"Levels/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResourceLoader::IsSafePath(c.path), c.safe) << c.path;
    }
}

TEST(ResourceLoaderTest, RefusedOrMissingResourcesReturnNothingWithALogLine) {
    testing::TempDir dir;
    // This file does exist beside the root, so the empty result for "../outside" comes from the
    // refusal.
    dir.Write("outside.json", "{}");
    dir.Write("root/inside.json", "{\"a\": 1}");
    Log log;
    ResourceLoader loader(dir.path() / "root", log);

    EXPECT_EQ(loader.LoadText("inside"), "{\"a\": 1}");
    EXPECT_FALSE(loader.LoadText("../outside"));
    EXPECT_TRUE(log.Contains("Resource path \"../outside\" refused"));
    EXPECT_FALSE(loader.LoadText("missing"));
    EXPECT_TRUE(log.Contains("Resource \"missing\" not found"));
}

TEST(ResourceLoaderTest, MalformedJsonNamesTheFileAndThePosition) {
    testing::TempDir dir;
    dir.Write("broken.json", "{\n  \"a\": 1,\n  \"b\" 2\n}");
    Log log;
    ResourceLoader loader(dir.path(), log);
    EXPECT_FALSE(loader.LoadJson("broken"));
    EXPECT_TRUE(log.Contains("Resource \"broken\" is not valid JSON: line 3"));
}

}  // namespace
}  // namespace longshot
