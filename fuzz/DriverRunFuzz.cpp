/*
 * Hands each libFuzzer input to CheckDriverRun; RunCheck aborts on a refusal.
 */
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return longshot::fuzz::RunCheck(&longshot::fuzz::CheckDriverRun, data, size);
}
