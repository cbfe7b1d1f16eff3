#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/Status.h"

namespace longshot::fuzz {

// Runs one libFuzzer input through a check; a broken property aborts, so libFuzzer keeps the
// input as a crash.
inline int RunCheck(Status (*check)(std::string_view), const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const Status status = check(input); !status) {
        std::cerr << "property broken: " << status.why() << std::endl;
        std::abort();
    }
    return 0;
}

}  // namespace longshot::fuzz
