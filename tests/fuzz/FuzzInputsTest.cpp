/*
 * Replays saved fuzz inputs from disk through the property checks in kTargets, as ordinary tests.
 * Each row pairs a folder name with the check that takes the raw bytes of the files found there.
 * Seeds and regressions of a target are gathered into one list, and a failure names the file it
 * came from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzChecks.h"

namespace longshot {
namespace {

struct Target {
    const char* folder;  // fuzz/corpus/<folder>, fuzz/regressions/<folder>
    Status (*check)(std::string_view);
};

constexpr Target kTargets[] = {
    {"json", &fuzz::CheckJsonRoundTrip},
    {"template", &fuzz::CheckObjectTemplate},
    {"command", &fuzz::CheckDriverCommand},
    {"driver", &fuzz::CheckDriverRun},
};

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // A folder that isn't there gives an empty list instead of an exception, so a target without
    // regressions passes. Missing seeds are caught by the test's own check.
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The seeds and every input a fuzzer once broke a property with (kept in regressions/ once
// mended) must keep their properties in the normal suite, sanitizers included.
TEST(FuzzInputsTest, SavedInputsKeepTheirTargetsProperties) {
    const std::filesystem::path root = LONGSHOT_FUZZ_INPUTS;
    for (const Target& target : kTargets) {
        SCOPED_TRACE(target.folder);
        const auto seeds = FilesIn(root / "corpus" / target.folder);
        EXPECT_FALSE(seeds.empty()) << "no seeds for " << target.folder;
        auto inputs = seeds;
        for (const auto& regression : FilesIn(root / "regressions" / target.folder)) {
            inputs.push_back(regression);
        }
        for (const auto& input : inputs) {
            // The string from Contents lives until this statement ends, so a check must not return
            // a Status that points into it.
            const Status status = target.check(Contents(input));
            EXPECT_TRUE(status.ok()) << input << ": " << status.why();
        }
    }
}

}  // namespace
}  // namespace longshot
